#include "msgbox_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include "message_pump.h"
#include "msgbox_rules.h"
#include "plat/geometry.h"
#include "plat/text.h"
#include "plat/types.h"
#include "plat/winmsg.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

// The layer's own button names, translated by the program's hook.
QString button_label(int button) {
    const char* name = "OK";
    switch (button) {
    case IDCANCEL: name = "Cancel"; break;
    case IDABORT: name = "&Abort"; break;
    case IDRETRY: name = "&Retry"; break;
    case IDIGNORE: name = "&Ignore"; break;
    case IDYES: name = "&Yes"; break;
    case IDNO: name = "&No"; break;
    default: break;
    }
    return to_qstring(translate_layer_text(name));
}

// The style's picture for the box's icon flag; none without one.
QLabel* make_icon(uint32_t type, QWidget* parent) {
    QStyle::StandardPixmap pixmap;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: pixmap = QStyle::SP_MessageBoxCritical; break;
    case MB_ICONQUESTION: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case MB_ICONEXCLAMATION: pixmap = QStyle::SP_MessageBoxWarning; break;
    case MB_ICONASTERISK: pixmap = QStyle::SP_MessageBoxInformation; break;
    default: return nullptr;
    }
    auto* icon = new QLabel(parent);
    icon->setPixmap(parent->style()->standardIcon(pixmap).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    return icon;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(const QString& text, const QString& caption, uint32_t type)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_type(type) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);

    auto* message = new QLabel(this);
    message->setTextFormat(Qt::PlainText);  // a '<' or '&' in the text shows as it is
    message->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    message->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    if (QLabel* icon = make_icon(type, this)) body->addWidget(icon);
    body->addWidget(message, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const int default_button = message_box_default_button(type);
    for (int id : message_box_buttons(type)) {
        auto* button = new QPushButton(button_label(id), this);
        button->setMinimumWidth(75);
        // Enter is the box's to handle (it presses the focused button), so no button claims it
        // on its own account.
        button->setAutoDefault(false);
        button->setDefault(id == default_button);
        connect(button, &QPushButton::clicked, this, [this, id] { answer_with(id); });
        row->addWidget(button);
        m_buttons.emplace_back(id, button);
        if (id == default_button) setFocusProxy(button);
    }
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(body);
    layout->addLayout(row);
    // A short text under a long caption: the box is as wide as its caption and the title
    // bar's buttons, so the window manager never cuts the caption. The spacer stands inside the
    // layout's margins.
    const QMargins margins = layout->contentsMargins();
    const int caption_room = caption_width_needed(from_qstring(caption)) - margins.left() - margins.right();
    layout->addItem(new QSpacerItem(caption_room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool MessageBoxWindow::click(int button) {
    for (const auto& [id, widget] : m_buttons) {
        if (id != button) continue;
        widget->click();
        return true;
    }
    return false;
}

void MessageBoxWindow::answer_with(int button) {
    m_answer = button;
    hide();
    // The box's loop looks at the answer when the layer serves something: a click is Qt's.
    wake_pump();
}

QWidget* MessageBoxWindow::key_target() {
    QWidget* focused = focusWidget();
    return focused ? focused : this;
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (const auto& [id, widget] : m_buttons) {
            if (widget->hasFocus() || widget == focusWidget()) {
                answer_with(id);
                return;
            }
        }
        answer_with(message_box_default_button(m_type));
        return;
    case Qt::Key_Escape:
        if (const int button = message_box_escape_button(m_type)) answer_with(button);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    // Closing the window is Escape: a box without a way out stays until a button is pressed.
    event->ignore();
    if (m_answer != 0) {
        event->accept();
        return;
    }
    if (const int button = message_box_escape_button(m_type)) {
        answer_with(button);
        event->accept();
    }
}

}  // namespace plat::detail
