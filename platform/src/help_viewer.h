#pragma once
// The help viewer's window: a topic of a help file with its links, and a notice above it, under
// a Contents and a Back button. Back (also Backspace and Alt+Left) returns through the topics
// shown since the viewer opened on this file.
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <string>
#include <vector>
#include "help_file.h"

namespace plat::detail {

class HelpViewerWindow : public QWidget {
public:
    HelpViewerWindow();

    // The file whose topics the viewer shows from now on, read from `path`; another file
    // than the last starts a new history.
    void set_file(HelpFile file, const std::string& path);
    // The topic with that id; an unknown id shows the contents with the layer's notice.
    void show_topic(int32_t id);
    void show_contents();
    // Follows a link of the topic shown; false when it has none to `target`.
    bool follow_link(int32_t target);
    // The topic shown before this one; nothing when there is none.
    void go_back();
    // No topics behind the next one shown: a viewer opened again, or on another file.
    void forget_history();

    int32_t topic_shown() const { return m_topic_id; }
    const std::string& notice() const { return m_notice; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows `topic`, the one shown until now kept for Back.
    void move_to(const HelpTopic* topic);
    void render(const HelpTopic* topic);

    QPushButton* m_contents_button;
    QPushButton* m_back_button;
    QTextBrowser* m_text;
    HelpFile m_file;
    std::string m_path;
    int32_t m_topic_id = -1;
    std::string m_notice;
    std::vector<int32_t> m_history;
};

// The open viewer, or null.
HelpViewerWindow* help_viewer();
// The open viewer, or a new one placed where the system profile says.
HelpViewerWindow* open_help_viewer();
void close_help_viewer();

}  // namespace plat::detail
