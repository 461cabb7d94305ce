/*
 * Chooses round view limits, tick and grid steps and value formats from a view's range and the
 * pixel size of its value texts. An automatic step divides the room along the axis by the pixels
 * one tick needs and passes the result to nice_step. The text width behind an x step is measured
 * with the axis's current value format, so a new format has to be set before the x steps are
 * computed.
 */
#include "graphlib/scales.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "core/fonts.h"
#include "core/format_text.h"
#include "core/number_helpers.h"
#include "graphlib/transform.h"
#include "graphlib/value_format.h"

namespace ktp {
namespace {

// Powers of ten as doubles: views reach far beyond the 32-bit range.
double ten_to(int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) r *= 10.0;
    return r;
}

// One end rounded outward with its decimal exponent e >= 1.
double round_end(double v, int e, bool is_min) {
    // With e = 4, q is 1000: a maximum of 7234 goes to 8000, while 1234 lies below 5000, uses q =
    // 100 and goes to 1300. A value already on a multiple of q is kept.
    double q = ten_to(e - 1);
    if (q > 1 && std::fabs(v) < 5 * q) q = std::trunc(q / 10);
    if (std::trunc(v / q) * q == v) return v;
    // A whole q is added or taken off before truncating toward zero, so the result cannot land
    // inside v: with q = 100 a minimum of -1234 becomes -1300 and one of 1234 becomes 1100.
    return is_min ? std::trunc(std::trunc(v - q) / q) * q : std::trunc(std::trunc(v + q) / q) * q;
}

void exponents(double lo, double hi, int& e1, int& e2) {
    e1 = magnitude(lo);
    e2 = magnitude(hi);
    // Ends of like size, such as 1001 and 1009, are rounded by their distance, 8; their own size
    // would give a rounding step far wider than the view.
    if (e1 == e2) e1 = e2 = magnitude(hi - lo);
}

double nice_end(double lo, double hi, int e, bool is_min) {
    const double v = is_min ? lo : hi;
    if (e >= 1) return round_end(v, e, is_min);
    // Small values: scale both ends up, round there, scale back.
    const double m = ten_to(1 - e);
    int a_exp = 0;
    int b_exp = 0;
    // For e = -2, m is 1000, so 0.0123 is rounded as 12.3. The exponents are taken afresh from the
    // scaled ends.
    exponents(lo * m, hi * m, a_exp, b_exp);
    const int scaled_e = is_min ? a_exp : b_exp;
    if (scaled_e < 1) return v;
    return round_end(v * m, scaled_e, is_min) / m;
}

// Text metrics of a value font, on the screen.
template <typename Measure>
int32_t measure_in_font(const plat::LogFont& font, Measure measure) {
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hfont hf = plat::create_font_indirect(font);
    const plat::Hgdiobj old = plat::select_object(dc, hf);
    const int32_t result = measure(dc);
    // The font has to leave the context before it is deleted.
    plat::select_object(dc, old);
    plat::delete_object(hf);
    plat::release_dc(0, dc);
    return result;
}

int32_t text_width(plat::Hdc dc, const std::string& text) {
    int32_t w = 0;
    int32_t h = 0;
    split_extent(text_extent(dc, text), w, h);
    return w;
}

int32_t widest_value_text(const Axis& a) {
    return measure_in_font(a.val_font, [&](plat::Hdc dc) {
        return std::max(text_width(dc, format_value(a.view_min, a.val_format)),
                        text_width(dc, format_value(a.view_max, a.val_format)));
    });
}

int32_t font_text_height(const plat::LogFont& font) {
    return measure_in_font(font, [](plat::Hdc dc) {
        plat::TextMetric tm;
        plat::get_text_metrics(dc, tm);
        return tm.height;
    });
}

// Pixels per tick (or grid line) for a text size t under the value scale that puts texts there.
int32_t tick_step_pixels(const Axis& a, int32_t t, int32_t text_scale) {
    int32_t ppt = a.val_scale == text_scale && t >= 5 ? t : 5;
    return ppt;
}

void auto_step(const Axis& a, int32_t room, int32_t ppt, double& step) {
    if (room <= 5 || !(a.view_max > a.view_min) || ppt <= 0) return;
    // 400 pixels at 80 each make 5 ticks, so a range of 100 proposes a step of 20.
    const int32_t count = room / ppt;
    if (count > 0) {
        const double range = a.view_max - a.view_min;
        step = nice_step(range / count, range);
    }
}

int32_t tick_pixels_with_big_ticks(const Axis& a, int32_t t) {
    int32_t ppt = tick_step_pixels(a, t, 1);
    const int32_t n = a.big_tick_every;
    // Texts stand at every n-th tick here, so n ticks together must span one text: t = 60 with n =
    // 5 widens the tick from 5 to 12 pixels.
    if (a.val_scale == 2 && n > 0 && static_cast<int64_t>(ppt) * n < t && t / n >= ppt) ppt = t / n;
    return ppt;
}

void auto_format(Axis& a) {
    if (!a.val_visible || !(a.view_max > a.view_min)) return;
    const int e = magnitude(a.view_max);
    if (e <= -5) {
        a.val_format = format_text("0,%d,0", e + 2);
    } else if (e <= -1) {
        a.val_format = format_text("%d,0,0", 2 - e);
    } else if (e <= 4) {
        a.val_format = format_text("%d,0,0", 4 - e);
    } else {
        a.val_format = format_text("0,%d,0", e - 2);
    }
}

int32_t graph_width_for_ticks(const Graph& g) { return g.graph_rect.right - g.graph_rect.left - 1; }

}  // namespace

void nice_extents(double& min, double& max) {
    int e1 = 0;
    int e2 = 0;
    exponents(min, max, e1, e2);
    // Both ends are worked out from copies, because min is overwritten before max is found.
    const double lo = min;
    const double hi = max;
    min = nice_end(lo, hi, e1, true);
    max = nice_end(lo, hi, e2, false);
}

int32_t slot_height_for_ticks(const Graph& g) {
    const plat::Rect r = g.slot_count > 1 ? slot_rect(g, 0) : g.graph_rect;
    return std::max(r.bottom - r.top - 1, 0);
}

void auto_x_tick_step(Graph& g) {
    // Twice the text width leaves a gap as wide as a text between neighbouring values.
    auto_step(g.x, graph_width_for_ticks(g), tick_pixels_with_big_ticks(g.x, 2 * x_value_text_width(g)), g.x.tick_step);
}

void auto_y_tick_step(Graph& g) {
    auto_step(g.y, slot_height_for_ticks(g), tick_pixels_with_big_ticks(g.y, 2 * y_value_text_height(g)), g.y.tick_step);
}

void auto_x_grid_step(Graph& g) {
    auto_step(g.x, graph_width_for_ticks(g), tick_step_pixels(g.x, 2 * x_value_text_width(g), 3), g.x.grid_step);
}

void auto_y_grid_step(Graph& g) {
    auto_step(g.y, slot_height_for_ticks(g), tick_step_pixels(g.y, 2 * y_value_text_height(g), 3), g.y.grid_step);
}

void auto_x_value_format(Graph& g) { auto_format(g.x); }
void auto_y_value_format(Graph& g) { auto_format(g.y); }

int32_t x_value_text_width(const Graph& g) { return widest_value_text(g.x); }
int32_t x_value_text_height(const Graph& g) { return font_text_height(g.x.val_font); }
int32_t y_value_text_width(const Graph& g) { return static_cast<int32_t>(std::trunc(widest_value_text(g.y) * 1.1)); }
int32_t y_value_text_height(const Graph& g) { return font_text_height(g.y.val_font); }

}  // namespace ktp
