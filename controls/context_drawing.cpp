/*
 * Composes boxes, frames, lines and bars from the gfx_ calls, which work on one shared current
 * context. Larger figures build on smaller ones: group frames begin with draw_text_box, and value
 * bars are made of draw_filled_box. The fill colour is put back after use, but the line colour,
 * the text colours and the current position stay changed for whatever is drawn next.
 */
#include "controls/context_drawing.h"

#include <algorithm>
#include <string>

#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "core/dc_drawing.h"
#include "plat/gdi.h"

namespace {

constexpr plat::Colorref black = plat::rgb(0, 0, 0);

// The frame of a group box: a closed ring of four lines, each corner drawn once.
void draw_group_ring(int32_t x, int32_t top, int32_t w, int32_t bottom, plat::Colorref top_left,
                     plat::Colorref bottom_right) {
    // The four lines chain through the current position, from the bottom left up, across, down and
    // back. Only the colour changes at the top right corner, so no second move is needed.
    gfx_set_line_color(top_left);
    gfx_move_to(x, bottom - 1);
    gfx_line_to(x, top);
    gfx_line_to(x + w - 1, top);
    gfx_set_line_color(bottom_right);
    gfx_line_to(x + w - 1, bottom - 1);
    gfx_line_to(x, bottom - 1);
}

int32_t draw_group_frame(std::string_view label, int32_t x, int32_t y, int32_t w, int32_t h, bool sunken) {
    if (!gfx_current()) return 0;
    draw_text_box(label, x, y, black, DRAW_SILVER, 0);
    // The height counts from the label's top, not the ring's: y 20 and h 60 give a ring from 30 to
    // 79.
    draw_group_ring(x, y + 10, w, y + h, sunken ? DRAW_GREY : DRAW_WHITE, sunken ? DRAW_WHITE : DRAW_GREY);
    return 1;
}

}  // namespace

int32_t draw_text_box(std::string_view text, int32_t x, int32_t y, plat::Colorref text_color,
                      plat::Colorref back_color, int32_t width) {
    GfxContext* context = gfx_current();
    if (!context) return 0;
    const plat::Hdc dc = context->dc;
    plat::TextMetric metric;
    plat::get_text_metrics(dc, metric);
    // A field of given width needs only the text's height, which does not depend on the text:
    // measuring no text answers it without shaping the figure.
    const plat::Size extent = gfx_text_size(width == 0 ? text : std::string_view());
    const int32_t height = std::max(metric.height, extent.cy);
    const bool has_back = back_color != NO_TEXT_BACK;
    if (has_back) {
        // gfx_set_fill changes the shared context, so the caller's colour is kept here and put
        // back once the bar is drawn.
        const plat::Colorref fill = context->fill_color;
        gfx_set_fill(context->fill_pattern, back_color);
        gfx_bar(x, y, x + (width == 0 ? extent.cx + 1 : width), y + height);
        gfx_set_fill(context->fill_pattern, fill);
    } else {
        plat::set_bk_mode(dc, plat::TRANSPARENT);
    }
    gfx_set_text_color(text_color);
    gfx_set_text_back(back_color);
    if (width == 0) return gfx_text(x, y, text);
    // This branch draws through plat::draw_text rather than gfx_text, so the DC itself is given
    // the colours. The NO_TEXT_BACK marker is no real colour and must not reach set_bk_color.
    plat::set_text_color(dc, text_color);
    if (has_back) plat::set_bk_color(dc, back_color);
    const std::string copy(text);
    plat::Rect box{x, y, x + width, y + height};
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter. With
    // DT_RIGHT and DT_NOCLIP, a text wider than the box runs out past its left edge.
    plat::draw_text(dc, copy.c_str(), static_cast<int32_t>(copy.size()), box,
                    plat::DT_RIGHT | plat::DT_SINGLELINE | plat::DT_NOCLIP | plat::DT_NOPREFIX);
    return 1;
}

int32_t draw_filled_box(int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref color) {
    GfxContext* context = gfx_current();
    if (!context) return 0;
    gfx_set_line_color(black);
    gfx_rectangle(x, y, x + w, y + h);
    const plat::Colorref fill = context->fill_color;
    gfx_set_fill(context->fill_pattern, color);
    // Inset by one pixel on each side to leave the black outline standing.
    gfx_bar(x + 1, y + 1, x + w - 1, y + h - 1);
    gfx_set_fill(context->fill_pattern, fill);
    return 1;
}

int32_t draw_pane_frame(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!gfx_current()) return 0;
    gfx_set_line_color(DRAW_GREY);
    gfx_rectangle(x, y, x + w, y + h);
    gfx_rectangle(x + 3, y + 16, x + w - 3, y + h - 3);
    // White goes over the grey already drawn, so it must come second. It covers the outer top and
    // left edges and the inner bottom and right ones; for a 100 by 80 pane at (0, 0) the inner
    // corners are (3, 16) and (97, 77).
    gfx_set_line_color(DRAW_WHITE);
    gfx_move_to(x, y + h - 1);
    gfx_line_to(x, y);
    gfx_line_to(x + w - 1, y);
    gfx_move_to(x + 3, y + h - 3);
    gfx_line_to(x + w - 3, y + h - 3);
    gfx_line_to(x + w - 3, y + 16);
    return 1;
}

int32_t draw_thick_line_to(int32_t x, int32_t y, int32_t thickness) {
    if (!gfx_current()) return 0;
    // Read once before the loop, so that all the parallel lines share one start.
    const int32_t from_x = gfx_get_x();
    const int32_t from_y = gfx_get_y();
    // Integer division makes thickness 4 and 5 alike: reach 2, five lines. Thickness 1 gives a
    // single line.
    const int32_t reach = thickness / 2;
    for (int32_t offset = -reach; offset <= reach; ++offset) gfx_line(from_x, from_y + offset, x, y + offset);
    gfx_move_to(x, y);
    return 1;
}

int32_t draw_sunken_group_frame(std::string_view label, int32_t x, int32_t y, int32_t w, int32_t h) {
    return draw_group_frame(label, x, y, w, h, true);
}

int32_t draw_raised_group_frame(std::string_view label, int32_t x, int32_t y, int32_t w, int32_t h) {
    return draw_group_frame(label, x, y, w, h, false);
}

int32_t draw_value_bars(int32_t x, int32_t y, int32_t width, int32_t bar_height, const float* values,
                        int32_t count) {
    if (!gfx_current()) return 0;
    if (!values || count <= 0) return 1;
    // Starting both limits at 0 keeps the zero position inside the scale even when all values have
    // the same sign.
    float low = 0.0f;
    float high = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    // All values 0: every bar has no length, and there is no range to divide by.
    const float scale = high > low ? static_cast<float>(width) / (high - low) : 0.0f;
    // With x 10, width 100 and values -5 and 15 the scale is 5: zero falls at 35, the first bar
    // runs from 10 to 35 and the second from 35 to 110.
    const auto position = [&](float value) { return x + static_cast<int32_t>((value - low) * scale); };
    static constexpr int32_t cycle[4] = {4, 2, 1, 14};   // maroon, green, navy, yellow
    const int32_t zero = position(0.0f);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t end = position(values[i]);
        draw_filled_box(std::min(zero, end), y + i * bar_height, std::abs(end - zero), bar_height,
                        gfx_color(cycle[i % 4]));
    }
    return 1;
}
