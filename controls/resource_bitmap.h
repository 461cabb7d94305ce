#pragma once
// Bitmaps built into the program as .BMP files, found by resource id.
#include <cstdint>

#include "plat/types.h"

// A colour bitmap of the program's bitmap resource; 0 when there is none or it is not a
// .BMP file the layer can read.
plat::Hbitmap load_resource_bitmap(int32_t id);
