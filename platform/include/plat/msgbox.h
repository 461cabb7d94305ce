#pragma once
// Message boxes and beeps. Every box is application-modal: while it is open no other window of
// the program takes input; the owner only decides where the box appears.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "plat/types.h"
#include "plat/winmsg.h"

namespace plat {

// Shows `text` with the button set, icon and default button given by `type` (MB_...) and
// answers the button pressed (IDOK, IDCANCEL, ...). A null caption shows app_title(). Texts
// are shown as given: the layer translates nothing here.
int message_box(Hwnd owner, const char* text, const char* caption, uint32_t type);

// A beep; the kind, frequency and duration are ignored.
void message_beep(uint32_t type);
void beep(uint32_t frequency, uint32_t duration);

// The application's title, shown by boxes without a caption (Windows-1252).
void set_app_title(const char* title);
std::string app_title();

// Whether the program that owns `window` shows a box of the layer's own now (a message box or a
// file dialog), which holds its input; asks the other program for a window of its own. False
// for a window nobody owns.
bool box_holds_input(Hwnd window);

namespace testing {

struct ShownMessageBox {
    Hwnd owner;
    std::string text;
    std::string caption;  // as shown: the application title when the caller passed none
    uint32_t type;
};

// On: boxes are recorded and answered at once, never shown.
void set_message_boxes_scripted(bool on);
bool message_boxes_scripted();
// The next box answers `button` when it is one of its buttons (a user cannot press a button
// the box lacks), otherwise its default; with the queue empty a box answers its default.
void queue_message_box_answer(int button);
const std::vector<ShownMessageBox>& shown_message_boxes();
// Forgets the recorded boxes and empties the answer queue.
void clear_shown_message_boxes();
// Beeps since the program started.
int beep_count();

// For boxes that are shown (scripted mode off): `action` runs inside the next box's loop once
// the box is open, where the calls below act on the innermost open box.
void when_message_box_opens(std::function<void()> action);
// Runs inside a shown box's loop when the box opens with no action waiting for it: nobody is
// there to answer it, so `handler` must (a test program fails the test rather than wait).
// An empty handler leaves such a box waiting for real input. Answers the handler it replaces.
std::function<void()> when_unattended_message_box_opens(std::function<void()> handler);
bool message_box_open();
// A key press and release through the box's keyboard path (VK_RETURN, VK_ESCAPE, VK_SPACE,
// VK_TAB, VK_LEFT, VK_RIGHT); false without an open box or for another key.
bool press_message_box_key(uint32_t virtual_key);
// Clicks one of the box's buttons (IDOK, ...); false when it has no such button.
bool click_message_box_button(int button);
// Closes the box from its title bar; false when the box refuses (no Cancel and not OK alone).
bool close_message_box();

}  // namespace testing
}  // namespace plat
