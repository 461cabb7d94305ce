#pragma once
// Fonts by point size, and text extents packed as the old routines packed them.
#include <cstdint>
#include <string_view>

#include "plat/types.h"

namespace plat {
struct LogFont;
}

// A font of the face (up to 31 characters) and point size: height -(points x the screen's
// vertical pixels per inch / 72, halves away from zero), weight 700 when bold and 100
// otherwise, the flags given, everything else 0. The caller deletes it.
plat::Hfont create_font(std::string_view face, int32_t points, bool bold, bool italic, bool underline,
                        bool strike_out);
// The same; upside_down turns the text half round (escapement and orientation 1800).
plat::Hfont create_font_ex(std::string_view face, int32_t points, bool bold, bool italic, bool underline,
                           bool strike_out, bool upside_down);

// The point size of a font description's height: -height x 72 / the screen's vertical pixels
// per inch, as a float, rounded half up.
int32_t font_height_to_points(const plat::LogFont& font);

// The text's width in the low 16 bits and its height in the high 16 bits, measured in the
// context's font; the second form measures the first `length` characters.
uint32_t text_extent(plat::Hdc dc, std::string_view text);
uint32_t text_extent(plat::Hdc dc, std::string_view text, int32_t length);

// The width (low 16 bits) and height (high 16 bits) of a packed extent.
void split_extent(uint32_t extent, int32_t& width, int32_t& height);
