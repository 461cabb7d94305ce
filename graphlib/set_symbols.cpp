// Point symbols: drawn once per set and paint into a small picture keyed on its fill, then
// laid over each point as a sprite.
#include "core/dc_drawing.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/painters.h"

namespace ktp {
namespace {

constexpr plat::Colorref kWhite = 0xFFFFFF;
constexpr plat::Colorref kBlack = 0;

void outline(plat::Hdc dc, std::initializer_list<plat::Point> points) {
    plat::polyline(dc, points.begin(), static_cast<int>(points.size()));
}

}  // namespace

void draw_symbol(plat::Hdc dc, plat::Colorref color, int32_t style, int32_t size, int32_t x, int32_t y) {
    const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
    const SelectedBrush brush(dc, color);
    const int32_t s = size;
    const int32_t h = s / 2;
    switch (style) {
        case 1: plat::ellipse(dc, x, y, x + s, y + s); break;
        case 2: plat::rectangle(dc, x, y, x + s, y + s); break;
        case 3:
            // The outline ends on its first point: polyline leaves out the last pixel, and a gap
            // would let the flood fill run out. The fill starts inside and stops at the outline's
            // colour.
            outline(dc, {{x + h, y}, {x, y + s}, {x + s, y + s}, {x + h, y}});
            plat::flood_fill(dc, x + h, y + h, color);
            break;
        case 4:
            outline(dc, {{x + h, y}, {x + s, y + h}, {x + h, y + s}, {x, y + h}, {x + h, y}});
            plat::flood_fill(dc, x + h, y + h, color);
            break;
        case 5:
            outline(dc, {{x + h, y}, {x + h, y + s}});
            outline(dc, {{x, y + h}, {x + s, y + h}});
            break;
        default: break;
    }
}

Sprite* create_symbol_bitmap(const GraphSet& set, plat::Hdc dc) {
    // No sprite for style 0, for a size below 1 or for style 1 at a single pixel, so callers must
    // expect null.
    if (set.point_style == 0 || (set.point_style == 1 && set.point_size == 1) || set.point_size < 1) return nullptr;
    const int32_t s = set.point_size;
    // The fill is the key: black under a white symbol, white under any other.
    const plat::Colorref key = set.color == kWhite ? kBlack : kWhite;
    const plat::Hbitmap picture = plat::create_bitmap(s, s, 1, 32, nullptr);
    if (!picture) return nullptr;
    const plat::Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj old = plat::select_object(memory, picture);
    fill_rect_color(memory, {0, 0, s, s}, key);
    draw_symbol(memory, set.color, set.point_style, s, 0, 0);
    // A bitmap can be selected into only one context at a time, so the picture is released here
    // before create_sprite selects it into its own.
    plat::select_object(memory, old);
    plat::delete_dc(memory);
    Sprite* sprite = create_sprite(dc, picture, key, false);
    // The sprite works from a copy, so the picture can go whether or not the sprite was made. The
    // caller owns the returned sprite and gives it to free_sprite.
    plat::delete_object(picture);
    return sprite;
}

}  // namespace ktp
