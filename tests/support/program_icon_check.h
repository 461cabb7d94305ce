#pragma once
// Whether a window shows its program's icon: the icon the desktop gets for it, pixel for
// pixel the bitmap resource the program's icon is drawn in.
#include <cstdint>
#include <string>

#include "plat/types.h"

// "" when the window's icon is that bitmap; else what differs.
std::string icon_differs_from_bitmap(plat::Hwnd window, int32_t bitmap_id);
