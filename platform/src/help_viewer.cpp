/*
 * Shows the topics of one help file as HTML in a single reusable window, with contents and back
 * buttons. The file is handed over first and a topic asked for next; the request goes through
 * move_to, which records the topic being left, and ends in render, which rebuilds the page. The
 * window keeps topic ids instead of pointers, so the file can be replaced under it. Closing only
 * hides the window, and opening it again starts with an empty history.
 */
#include "help_viewer.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include "font_face.h"
#include "plat/gdi.h"
#include "plat/profile.h"
#include "plat/text.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

// Turns null by itself if Qt destroys the window, so open_help_viewer can make a new one.
QPointer<HelpViewerWindow> g_viewer;

constexpr QRect kDefaultPlace(40, 40, 480, 400);

// Escaping keeps a '<' or '&' in the help text from being read as markup.
QString html_of(const std::string& cp1252) { return to_qstring(cp1252).toHtmlEscaped(); }

QString html_of(const HelpBlock& block) {
    QString out;
    for (const HelpSpan& span : block.spans) {
        if (span.is_link) {
            // The link carries only the id, as in "topic:12", which the anchorClicked handler
            // reads back. The text is filled in last, so a "%1" inside it is not taken for a place
            // marker.
            out += QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(span.target).arg(html_of(span.text));
        } else {
            out += html_of(span.text);
        }
    }
    return out;
}

QString html_of(const HelpTopic& topic) {
    QString out = QStringLiteral("<h3>%1</h3>").arg(html_of(topic.title));
    bool in_list = false;
    for (const HelpBlock& block : topic.blocks) {
        const bool item = block.kind == HelpBlockKind::list_item;
        // Neighbouring items share one list: it opens at the first and closes at the next
        // paragraph, or after the loop if the topic ends with an item.
        if (item && !in_list) out += QStringLiteral("<ul>");
        if (!item && in_list) out += QStringLiteral("</ul>");
        in_list = item;
        out += item ? QStringLiteral("<li>%1</li>").arg(html_of(block))
                    : QStringLiteral("<p>%1</p>").arg(html_of(block));
    }
    if (in_list) out += QStringLiteral("</ul>");
    return out;
}

// "[x,y,width,height,maximized]" as the profile keeps it; anything else leaves the default.
QRect profile_place() {
    const std::string value = get_system_profile_string("Windows Help", "M_WindowPosition", "");
    int x = 0, y = 0, w = 0, h = 0, maximized = 0;
    // Four numbers are enough, so a value without the fifth still counts. An empty or malformed
    // value, or a width or height of zero or less, gives the default place.
    if (std::sscanf(value.c_str(), " [%d ,%d ,%d ,%d ,%d ]", &x, &y, &w, &h, &maximized) < 4 || w <= 0 || h <= 0) {
        return kDefaultPlace;
    }
    return QRect(x, y, w, h);
}

QFont viewer_font() {
    LogFont lf;
    lf.height = font_height_from_points(10);
    std::snprintf(lf.face_name, sizeof lf.face_name, "%s", "MS Sans Serif");
    return make_font_render(lf, lf.height, 0)->font;
}

QPushButton* make_button(const char* text, QWidget* parent) {
    auto* button = new QPushButton(to_qstring(translate_layer_text(text)), parent);
    // The topic's text keeps the keyboard, so Backspace and the link keys reach it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

bool is_back_key(const QKeyEvent& key) {
    // Arrow keys can arrive with the keypad flag set, which would spoil the exact comparison for
    // Alt+Left.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Backspace && mods == Qt::NoModifier) ||
           (key.key() == Qt::Key_Left && mods == Qt::AltModifier) || key.key() == Qt::Key_Back;
}

bool topic_links_to(const HelpTopic& topic, int32_t target) {
    for (const HelpBlock& block : topic.blocks) {
        for (const HelpSpan& span : block.spans) {
            if (span.is_link && span.target == target) return true;
        }
    }
    return false;
}

}  // namespace

HelpViewerWindow::HelpViewerWindow()
    : QWidget(nullptr, Qt::Window),
      m_contents_button(make_button("&Contents", this)),
      m_back_button(make_button("&Back", this)),
      m_text(new QTextBrowser(this)) {
    setFont(viewer_font());
    // Otherwise the browser would try to load "topic:12" as a document by itself.
    m_text->setOpenLinks(false);
    // The text widget has the focus and gets keys first, so the back keys must be caught on their
    // way to it.
    m_text->installEventFilter(this);
    setFocusProxy(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 0);
    buttons->addWidget(m_contents_button);
    buttons->addWidget(m_back_button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_text);
    QObject::connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QStringLiteral("topic")) show_topic(url.path().toInt());
    });
    QObject::connect(m_contents_button, &QPushButton::clicked, this, [this] { show_contents(); });
    QObject::connect(m_back_button, &QPushButton::clicked, this, [this] { go_back(); });
    m_back_button->setEnabled(false);
}

// Does not redraw, so a topic must be shown afterwards. Reading the same path again keeps the
// history; another path drops it, because the ids in it belong to the old file.
void HelpViewerWindow::set_file(HelpFile file, const std::string& path) {
    m_file = std::move(file);
    if (path != m_path) {
        m_path = path;
        forget_history();
    }
}

void HelpViewerWindow::show_topic(int32_t id) {
    m_notice.clear();
    const HelpTopic* topic = m_file.find(id);
    // An unknown id shows the contents topic beneath a notice such as "No help topic 99." The
    // notice has to be set before move_to, since render puts it on the page.
    if (!topic) {
        std::string text = translate_layer_text("No help topic %d.");
        const size_t at = text.find("%d");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(id));
        m_notice = text;
        topic = m_file.contents();
    }
    move_to(topic);
}

void HelpViewerWindow::show_contents() {
    m_notice.clear();
    move_to(m_file.contents());
}

void HelpViewerWindow::go_back() {
    if (m_history.empty()) return;
    const int32_t id = m_history.back();
    m_history.pop_back();
    m_notice.clear();
    // The file may have been read again without that topic since.
    const HelpTopic* topic = m_file.find(id);
    // Calls render directly, as move_to would record the page being left and going back would then
    // swing between two topics.
    render(topic ? topic : m_file.contents());
}

void HelpViewerWindow::forget_history() {
    m_history.clear();
    // With no current topic, the next move_to has nothing to record.
    m_topic_id = -1;
    m_back_button->setEnabled(false);
}

bool HelpViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress && is_back_key(*static_cast<QKeyEvent*>(event))) {
        go_back();
        // Back keys are swallowed even when the history is empty, so the browser never acts on
        // them.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewerWindow::move_to(const HelpTopic* topic) {
    const int32_t id = topic ? topic->id : -1;
    // Must run before render, which overwrites m_topic_id. Going from topic 3 to 7 records 3, and
    // asking for 7 again records nothing. Negative ids are not recorded, -1 being the mark for no
    // topic.
    if (m_topic_id >= 0 && m_topic_id != id) m_history.push_back(m_topic_id);
    render(topic);
}

// Follows only a link that the shown topic really contains. The target itself may be absent from
// the file; show_topic then gives its notice and the result is still true.
bool HelpViewerWindow::follow_link(int32_t target) {
    const HelpTopic* shown = m_file.find(m_topic_id);
    if (!shown || !topic_links_to(*shown, target)) return false;
    show_topic(target);
    return true;
}

// Without a topic the page holds at most the notice, and the title is empty. The back button is
// brought in line with the history here, so callers change the history first.
void HelpViewerWindow::render(const HelpTopic* topic) {
    m_topic_id = topic ? topic->id : -1;
    QString html;
    if (!m_notice.empty()) html += QStringLiteral("<p><i>%1</i></p>").arg(html_of(m_notice));
    if (topic) html += html_of(*topic);
    m_text->setHtml(html);
    setWindowTitle(topic ? to_qstring(topic->title) : QString());
    m_back_button->setEnabled(!m_history.empty());
}

// A hidden window counts as closed, so callers get null although the object still exists.
HelpViewerWindow* help_viewer() { return g_viewer && g_viewer->isVisible() ? g_viewer.data() : nullptr; }

HelpViewerWindow* open_help_viewer() {
    // A window already on screen keeps its place and its history.
    if (HelpViewerWindow* open = help_viewer()) return open;
    // One window for the program's life; closing it only hides it.
    if (!g_viewer) g_viewer = new HelpViewerWindow;
    g_viewer->forget_history();
    g_viewer->setGeometry(profile_place());
    return g_viewer;
}

void close_help_viewer() {
    if (g_viewer) g_viewer->hide();
}

}  // namespace plat::detail
