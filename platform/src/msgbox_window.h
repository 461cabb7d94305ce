#pragma once
// The window of one message box: icon, text and a row of buttons; Enter, Escape and closing
// the window answer as the box's button set allows.
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

class QPushButton;

namespace plat::detail {

class MessageBoxWindow : public QWidget {
public:
    MessageBoxWindow(const QString& text, const QString& caption, uint32_t type);

    // The button pressed, 0 while none is.
    int answer() const { return m_answer; }
    // Clicks `button`; false when the box has no such button.
    bool click(int button);
    // Where the keyboard's keys go: the focused button, or the box.
    QWidget* key_target();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void answer_with(int button);

    std::vector<std::pair<int, QPushButton*>> m_buttons;
    uint32_t m_type;
    int m_answer = 0;
};

}  // namespace plat::detail
