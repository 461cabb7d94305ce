// Layers 7, 9 and 11: reference lines, labels and bookmark markers with their texts.
#include <algorithm>
#include <cmath>
#include <limits>
#include "core/fonts.h"
#include "graphlib/bookmarks.h"
#include "graphlib/clip.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/painters.h"
#include "graphlib/segment_clip.h"
#include "graphlib/transform.h"

namespace ktp {
namespace {

int32_t truncate_to_pixel(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(std::trunc(v), kLow, kHigh));
}

void draw_ref_line(const Graph& g, plat::Hdc dc, const RefLine& ref) {
    const plat::Rect& r = g.graph_rect;
    // Pen styles other than dashed draw solid.
    const SelectedPen pen(dc, ref.pen_style == 1 ? plat::PS_DASH : plat::PS_SOLID, ref.width, ref.color);
    // Type 1 is a horizontal line at value y1, drawn once whatever the slot count. Type 2 is a
    // vertical line at x1 that follows scrolling; other types draw nothing.
    if (ref.type == 1) {
        const int32_t row = shifted_pixel(value_to_pixel(g, 0, ref.y1).y, ref.width / 2);
        line_within(dc, r, {r.left, row}, {r.right, row});
    } else if (ref.type == 2) {
        // The sum is taken in 64 bits, because the scroll offset plus half the width could pass
        // the int32 range.
        const int32_t column =
            shifted_pixel(value_to_pixel(g, ref.x1, 0).x, static_cast<int64_t>(g.scroll.offset) + ref.width / 2);
        if (g.slot_count <= 1) {
            line_within(dc, r, {column, r.top}, {column, r.bottom});
            return;
        }
        // One piece for each slot leaves the gaps between slots free of the line.
        for (int i = 0; i < g.slot_count; ++i) {
            const plat::Rect s = slot_rect(g, i);
            line_within(dc, r, {column, s.top}, {column, s.bottom});
        }
    }
}

void write_label(plat::Hdc dc, const GraphLabel& label, int32_t x, int32_t y) {
    // Far beyond any picture a text shows nothing, and its extent would not fit 32 bits.
    constexpr int32_t kFar = 1 << 24;
    if (x < -kFar || x > kFar || y < -kFar || y > kFar) return;
    const SelectedFont font(dc, label.font);
    // Transparent mode keeps the picture visible behind the letters. Mode and colour are put back
    // so that later painting on this context is not affected.
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Colorref old_color = plat::set_text_color(dc, label.color);
    plat::text_out(dc, x, y, label.text.c_str(), static_cast<int32_t>(label.text.size()));
    plat::set_text_color(dc, old_color);
    plat::set_bk_mode(dc, old_mode);
}

}  // namespace

void paint_ref_lines(Graph& g, plat::Hdc dc, bool printing) {
    const ClipToRect clip(dc, printing, g.graph_rect);
    for (const RefLine& ref : g.ref_lines) {
        if (ref.visible) draw_ref_line(g, dc, ref);
    }
}

void paint_labels(const Graph& g, plat::Hdc dc, bool printing) {
    for (const GraphLabel& label : g.labels) {
        if (!label.visible) continue;
        // Mode 0 takes x and y as pixels and ignores scrolling. Mode 2 takes x as an axis value
        // that moves with the scroll offset, while y stays a pixel.
        if (label.mode == 0) {
            write_label(dc, label, truncate_to_pixel(label.x), truncate_to_pixel(label.y));
        } else if (label.mode == 2) {
            // The clip lasts for this one label, so a mode 0 label after it is not bound by it.
            const ClipToRect clip(dc, printing, g.graph_rect);
            const int32_t column = shifted_pixel(value_to_pixel(g, label.x, 0).x, g.scroll.offset);
            write_label(dc, label, column, truncate_to_pixel(label.y));
        }
    }
}

void paint_bookmarks(const Graph& g, plat::Hdc dc) {
    const Sprite* marker = g.bookmark_marker.get();
    if (!marker || g.bookmarks.empty()) return;
    int32_t w = 0;
    int32_t h = 0;
    split_extent(sprite_size(marker), w, h);
    const int32_t top = g.graph_rect.bottom;
    const SelectedFont font(dc, create_font_ex("Small Fonts", 6, false, false, false, false, false));
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Colorref old_color = plat::set_text_color(dc, 0);
    for (const Bookmark& mark : g.bookmarks) {
        if (!mark.visible) continue;
        const int32_t x = bookmark_column(g, mark.x);
        // Both edges count as inside, so a marker there may reach half its width past the graph.
        if (x < g.graph_rect.left || x > g.graph_rect.right) continue;
        draw_sprite(marker, dc, x - w / 2, top);  // x lies within the graph
        // draw_sprite leaves the context's text colour black, as the texts want it.
        plat::set_text_color(dc, 0);
        // The text is centred in the marker below its first 9 rows. With x = 100 and w = 15 the
        // box spans 93 to 108; DT_NOCLIP lets a wider text run past it, and DT_NOPREFIX draws an
        // ampersand as it is.
        plat::Rect box{x - w / 2, top + 9, x - w / 2 + w, top + h};
        plat::draw_text(dc, mark.text.c_str(), static_cast<int32_t>(mark.text.size()), box,
                        plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOCLIP | plat::DT_NOPREFIX);
    }
    plat::set_text_color(dc, old_color);
    plat::set_bk_mode(dc, old_mode);
}

}  // namespace ktp
