/*
 * Builds and copies font descriptions, stores the graph's margins and marks parts of its window
 * for repainting. A margin change passes through the graph rectangle, the scales and the scroller
 * before a repaint is requested. The functions that test visibility hand on to the plain ones,
 * which invalidate without a test; nothing is painted here.
 */
#include "graphlib/layout.h"
#include <cstring>
#include "graphlib/scroller.h"
#include "graphlib/transform.h"

namespace ktp {

plat::LogFont default_font() {
    plat::LogFont f;
    const plat::Hdc dc = plat::get_dc(0);
    // At 96 dpi the height becomes -((768 + 36) / 72) = -11; the minus sign asks for character
    // height rather than cell height.
    const int dpi = plat::get_device_caps(dc, plat::LOGPIXELSY);
    plat::release_dc(0, dc);
    // MulDiv rounds half away from zero.
    f.height = -((8 * dpi + 36) / 72);
    f.width = 0;
    f.escapement = 0;
    f.orientation = 0;
    f.weight = 100;
    f.italic = 0;
    f.underline = 0;
    f.strike_out = 0;
    f.char_set = 0;
    f.out_precision = 0;
    f.clip_precision = 0;
    f.quality = 0;
    f.pitch_and_family = 0;
    std::memset(f.face_name, 0, sizeof f.face_name);
    std::strcpy(f.face_name, "Ms Sans Serif");
    return f;
}

plat::LogFont copy_font(plat::Hfont font) {
    plat::LogFont f;
    if (font && plat::get_object(font, f)) return f;
    return default_font();
}

void set_margins(Graph& g, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t redraw) {
    // Only exactly -1 keeps the old margin; other negative values are stored as given.
    if (left != -1) g.margins.left = left;
    if (top != -1) g.margins.top = top;
    if (right != -1) g.margins.right = right;
    if (bottom != -1) g.margins.bottom = bottom;
    update_graph_rect(g);
    recompute_scales(g);
    place_scroller(g);
    if (redraw) invalidate_client_when_visible(g);
}

bool scroller_shown(const Graph& g) { return g.scroll.window != 0 && plat::is_window_visible(g.scroll.window); }

void invalidate_client(const Graph& g) { plat::invalidate_rect(g.window, nullptr, false); }

void invalidate_client_when_visible(const Graph& g) {
    if (plat::is_window_visible(g.window)) invalidate_client(g);
}

void invalidate_graph_rect(const Graph& g) { plat::invalidate_rect(g.window, &g.graph_rect, false); }

void invalidate_graph_rect_when_visible(const Graph& g) {
    if (plat::is_window_visible(g.window)) invalidate_graph_rect(g);
}

void invalidate_frame_band(const Graph& g, int32_t depth) {
    plat::Rect c;
    plat::get_client_rect(g.window, &c);
    // The strips share no corner. For a 100 by 50 client and depth 3 they are {0, 0, 3, 50}, {3,
    // 0, 100, 3}, {97, 3, 100, 50} and {3, 47, 97, 50}.
    const plat::Rect strips[4] = {
        {c.left, c.top, c.left + depth, c.bottom},
        {c.left + depth, c.top, c.right, c.top + depth},
        {c.right - depth, c.top + depth, c.right, c.bottom},
        {c.left + depth, c.bottom - depth, c.right - depth, c.bottom},
    };
    for (const plat::Rect& r : strips) plat::invalidate_rect(g.window, &r, false);
}

}  // namespace ktp
