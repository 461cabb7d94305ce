/*
 * Writes the main and X titles directly as text, and draws the Y title from a sprite kept in the
 * graph. That sprite is made by rendering the text upright in a memory context, moving its pixels
 * to their turned places and passing the result to create_sprite with a key colour. Painting only
 * centres the finished picture, so a change to the Y title's text, font, colour or visibility
 * shows after rebuild_y_title_bitmap has run.
 */
#include "graphlib/titles.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "core/fonts.h"
#include "graphlib/title_bands.h"

namespace ktp {
namespace {

constexpr plat::Colorref kRedKey = plat::rgb(255, 0, 0);
constexpr plat::Colorref kGreenKey = plat::rgb(0, 255, 0);

// Four bytes a pixel, matching the 32-bit bitmaps created below.
std::vector<uint8_t> pixels_of(plat::Hbitmap bitmap, int32_t w, int32_t h) {
    std::vector<uint8_t> bits(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    plat::get_bitmap_bits(bitmap, bits.size(), bits.data());
    return bits;
}

// The title written on one line, centred both ways in the band, unclipped.
void write_title(plat::Hdc dc, const Title& title, plat::Colorref color, plat::Rect band) {
    const plat::Hfont font = plat::create_font_indirect(title.font);
    const plat::Hgdiobj old_font = plat::select_object(dc, font);
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Colorref old_color = plat::set_text_color(dc, color);
    plat::draw_text(dc, title.text.c_str(), static_cast<int32_t>(title.text.size()), band,
                    plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOCLIP | plat::DT_NOPREFIX);
    plat::set_text_color(dc, old_color);
    plat::set_bk_mode(dc, old_mode);
    // GDI does not delete a font that is still selected, so the old one goes back first.
    plat::select_object(dc, old_font);
    plat::delete_object(font);
}

}  // namespace

Sprite* rotated_text_bitmap(plat::Hdc dc, std::string_view text, int direction) {
    int32_t w = 0;
    int32_t h = 0;
    split_extent(text_extent(dc, text), w, h);
    // A text without extent, such as an empty one, gives null, and the caller then holds no
    // picture.
    if (w <= 0 || h <= 0) return nullptr;
    const plat::Colorref color = plat::get_text_color(dc);
    // The key must differ from the text colour, or the mask would take the letters for background.
    const plat::Colorref key = color == kRedKey ? kGreenKey : kRedKey;

    const plat::Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hbitmap upright = plat::create_bitmap(w, h, 1, 32, nullptr);
    const plat::Hgdiobj old_bitmap = plat::select_object(memory, upright);
    // The font is borrowed from the caller's context: it is selected here and later deselected,
    // but not deleted.
    const plat::Hgdiobj old_font = plat::select_object(memory, plat::get_current_object(dc, plat::OBJ_FONT));
    const plat::Hbrush fill = plat::create_solid_brush(key);
    plat::fill_rect(memory, {0, 0, w, h}, fill);
    plat::delete_object(fill);
    plat::set_bk_mode(memory, plat::TRANSPARENT);
    plat::set_text_color(memory, color);
    plat::text_out(memory, 0, 0, text.data(), static_cast<int32_t>(text.size()));
    plat::select_object(memory, old_font);
    plat::select_object(memory, old_bitmap);
    plat::delete_dc(memory);

    const std::vector<uint8_t> source = pixels_of(upright, w, h);
    plat::delete_object(upright);
    std::vector<uint8_t> turned(source.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The turned picture is h wide and w high. For w = 3 and h = 2, the top right pixel
            // (2, 0) goes to (0, 0) in direction 0 and to (1, 2) in direction 1.
            const int32_t tx = direction == 0 ? y : h - y - 1;
            const int32_t ty = direction == 0 ? w - x - 1 : x;
            const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            const size_t to = (static_cast<size_t>(ty) * static_cast<size_t>(h) + static_cast<size_t>(tx)) * 4;
            std::copy_n(&source[from], 4, &turned[to]);
        }
    }
    const plat::Hbitmap rotated = plat::create_bitmap(h, w, 1, 32, turned.data());
    Sprite* sprite = create_sprite(dc, rotated, key, false);
    // The sprite holds its own copy, so this bitmap is released here even when create_sprite
    // returned null.
    plat::delete_object(rotated);
    return sprite;
}

void free_y_title_bitmap(Graph& g) { g.y_title_bitmap.reset(); }

void rebuild_y_title_bitmap(Graph& g) {
    free_y_title_bitmap(g);
    if (!g.y_title.visible) return;
    const plat::Hdc screen = plat::get_dc(0);
    const plat::Hfont font = plat::create_font_indirect(g.y_title.font);
    const plat::Hgdiobj old_font = plat::select_object(screen, font);
    // rotated_text_bitmap reads font and colour from the context, so both are set before the call
    // and put back before the shared screen context is released.
    const plat::Colorref old_color = plat::set_text_color(screen, g.colors[kYTitleColor]);
    g.y_title_bitmap.reset(rotated_text_bitmap(screen, g.y_title.text, 0));
    plat::set_text_color(screen, old_color);
    plat::select_object(screen, old_font);
    plat::delete_object(font);
    plat::release_dc(0, screen);
}

void paint_titles(const Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    const plat::Rect& r = g.graph_rect;
    const plat::Rect band = x_axis_band(g);
    const int32_t union_top = std::min(r.top, band.top);
    const int32_t union_bottom = std::max(r.bottom, band.bottom);
    if (g.main_title.visible && paint.top < union_top) {
        write_title(dc, g.main_title, g.colors[kMainTitleColor], main_title_rect(g));
    }
    if (g.x_title.visible && union_bottom < paint.bottom) {
        write_title(dc, g.x_title, g.colors[kXTitleColor], x_title_rect(g));
    }
    if (g.y_title.visible && g.y_title_bitmap && paint.left <= r.left) {
        int32_t w = 0;
        int32_t h = 0;
        split_extent(sprite_size(g.y_title_bitmap.get()), w, h);
        const plat::Rect t = y_title_rect(g);
        // Centred on the band and cut towards zero: edges 10 and 25 with a width of 12 give 17.5 -
        // 6 = 11.5, so column 11.
        const auto x = static_cast<int32_t>(std::trunc((t.left + t.right) / 2.0 - w / 2.0));
        const auto y = static_cast<int32_t>(std::trunc((t.top + t.bottom) / 2.0 - h / 2.0));
        draw_sprite(g.y_title_bitmap.get(), dc, x, y);
    }
}

}  // namespace ktp
