#pragma once
// Message boxes and beeps. Every box is application-modal: while it is open no other window of
// the program takes input; the owner only decides where the box appears.
#include <cstdint>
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

namespace testing {

struct ShownMessageBox {
    Hwnd owner;
    std::string text;
    std::string caption;  // as shown: the application title when the caller passed none
    uint32_t type;
};

// On: boxes are recorded and answered at once, never shown.
void set_message_boxes_scripted(bool on);
// The next box answers `button`; with the queue empty a box answers its default button.
void queue_message_box_answer(int button);
const std::vector<ShownMessageBox>& shown_message_boxes();
// Forgets the recorded boxes and empties the answer queue.
void clear_shown_message_boxes();
// Beeps since the program started.
int beep_count();

}  // namespace testing
}  // namespace plat
