#include "help_viewer.h"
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

QPointer<HelpViewerWindow> g_viewer;

constexpr QRect kDefaultPlace(40, 40, 480, 400);

QString html_of(const std::string& cp1252) { return to_qstring(cp1252).toHtmlEscaped(); }

QString html_of(const HelpBlock& block) {
    QString out;
    for (const HelpSpan& span : block.spans) {
        if (span.is_link) {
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

bool topic_links_to(const HelpTopic& topic, int32_t target) {
    for (const HelpBlock& block : topic.blocks) {
        for (const HelpSpan& span : block.spans) {
            if (span.is_link && span.target == target) return true;
        }
    }
    return false;
}

}  // namespace

HelpViewerWindow::HelpViewerWindow() : QWidget(nullptr, Qt::Window), m_text(new QTextBrowser(this)) {
    setFont(viewer_font());
    m_text->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    QObject::connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QStringLiteral("topic")) show_topic(url.path().toInt());
    });
}

void HelpViewerWindow::set_file(HelpFile file) {
    m_file = std::move(file);
    m_topic_id = -1;
}

void HelpViewerWindow::show_topic(int32_t id) {
    m_notice.clear();
    const HelpTopic* topic = m_file.find(id);
    if (!topic) {
        std::string text = translate_layer_text("No help topic %d.");
        const size_t at = text.find("%d");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(id));
        m_notice = text;
        topic = m_file.contents();
    }
    render(topic);
}

void HelpViewerWindow::show_contents() {
    m_notice.clear();
    render(m_file.contents());
}

bool HelpViewerWindow::follow_link(int32_t target) {
    const HelpTopic* shown = m_file.find(m_topic_id);
    if (!shown || !topic_links_to(*shown, target)) return false;
    show_topic(target);
    return true;
}

void HelpViewerWindow::render(const HelpTopic* topic) {
    m_topic_id = topic ? topic->id : -1;
    QString html;
    if (!m_notice.empty()) html += QStringLiteral("<p><i>%1</i></p>").arg(html_of(m_notice));
    if (topic) html += html_of(*topic);
    m_text->setHtml(html);
    setWindowTitle(topic ? to_qstring(topic->title) : QString());
}

HelpViewerWindow* help_viewer() { return g_viewer && g_viewer->isVisible() ? g_viewer.data() : nullptr; }

HelpViewerWindow* open_help_viewer() {
    if (HelpViewerWindow* open = help_viewer()) return open;
    // One window for the program's life; closing it only hides it.
    if (!g_viewer) g_viewer = new HelpViewerWindow;
    g_viewer->setGeometry(profile_place());
    return g_viewer;
}

void close_help_viewer() {
    if (g_viewer) g_viewer->hide();
}

}  // namespace plat::detail
