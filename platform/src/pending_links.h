#pragma once
// Functions of the layer's drawing side that the window side calls. They are referenced
// weakly so that the window side links and runs before that side is present; a missing one
// is a null address and its work is skipped.
#include <cstdint>
#include "plat/types.h"

namespace plat {
int fill_rect(Hdc hdc, const Rect* rect, Hbrush brush) __attribute__((weak));
int release_dc(Hwnd hwnd, Hdc hdc) __attribute__((weak));
}  // namespace plat
