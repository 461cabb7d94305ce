#pragma once
#include "plat/channel.h"

namespace plat::detail {

// A frame of this program: answers at once; an existing popup opens when the loop runs next,
// so that a caller in the other program does not wait for the popup to close.
PopupOpen open_own_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y);

}  // namespace plat::detail
