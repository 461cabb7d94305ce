#pragma once
// The two programs of the system reach each other's windows. A handle of the other program
// (its slots lie in the other range) works with send_message, post_message, the window text
// calls, show_window, set_active_window, get_dlg_item and the repaint calls; any other call
// fails on it as on a dead handle. Only numbers travel: a message whose parameters carry a
// pointer is refused (0), except WM_SETTEXT and WM_GETTEXT, whose texts travel. A send
// waits at most a bounded time for its answer, serving only the other program's sends
// meanwhile, and answers 0 when the time is up or the other program has gone.
#include <cstdint>
#include <string>
#include "plat/types.h"

namespace plat {

// A top-level window by class and title, either of them null for any, compared ignoring
// ASCII case, hidden windows included: this program's windows first, then the other
// program's, each in creation order. No other process is ever searched.
Hwnd find_window(const char* class_name, const char* title);

// Whether the other program is there.
bool peer_connected();

enum class PopupOpen : int32_t { opened = 0, no_menu_bar = 1, no_such_popup = 2 };

// Opens the popup at `index` (from 0) of `frame`'s menu bar at desktop point (x, y), in the
// program that owns the frame; the answer comes before the popup opens, which happens when
// that program's loop runs next. A window that cannot be reached has no menu bar.
PopupOpen open_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y);

namespace testing {
// How long a send to the other program waits for its answer (5000 ms unless set).
void set_peer_send_timeout(uint32_t milliseconds);
// The socket this program listens on for the programs it starts; empty until it listens.
std::string channel_socket_path();
}  // namespace testing

}  // namespace plat
