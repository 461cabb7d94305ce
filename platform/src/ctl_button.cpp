// Push buttons, check boxes and radio buttons over Qt's buttons. Qt never changes a button's
// state by itself here: after a click the layer applies the automatic styles' change (a check
// box toggles, a radio button checks itself and unchecks the automatic radio buttons of its
// group), then sends BN_CLICKED. A group may have none checked.
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <type_traits>
#include "ctl_qt_control.h"
#include "ctl_input.h"
#include "plat/input.h"
#include "qt_text.h"
#include "window_record.h"
#include "window_registry.h"

namespace plat::detail {

Control* make_group_box_control(WindowRecord& record, QWidget* parent);

namespace {

// The focus mark: a rectangle of alternate black pixels.
void draw_focus_mark(QWidget* button, const QRect& around) {
    QPainter painter(button);
    // Width 0 is a cosmetic pen, one pixel wide at any scale; the dash lengths below count in pen
    // widths, which gives one pixel on and one off.
    QPen dots(Qt::black, 0);
    dots.setDashPattern({1.0, 1.0});
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width and
    // height, so the rectangle shrinks by one to stay inside the area given.
    painter.drawRect(around.adjusted(0, 0, -1, -1));
}

// Gives the three Qt button classes the same overrides, so that ButtonControl can treat them
// alike.
template <typename QtButton>
class ButtonWidget : public QtButton {
public:
    ButtonWidget(QWidget* parent, Hwnd hwnd) : QtButton(parent), m_hwnd(hwnd) {}

protected:
    // Qt calls this on a click to change the state. Left empty, it leaves
    // ButtonControl::set_check() as the one place that checks or unchecks the widget.
    void nextCheckState() override {}
    // The whole button answers the mouse, not only its box and caption.
    bool hitButton(const QPoint& pos) const override { return QtButton::rect().contains(pos); }
    // The button holding the focus is marked whatever the style draws, so that the trainee
    // tabbing through a dialog sees where Space and Enter will act.
    void paintEvent(QPaintEvent* event) override {
        // Qt paints first, otherwise the button's face would cover the mark.
        QtButton::paintEvent(event);
        if (get_focus() == m_hwnd) draw_focus_mark(this, focus_mark_rect());
    }

private:
    // Inside a push button's edge; around the caption of a check box or radio button.
    QRect focus_mark_rect() const {
        if constexpr (std::is_same_v<QtButton, QPushButton>) {
            // An 80 by 24 button gets a 72 by 16 mark.
            return QtButton::rect().adjusted(4, 4, -4, -4);
        } else {
            QStyleOptionButton option;
            QtButton::initStyleOption(&option);
            const QStyle::SubElement caption =
                std::is_same_v<QtButton, QCheckBox> ? QStyle::SE_CheckBoxFocusRect : QStyle::SE_RadioButtonFocusRect;
            return QtButton::style()->subElementRect(caption, &option, this);
        }
    }

    Hwnd m_hwnd;
};

enum class ButtonKind { push, check, radio };

// Only the type bits count. Automatic and plain types share a kind, since they need the same
// widget and differ only in click(); types not listed become push buttons.
ButtonKind kind_of(uint32_t style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return ButtonKind::check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ButtonKind::radio;
    default: return ButtonKind::push;
    }
}

// Joins a Qt button to the BM_ and WM_ messages. m_check holds the true state and the widget shows
// it; clicks by the user and BM_CLICK both end in click().
class ButtonControl : public QtControl {
public:
    ButtonControl(Hwnd hwnd, QAbstractButton* button) : QtControl(hwnd, button), m_button(button) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // Without this, a push button inside a Qt dialog could become the default by itself;
            // here the style alone decides.
            push->setAutoDefault(false);
            push->setDefault(type() == BS_DEFPUSHBUTTON);
        }
        // Qt would group all radio buttons of one parent and refuse to leave a group empty. The
        // groups here follow WS_GROUP, so its own rule has to be off.
        if (auto* radio = qobject_cast<QRadioButton*>(button)) radio->setAutoExclusive(false);
        if (auto* check = qobject_cast<QCheckBox*>(button)) {
            check->setTristate(type() == BS_3STATE || type() == BS_AUTO3STATE);
        }
        refresh_label();
        route_input_through_messages(button);
        QObject::connect(button, &QAbstractButton::clicked, this, [this] { run_widget_handler([this] { click(); }); });
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override {
        switch (message) {
        case BM_GETCHECK: return m_check;
        case BM_SETCHECK: set_check(static_cast<int>(wparam)); return 0;
        // The check state fills the low bits and the flags are added to it: checked (1), pressed
        // (4) and focused (8) gives 13.
        case BM_GETSTATE: {
            LResult state = m_check;
            if (m_button->isDown()) state |= BST_PUSHED;
            if (get_focus() == hwnd()) state |= BST_FOCUS;
            return state;
        }
        case BM_SETSTATE: m_button->setDown(wparam != 0); return 0;
        case BM_SETSTYLE: set_type(static_cast<uint32_t>(wparam)); return 0;
        // The number some callers pass in wParam has no meaning here.
        case BM_CLICK:
            // Runs the same path as a user's click, without going through Qt's signal, so the
            // enabled test has to be made here.
            if (enabled()) click();
            return 0;
        case WM_SETTEXT: {
            // The base class handles the new text first, because refresh_label() reads it back
            // from the window.
            const LResult r = QtControl::proc(message, wparam, lparam);
            refresh_label();
            return r;
        }
        case WM_GETDLGCODE: return dialog_code();
        default: return QtControl::proc(message, wparam, lparam);
        }
    }

protected:
    bool passes_key(const QKeyEvent& key) const override { return key.key() == Qt::Key_Space || key.key() == Qt::Key_Select; }
    bool captures_on_click() const override { return true; }
    void on_focus(bool gained) override {
        // The focus mark is drawn in paintEvent(), so a repaint is needed both to show it and to
        // remove it.
        m_button->update();
        if (style() & BS_NOTIFY) notify_command(gained ? BN_SETFOCUS : BN_KILLFOCUS);
    }

private:
    uint32_t type() const { return style() & BS_TYPEMASK; }

    LResult dialog_code() const {
        switch (kind_of(style())) {
        case ButtonKind::radio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case ButtonKind::check: return DLGC_BUTTON;
        default: return DLGC_BUTTON | (type() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        }
    }

    // '&' still marks the mnemonic, but the dialog, not Qt, acts on it.
    void refresh_label() {
        // Setting a text with '&' makes Qt create a shortcut from it, so the shortcut is cleared
        // after each change of text, not once at creation.
        m_button->setText(to_qstring(get_window_text(hwnd())));
        m_button->setShortcut(QKeySequence());
    }

    void set_type(uint32_t new_type) {
        WindowRecord* r = find_record(hwnd());
        if (!r) return;
        // Replaces the type bits and keeps the rest of the style. The widget made at creation
        // stays; only a push button's default mark follows the new type.
        r->style = (r->style & ~BS_TYPEMASK) | (new_type & BS_TYPEMASK);
        if (auto* push = qobject_cast<QPushButton*>(m_button)) push->setDefault(type() == BS_DEFPUSHBUTTON);
    }

    void set_check(int state) {
        // Out-of-range values are clamped: -1 becomes 0 and 7 becomes 2. The number is kept for a
        // push button as well, though its widget shows nothing of it.
        m_check = state < 0 ? 0 : (state > 2 ? 2 : state);
        if (auto* check = qobject_cast<QCheckBox*>(m_button)) {
            if (m_check == BST_INDETERMINATE) check->setTristate(true);
            check->setCheckState(m_check == BST_CHECKED         ? Qt::Checked
                                 : m_check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
        } else if (m_button->isCheckable()) {
            m_button->setChecked(m_check != 0);
        }
    }

    // A user's click, or BM_CLICK.
    void click() {
        switch (type()) {
        // An indeterminate box becomes checked, not unchecked.
        case BS_AUTOCHECKBOX: set_check(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
        // Steps through 0, 1, 2 and back to 0.
        case BS_AUTO3STATE: set_check((m_check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            set_check(BST_CHECKED);
            uncheck_rest_of_group();
            break;
        default: break;
        }
        notify_command(BN_CLICKED);
    }

    // The group runs from the nearest WS_GROUP sibling at or before this button to the next one.
    void uncheck_rest_of_group() {
        WindowRecord* self = find_record(hwnd());
        if (!self || !self->parent) return;
        // A copy, so that the loops below do not depend on the parent's own list.
        const std::vector<WindowRecord*> siblings = self->parent->children;
        size_t at = 0;
        while (at < siblings.size() && siblings[at] != self) ++at;
        // Walks back to the group's start, or to the first sibling if none carries WS_GROUP. With
        // WS_GROUP at 0 and 4 and this button at 2, the loop below covers 0 to 3.
        size_t first = at;
        while (first > 0 && !(siblings[first]->style & WS_GROUP)) --first;
        std::vector<Hwnd> others;
        for (size_t i = first; i < siblings.size(); ++i) {
            if (i > first && (siblings[i]->style & WS_GROUP)) break;
            if (siblings[i] == self) continue;
            if ((siblings[i]->style & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
            // The type bits mean something only for buttons; another class may use the same low
            // bits for its own styles.
            if (get_class_name(siblings[i]->hwnd) != get_class_name(hwnd())) continue;
            others.push_back(siblings[i]->hwnd);
        }
        // Messages are sent only after the scan, and to handles instead of record pointers, since
        // handling one may run code that changes or destroys windows.
        for (Hwnd other : others) {
            if (send_message(other, BM_GETCHECK) != BST_UNCHECKED) send_message(other, BM_SETCHECK, BST_UNCHECKED);
        }
    }

    QAbstractButton* m_button;
    int m_check = BST_UNCHECKED;
};

template <typename QtButton>
Control* make_with(WindowRecord& record, QWidget* parent) {
    return new ButtonControl(record.hwnd, new ButtonWidget<QtButton>(parent, record.hwnd));
}

}  // namespace

Control* make_button_control(WindowRecord& record, QWidget* parent) {
    // Must come before kind_of(), which would take a group box for a push button.
    if ((record.style & BS_TYPEMASK) == BS_GROUPBOX) return make_group_box_control(record, parent);
    use_qt_widget(record);
    switch (kind_of(record.style)) {
    case ButtonKind::check: return make_with<QCheckBox>(record, parent);
    case ButtonKind::radio: return make_with<QRadioButton>(record, parent);
    default: return make_with<QPushButton>(record, parent);
    }
}

}  // namespace plat::detail

namespace plat::testing {

// Measures the caption against the room the style leaves for it. An unknown handle, a window
// without a control or a widget that is no button gives an empty result.
CaptionFit button_caption_fit(Hwnd button) {
    detail::WindowRecord* record = detail::find_record(button);
    if (!record || !record->control) return {};
    auto* widget = qobject_cast<QAbstractButton*>(record->control->widget());
    if (!widget) return {};
    QString shown;
    const QString text = widget->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and keeps the character after it: "&Save" measures as "Save" and "A&&B"
        // as "A&B". A lone '&' at the end counts as text.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = text;
    option.rect = widget->rect();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // Check boxes and radio buttons lose room to their box or circle, so each kind asks the style
    // for its own contents area.
    if (qobject_cast<QCheckBox*>(widget)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(widget)) contents = QStyle::SE_RadioButtonContents;
    const QRect room = widget->style()->subElementRect(contents, &option, widget);
    return {QFontMetrics(widget->font()).horizontalAdvance(shown), room.width()};
}

}  // namespace plat::testing
