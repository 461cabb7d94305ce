/*
 * Paints the numbers or month names along a graph's axes, and the marker that tells a format's
 * shift. A painter first finds the row or column where the texts stand, then picks its marks (view
 * ends, ticks, big ticks or grid lines) and draws a text at each, or one solid bar when the marks
 * are less than a pixel apart. X pixels from the transform include the scroll offset, which is
 * taken off before drawing; Y rows need no such step. Font, text mode and colour are set for one
 * painting and put back at its end.
 */
#include "graphlib/value_labels.h"
#include <cmath>
#include <cstdlib>
#include <string>
#include "core/dc_drawing.h"
#include "core/fonts.h"
#include "core/format_text.h"
#include "graphlib/axis_positions.h"
#include "graphlib/layout.h"
#include "graphlib/scales.h"
#include "graphlib/transform.h"
#include "graphlib/value_format.h"
#include "plat/window.h"

namespace ktp {
namespace {

constexpr int32_t kGap = 2;

// The axis's value font, transparent text in its colour, for one painting; all put back after.
class ValueTextState {
public:
    ValueTextState(plat::Hdc dc, const plat::LogFont& font, plat::Colorref color)
        : dc_(dc), font_(plat::create_font_indirect(font)) {
        old_font_ = plat::select_object(dc_, font_);
        old_mode_ = plat::set_bk_mode(dc_, plat::TRANSPARENT);
        old_color_ = plat::set_text_color(dc_, color);
    }
    // The old font goes back before the delete, since GDI does not delete a font that is still
    // selected into a device context.
    ~ValueTextState() {
        plat::set_text_color(dc_, old_color_);
        plat::set_bk_mode(dc_, old_mode_);
        plat::select_object(dc_, old_font_);
        plat::delete_object(font_);
    }
    // A copy would restore the context and delete the same font a second time.
    ValueTextState(const ValueTextState&) = delete;
    ValueTextState& operator=(const ValueTextState&) = delete;

private:
    plat::Hdc dc_;
    plat::Hfont font_;
    plat::Hgdiobj old_font_ = 0;
    int old_mode_ = 0;
    plat::Colorref old_color_ = 0;
};

void measure(plat::Hdc dc, const std::string& text, int32_t& w, int32_t& h) {
    split_extent(text_extent(dc, text), w, h);
}

void draw_unclipped(plat::Hdc dc, const std::string& text, plat::Rect r, uint32_t align) {
    plat::draw_text(dc, text.c_str(), static_cast<int32_t>(text.size()), r,
                    align | plat::DT_SINGLELINE | plat::DT_NOCLIP | plat::DT_NOPREFIX);
}

double x_value_at_column(const Graph& g, int32_t column) {
    double x = 0;
    double y = 0;
    pixel_to_value(g, column, 0, x, y);
    return x;
}

// The visible span is turned into values first, so that months scrolled out of view are skipped by
// comparing values. Each name is centred in a box 20 pixels wide; longer names simply run over it,
// as the drawing is unclipped.
void paint_month_names(const Graph& g, plat::Hdc dc, int32_t row) {
    const int32_t s = g.scroll.offset;
    const double lo = x_value_at_column(g, g.graph_rect.left + s);
    const double hi = x_value_at_column(g, g.graph_rect.right - 1 + s);
    for (int i = 0; i < kMonthEntries; ++i) {
        const double m = g.months[static_cast<size_t>(i)];
        if (m < lo || m > hi) continue;
        const int32_t c = round_half_up(m * g.transform.ax + g.transform.bx) - s;
        // A negative first month counts back from December, as the value texts do.
        const int month = ((g.x_first_month + i) % 12 + 12) % 12;
        const std::string name = month_name(month);
        draw_unclipped(dc, name, {c - 10, row, c + 10, row + 10}, plat::DT_CENTER);
    }
}

// A tick or grid line with its pixel and value; false when there is none.
using PixelOf = int32_t (*)(const Graph&, int32_t, double*);

// NaN serves as the "no mark" sign: it is put in before the call, so a mark counts as present only
// if the pixel function leaves a real number there. The pixel must not be used when this returns
// false.
bool place(const Graph& g, PixelOf pixel_of, int32_t i, int32_t& pixel, double& value) {
    value = std::nan("");
    pixel = pixel_of(g, i, &value);
    return !std::isnan(value);
}

// What one value scale puts texts at: ticks, big ticks only, or grid lines.
struct ValueMarks {
    PixelOf pixel_of;
    int32_t count;
    bool big_only;
};

// Scale 3 follows the grid lines and 2 keeps only big ticks; other values take every tick. Scale 0
// never gets here, because the painters handle the two view ends themselves.
ValueMarks x_marks(const Graph& g) {
    if (g.x.val_scale == 3) return {&x_grid_pixel, x_grid_count(g), false};
    return {&x_tick_pixel, x_tick_count(g), g.x.val_scale == 2};
}

ValueMarks y_marks(const Graph& g) {
    if (g.y.val_scale == 3) return {&y_grid_pixel, y_grid_count(g), false};
    return {&y_tick_pixel, y_tick_count(g), g.y.val_scale == 2};
}

// Whether marks closer than a pixel call for the bar; the first mark's absence means none of
// them stands (their conditions are the same for every index), so nothing is drawn at all.
enum class Marks { none, dense, apart };

// Only marks 0 and 1 are measured, and they stand for the whole scale: pixels 40 and 40 give
// dense, 40 and 41 give apart. A single mark is always apart. The difference is taken in 64 bits
// because pixels may sit at the 32-bit limits.
Marks x_marks_spacing(const Graph& g, const ValueMarks& m) {
    int32_t p0 = 0;
    int32_t p1 = 0;
    double v = 0;
    if (m.count < 1 || !place(g, m.pixel_of, 0, p0, v)) return Marks::none;
    if (m.count >= 2 && place(g, m.pixel_of, 1, p1, v) && static_cast<int64_t>(p1) - p0 < 1) return Marks::dense;
    return Marks::apart;
}

// Rows grow downwards while values grow upwards, so the difference is taken the other way round
// from the X version.
Marks y_marks_spacing(const Graph& g, const ValueMarks& m) {
    int32_t p0 = 0;
    int32_t p1 = 0;
    double v = 0;
    if (m.count < 1 || !place(g, m.pixel_of, 0, p0, v)) return Marks::none;
    if (m.count >= 2 && place(g, m.pixel_of, 1, p1, v) && static_cast<int64_t>(p0) - p1 < 1) return Marks::dense;
    return Marks::apart;
}

void paint_x_numbers(const Graph& g, plat::Hdc dc, const plat::Rect& paint, int32_t row) {
    const plat::Rect& r = g.graph_rect;
    const int32_t s = g.scroll.offset;
    const std::string& format = g.x.val_format;
    // Scale 0 labels the first and last visible columns, so these numbers change as the graph
    // scrolls.
    if (g.x.val_scale == 0) {
        draw_x_value_text(dc, x_value_at_column(g, r.left + s), format, r.left, row);
        draw_x_value_text(dc, x_value_at_column(g, r.right - 1 + s), format, r.right - 1, row);
        return;
    }
    const ValueMarks m = x_marks(g);
    const Marks spacing = x_marks_spacing(g, m);
    if (spacing == Marks::none) return;
    if (spacing == Marks::dense) {
        fill_rect_color(dc, {r.left, row, r.right, row + x_value_text_height(g)}, g.colors[kXValueColor]);
        return;
    }
    const bool grid = g.x.val_scale == 3;
    const int32_t first = grid ? first_visible_x_grid(g, paint) : first_visible_x_tick(g, paint);
    const int32_t last = grid ? last_visible_x_grid(g, paint) : last_visible_x_tick(g, paint);
    // A negative first index ends the loop at once. The break on the last index keeps the counter
    // from being raised past the 32-bit maximum when last is that large.
    for (int32_t i = first; i <= last && i >= 0; ++i) {
        if (m.big_only && !is_x_big_tick(g, i)) continue;
        int32_t pixel = 0;
        double value = 0;
        if (!place(g, m.pixel_of, i, pixel, value)) continue;
        const int64_t c = static_cast<int64_t>(pixel) - s;
        // The right edge is included, so a mark standing exactly on it still gets its text.
        if (r.left <= c && c <= r.right) draw_x_value_text(dc, value, format, static_cast<int32_t>(c), row);
        if (i == last) break;
    }
}

}  // namespace

// Takes the row r0 of the chosen edge or axis and the top t of the ticks, and clears the ticks
// only if both lie within one tick length. With the bottom at 200, inset 1 and tick length 5, r0
// is 201: ticks starting at 201 push the texts to 201 + 5 + 2 = 208, while hidden ticks leave them
// at 203. Near the graph's top the texts go above instead, so their height is subtracted as well.
int32_t x_value_row(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    const int32_t b = graph_border_inset(g);
    const int32_t te = x_tick_extent(g);
    const int32_t r0 = g.x.val_pos == 1 ? r.top - b : g.x.val_pos == 3 ? x_axis_row(g) : r.bottom + b;
    const int32_t tick_pos = g.x.val_pos == 1 && g.x.tick_pos == 2 ? 1 : g.x.tick_pos;
    const int32_t t = x_tick_top_at(g, tick_pos, te);
    const bool near = g.x.tick_visible && std::abs(static_cast<int64_t>(r0) - t) <= te;
    const bool above = std::abs(static_cast<int64_t>(r.top) - r0) <= te;
    if (near) return above ? t - kGap - x_value_text_height(g) : t + te + kGap;
    return above ? r0 - kGap - x_value_text_height(g) : r0 + kGap;
}

// The result is the right edge of the texts, so on the right side of the graph the text width has
// to be added. With right at 300, inset 1, tick length 5, hidden ticks and texts 40 wide, c0 is
// 301 and the result 343, which leaves the texts starting about 2 pixels outside the edge. On the
// left the gap alone is subtracted.
int32_t y_value_column(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    const int32_t b = graph_border_inset(g);
    const int32_t te = y_tick_extent(g);
    const int32_t c0 = g.y.val_pos == 1 ? r.right + b : g.y.val_pos == 3 ? y_axis_column(g) : r.left - b;
    const int32_t tick_pos = g.y.val_pos == 1 && g.y.tick_pos == 2 ? 1 : g.y.tick_pos;
    const int32_t t = y_tick_left_at(g, tick_pos, te);
    const bool near = g.y.tick_visible && std::abs(static_cast<int64_t>(c0) - t) <= te;
    const bool right = std::abs(static_cast<int64_t>(r.right) - 1 - c0) <= te;
    if (near) return right ? t + te + kGap + y_value_text_width(g) : t - kGap;
    return right ? c0 + kGap + y_value_text_width(g) : c0 - kGap;
}

bool x_value_row_in_graph(const Graph& g) {
    const int32_t row = x_value_row(g);
    return g.graph_rect.top <= row && row <= g.graph_rect.bottom;
}

void draw_x_value_text(plat::Hdc dc, double v, std::string_view format, int32_t x, int32_t y) {
    const std::string text = format_value(v, format);
    int32_t w = 0;
    int32_t h = 0;
    measure(dc, text, w, h);
    // The extra pixel on each side makes up for the halving: a width of 7 gives 3 + 1 on either
    // side, a box of 8 that holds the text.
    draw_unclipped(dc, text, {x - w / 2 - 1, y, x + w / 2 + 1, y + h}, plat::DT_CENTER);
}

void draw_y_value_text(plat::Hdc dc, double v, std::string_view format, int32_t x, int32_t y) {
    const std::string text = format_value(v, format);
    int32_t w = 0;
    int32_t h = 0;
    measure(dc, text, w, h);
    draw_unclipped(dc, text, {x - w - 1, y - h / 2, x, y + h / 2}, plat::DT_RIGHT);
}

void paint_x_values(const Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    // Written as a negated "greater than" so that a NaN view limit stops the painting too, not
    // just an empty or reversed view.
    if (!g.x.val_visible || !(g.x.view_max > g.x.view_min)) return;
    const ValueTextState state(dc, g.x.val_font, g.colors[kXValueColor]);
    const int32_t row = x_value_row(g);
    if (g.x_val_type == 1) {
        paint_month_names(g, dc, row);
    } else {
        paint_x_numbers(g, dc, paint, row);
    }
}

void paint_y_values(const Graph& g, plat::Hdc dc, const plat::Rect&) {
    const plat::Rect& r = g.graph_rect;
    if (r.bottom - r.top <= 0 || !g.y.val_visible || !(g.y.view_max > g.y.view_min)) return;
    const ValueTextState state(dc, g.y.val_font, g.colors[kYValueColor]);
    const int32_t column = y_value_column(g);
    const std::string& format = g.y.val_format;
    // The minimum stands at the last row inside the graph and the maximum at the first, as rows
    // count downwards.
    if (g.y.val_scale == 0) {
        draw_y_value_text(dc, g.y.view_min, format, column, r.bottom - 1);
        draw_y_value_text(dc, g.y.view_max, format, column, r.top);
        return;
    }
    const ValueMarks m = y_marks(g);
    const Marks spacing = y_marks_spacing(g, m);
    if (spacing == Marks::none) return;
    if (spacing == Marks::dense) {
        const int32_t w = y_value_text_width(g);
        fill_rect_color(dc, {column - w, r.top, column, r.bottom}, g.colors[kYValueColor]);
        return;
    }
    for (int32_t i = 0; i < m.count; ++i) {
        // Skipping small ticks here leaves the spacing test above based on all ticks, so a crowded
        // scale turns into a bar even when its big ticks alone would fit.
        if (m.big_only && !is_y_big_tick(g, i)) continue;
        int32_t pixel = 0;
        double value = 0;
        if (place(g, m.pixel_of, i, pixel, value)) draw_y_value_text(dc, value, format, column, pixel);
    }
}

// Draws nothing for a zero shift or a malformed format. Without a scroller the marker moves right
// by half a text width, which leaves room for a number centred on the graph's right edge.
void paint_x_scale_marker(const Graph& g, plat::Hdc dc) {
    int shift = 0;
    if (!value_format_shift(g.x.val_format, shift)) return;
    const ValueTextState state(dc, g.x.val_font, g.colors[kXValueColor]);
    const std::string text = format_text("[ xe%d ]", shift);
    const int32_t right = g.graph_rect.right;
    const int32_t column = scroller_shown(g) ? right + 5 : right + x_value_text_width(g) / 2 + 5;
    plat::text_out(dc, column, x_value_row(g), text.c_str(), static_cast<int32_t>(text.size()));
}

void paint_y_scale_marker(const Graph& g, plat::Hdc dc) {
    int shift = 0;
    if (!value_format_shift(g.y.val_format, shift)) return;
    const ValueTextState state(dc, g.y.val_font, g.colors[kYValueColor]);
    const std::string text = format_text("[ xe%d ]", shift);
    int32_t w = 0;
    int32_t h = 0;
    measure(dc, text, w, h);
    const int32_t column = y_value_column(g);
    // Two text heights above the graph keep the marker clear of the topmost value, which is
    // centred on the graph's top row.
    const int32_t top = g.graph_rect.top - 2 * y_value_text_height(g);
    draw_unclipped(dc, text, {column - w - 1, top, column, top + h}, plat::DT_RIGHT);
}

}  // namespace ktp
