// Message boxes: recorded always, answered from a test's queue in scripted mode, otherwise
// shown application-modal in a nested loop. Beeps.
#include "plat/msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>

#include "chan_remote.h"
#include "modal_loop.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "msgbox_rules.h"
#include "msgbox_window.h"
#include "window_owner.h"
#include "qt_text.h"

namespace plat {
namespace {

struct MessageBoxState {
    std::string app_title;
    bool scripted = false;
    std::deque<int> queued_answers;
    std::vector<testing::ShownMessageBox> shown;
    std::vector<detail::MessageBoxWindow*> open_boxes;  // innermost last
    std::vector<std::function<void()>> open_actions;
    std::function<void()> unattended_handler;
    int beeps = 0;
};

MessageBoxState& state() {
    static MessageBoxState s;
    return s;
}

// A test's queued answer, as long as it is one of the box's buttons; otherwise, as for a
// user who just presses Enter, the default button.
int scripted_answer(uint32_t type) {
    const int fallback = detail::message_box_default_button(type);
    if (state().queued_answers.empty()) return fallback;
    const int queued = state().queued_answers.front();
    state().queued_answers.pop_front();
    const std::vector<int> buttons = detail::message_box_buttons(type);
    return std::find(buttons.begin(), buttons.end(), queued) != buttons.end() ? queued : fallback;
}

// Where the box goes: centred over its owner when it has one, else on the desktop.
QRect placement_area(Hwnd owner) {
    Rect area;
    if (owner == 0 || !get_window_rect(owner, &area)) area = Rect{0, 0, desktop_size().cx, desktop_size().cy};
    return QRect(area.left, area.top, area.width(), area.height());
}

// The innermost box still waiting for its answer (an answered one is gone from the screen,
// though its loop ends only once the code it returns to runs).
detail::MessageBoxWindow* innermost_box() {
    for (auto it = state().open_boxes.rbegin(); it != state().open_boxes.rend(); ++it) {
        if ((*it)->answer() == 0) return *it;
    }
    return nullptr;
}

int show_box(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type) {
    detail::MessageBoxWindow box(to_qstring(text), to_qstring(caption), type);
    box.adjustSize();
    // The client area is centred: the frame is not known before the window is shown.
    QRect client(QPoint(0, 0), box.size());
    client.moveCenter(placement_area(owner).center());
    box.setGeometry(client);
    // Before it maps: the window manager reads the owner then.
    detail::set_owner_hint(&box, owner);
    box.show();
    box.activateWindow();
    box.setFocus();

    const detail::ModalInputScope only_the_box(0, &box);
    state().open_boxes.push_back(&box);
    std::vector<std::function<void()>> actions;
    actions.swap(state().open_actions);
    if (actions.empty() && state().unattended_handler) actions.push_back(state().unattended_handler);
    for (std::function<void()>& action : actions) QTimer::singleShot(0, &box, std::move(action));

    const bool answered = detail::run_modal_loop([&box] { return box.answer() != 0; });
    state().open_boxes.pop_back();
    if (!answered && box.answer() == 0) return detail::message_box_escape_button(type);
    return box.answer();
}

int qt_key(uint32_t virtual_key) {
    switch (virtual_key) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_TAB: return Qt::Key_Tab;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    default: return 0;
    }
}

}  // namespace

int message_box(Hwnd owner, const char* text, const char* caption, uint32_t type) {
    const std::string shown_text = text ? text : "";
    const std::string shown_caption = caption ? std::string(caption) : state().app_title;
    state().shown.push_back(testing::ShownMessageBox{owner, shown_text, shown_caption, type});
    if (state().scripted) return scripted_answer(type);
    return show_box(owner, shown_text, shown_caption, type);
}

bool box_holds_input(Hwnd window) {
    if (detail::is_peer_handle(window)) return detail::remote_box_open(window);
    return is_window(window) && detail::layer_box_holds_input();
}

void message_beep(uint32_t /*type*/) { beep(0, 0); }

void beep(uint32_t /*frequency*/, uint32_t /*duration*/) {
    ++state().beeps;
    QApplication::beep();
}

void set_app_title(const char* title) { state().app_title = title ? title : ""; }

std::string app_title() { return state().app_title; }

namespace testing {

void set_message_boxes_scripted(bool on) { state().scripted = on; }

bool message_boxes_scripted() { return state().scripted; }

void queue_message_box_answer(int button) { state().queued_answers.push_back(button); }

const std::vector<ShownMessageBox>& shown_message_boxes() { return state().shown; }

void clear_shown_message_boxes() {
    state().shown.clear();
    state().queued_answers.clear();
}

int beep_count() { return state().beeps; }

void when_message_box_opens(std::function<void()> action) {
    state().open_actions.push_back(std::move(action));
}

std::function<void()> when_unattended_message_box_opens(std::function<void()> handler) {
    std::swap(state().unattended_handler, handler);
    return handler;
}

bool message_box_open() { return innermost_box() != nullptr; }

bool press_message_box_key(uint32_t virtual_key) {
    detail::MessageBoxWindow* box = innermost_box();
    const int key = qt_key(virtual_key);
    if (!box || key == 0) return false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box->key_target(), &press);
    // The press may have answered the box; the release then goes nowhere.
    if (box->answer() == 0) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(box->key_target(), &release);
    }
    return true;
}

bool click_message_box_button(int button) {
    detail::MessageBoxWindow* box = innermost_box();
    return box && box->click(button);
}

bool close_message_box() {
    detail::MessageBoxWindow* box = innermost_box();
    return box && box->close();
}

}  // namespace testing
}  // namespace plat
