#pragma once
// A pixel of a bitmap, read through a memory context, for tests that look at captures.
#include <cstdint>

#include "plat/types.h"

plat::Colorref bitmap_pixel(plat::Hbitmap bitmap, int32_t x, int32_t y);
