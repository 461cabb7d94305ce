#pragma once
// Opening a popup of a frame's menu bar for the other program. The menus supply the two
// steps: whether the popup exists, and showing it as a pop-up menu owned by the frame.
#include "plat/channel.h"

namespace plat::detail {

struct MenuBarAccess {
    // no_menu_bar, no_such_popup or opened (the popup exists).
    PopupOpen (*find_popup)(Hwnd frame, int32_t index) = nullptr;
    // Runs the popup menu at desktop point (x, y), owned by the frame, until it closes.
    void (*track_popup)(Hwnd frame, int32_t index, int32_t x, int32_t y) = nullptr;
};

// Until the menus provide their access, no window has a menu bar.
void set_menu_bar_access(const MenuBarAccess& access);

// A frame of this program: answers at once; an existing popup opens when the loop runs next.
PopupOpen open_own_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y);

}  // namespace plat::detail
