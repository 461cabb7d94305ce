/*
 * Creates fonts from point sizes and measures text through the drawing interface. Both creation
 * calls end in create_font_ex, and both text_extent forms pack their result into the 32-bit layout
 * that split_extent takes apart. Nothing is kept between calls.
 */
#include "core/fonts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "plat/gdi.h"

namespace {

constexpr size_t face_max = 31;

int32_t screen_pixels_per_inch() {
    const plat::Hdc screen = plat::get_dc(0);
    const int32_t dpi = plat::get_device_caps(screen, plat::LOGPIXELSY);
    plat::release_dc(0, screen);
    // font_height_to_points divides by this, so a reported 0 or less becomes 96.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

plat::Hfont create_font_ex(std::string_view face, int32_t points, bool bold, bool italic, bool underline,
                           bool strike_out, bool upside_down) {
    const std::string cut(face.substr(0, std::min(face.size(), face_max)));
    const int32_t turn = upside_down ? 1800 : 0;
    return plat::create_font(plat::font_height_from_points(points), 0, turn, turn, bold ? 700 : 100,
                             italic ? 1 : 0, underline ? 1 : 0, strike_out ? 1 : 0, 0, 0, 0, 0, 0, cut.c_str());
}

plat::Hfont create_font(std::string_view face, int32_t points, bool bold, bool italic, bool underline,
                        bool strike_out) {
    return create_font_ex(face, points, bold, italic, underline, strike_out, false);
}

int32_t font_height_to_points(const plat::LogFont& font) {
    // A font height of -13 at 96 pixels per inch gives 9.75 and rounds to 10; a positive height
    // comes out as a negative point size.
    const float points = static_cast<float>(-font.height) * 72.0f / static_cast<float>(screen_pixels_per_inch());
    return static_cast<int32_t>(std::floor(points + 0.5f));
}

uint32_t text_extent(plat::Hdc dc, std::string_view text, int32_t length) {
    // A negative length measures nothing, and one past the end stops at the text's size, so the
    // call never reads beyond the view.
    const int32_t n = std::clamp<int32_t>(length, 0, static_cast<int32_t>(text.size()));
    plat::Size size;
    if (!plat::get_text_extent_point(dc, text.data(), n, size)) {
        return 0;
    }
    // Each dimension keeps its low 16 bits only, so a width of 65546 would come back as 10.
    return plat::make_long(static_cast<uint16_t>(size.cx), static_cast<uint16_t>(size.cy));
}

uint32_t text_extent(plat::Hdc dc, std::string_view text) {
    return text_extent(dc, text, static_cast<int32_t>(text.size()));
}

void split_extent(uint32_t extent, int32_t& width, int32_t& height) {
    width = plat::loword(extent);
    height = plat::hiword(extent);
}
