#pragma once
// Calls on a window of the other program: a handle whose slot lies in the other program's
// range travels to it. Without a joined peer, or when the answer does not come in time,
// each call fails as it would on a dead handle.
#include <optional>
#include <string>
#include "plat/channel.h"
#include "plat/types.h"

namespace plat::detail {

bool is_peer_handle(Hwnd hwnd);

LResult remote_send(Hwnd hwnd, Uint message, WParam wparam, LParam lparam);
bool remote_post(Hwnd hwnd, Uint message, WParam wparam, LParam lparam);
bool remote_set_text(Hwnd hwnd, const char* text);
// The whole text; empty when there is none or no answer.
std::string remote_text(Hwnd hwnd);
// Answers whether the window was visible before.
bool remote_show(Hwnd hwnd, int command);
// Answers the window that was active in the other program.
Hwnd remote_activate(Hwnd hwnd);
bool remote_repaint(Hwnd hwnd);
bool remote_enabled(Hwnd hwnd);
bool remote_box_open(Hwnd hwnd);
Hwnd remote_child_by_id(Hwnd parent, uint32_t id);
Hwnd remote_find_window(const char* class_name, const char* title);
PopupOpen remote_open_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y);
// Whether a window of the other program has an accelerator for the key, whose command it then
// carries out (from its queue).
bool remote_accelerator(uint32_t virtual_key, uint8_t modifiers);

}  // namespace plat::detail
