#pragma once
// The help viewer's window: a topic of a help file with its links, and a notice above it.
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <string>
#include "help_file.h"

namespace plat::detail {

class HelpViewerWindow : public QWidget {
public:
    HelpViewerWindow();

    // The file whose topics the viewer shows from now on.
    void set_file(HelpFile file);
    // The topic with that id; an unknown id shows the contents with the layer's notice.
    void show_topic(int32_t id);
    void show_contents();
    // Follows a link of the topic shown; false when it has none to `target`.
    bool follow_link(int32_t target);

    int32_t topic_shown() const { return m_topic_id; }
    const std::string& notice() const { return m_notice; }

private:
    void render(const HelpTopic* topic);

    QTextBrowser* m_text;
    HelpFile m_file;
    int32_t m_topic_id = -1;
    std::string m_notice;
};

// The open viewer, or null.
HelpViewerWindow* help_viewer();
// The open viewer, or a new one placed where the system profile says.
HelpViewerWindow* open_help_viewer();
void close_help_viewer();

}  // namespace plat::detail
