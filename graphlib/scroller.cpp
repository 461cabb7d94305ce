// The scroller: its child bar, its range over the data's pixel span, the scroll codes and the
// scroll step, and the pause that keeps new points from pulling the view while the user scrolls.
#include "graphlib/scroller.h"

#include <algorithm>
#include <climits>
#include "graphlib/painters.h"
#include "graphlib/tracer.h"
#include "graphlib/title_bands.h"
#include "graphlib/transform.h"
#include "graphlib/value_labels.h"
#include "plat/controls.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"

namespace ktp {
namespace {

constexpr int32_t kAllLayers = 2047;
constexpr int32_t kRepaintBelowBand = 25;

// Reads the bar's own style bit. is_window_visible would also answer false whenever the graph
// window is hidden, and the bar would then seem to need showing again.
bool own_visible(plat::Hwnd window) {
    return (plat::get_window_long(window, plat::GWL_STYLE) & plat::WS_VISIBLE) != 0;
}

// Forgets the range, the offset and the carried fraction; the window handle and the thumb scale
// stay as they are.
void clear_range(ScrollState& s) {
    s.max = 0;
    s.min = 0;
    s.offset = 0;
    s.possible = 0;
    s.carried = 0.0;
}

bool data_fit(const Graph& g) {
    return data_pixel_x_max(g) <= g.graph_rect.right && data_pixel_x_min(g) >= g.graph_rect.left;
}

// A pixel distance held inside 32 bits (the data may lie anywhere).
int32_t held(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Keeps min <= 0 <= max, so offset 0 is in range and the clamps below have ordered limits. With
// the graph at 100 to 500 and the data at 40 to 900, the range is -60 to 400.
void compute_range(Graph& g) {
    g.scroll.min = std::min(held(static_cast<int64_t>(data_pixel_x_min(g)) - g.graph_rect.left), 0);
    g.scroll.max = std::max(held(static_cast<int64_t>(data_pixel_x_max(g)) - g.graph_rect.right), 0);
}

void compute_thumb_scale(ScrollState& s) {
    // An empty range gets scale 0, which offset_for_thumb tests before it divides.
    if (s.max == s.min) {
        s.thumb_scale = 0.0;
        s.thumb_base = 0.0;
        return;
    }
    // Maps min to 0 and max to kThumbRange. For -100 to 300 the scale is 81.9175 and the base
    // 8191.75, so offset 0 puts the thumb at 8192. The subtraction is done in doubles because the
    // span can exceed 32 bits.
    s.thumb_scale = static_cast<double>(kThumbRange) / (static_cast<double>(s.max) - s.min);
    s.thumb_base = -s.thumb_scale * s.min;
}

void set_thumb(Graph& g, int32_t redraw) {
    if (!g.scroll.window) return;
    plat::set_scroll_pos(g.scroll.window, plat::SB_CTL, thumb_for_offset(g, g.scroll.offset), redraw != 0);
}

// The range and the thumb from the offset in place.
void apply_range(Graph& g, int32_t redraw) {
    compute_thumb_scale(g.scroll);
    // The range is set without a redraw, as set_thumb repaints the bar if the caller asked for it.
    if (g.scroll.window) plat::set_scroll_range(g.scroll.window, plat::SB_CTL, 0, kThumbRange, false);
    set_thumb(g, redraw);
}

int32_t keep_in_range(const ScrollState& s, int32_t offset) { return std::clamp(offset, s.min, s.max); }

// 0 settings, 1 added points.
void update_range(Graph& g, int mode, int32_t redraw) {
    ScrollState& s = g.scroll;
    if (!g.scroller.visible) {
        clear_range(s);
        return;
    }
    update_scroller_visibility(g);
    if (g.graph_rect.is_empty()) return;
    if (data_fit(g)) {
        if (mode == 0) {
            clear_range(s);
        } else {
            s.possible = 0;
        }
        update_scroller_visibility(g);
        return;
    }
    s.possible = 1;
    update_scroller_visibility(g);
    compute_range(g);
    if (mode == 0) {
        // The view's left edge as a distance from the graph's left edge; the clamp below then
        // holds it to the range.
        s.offset = held(static_cast<int64_t>(value_to_pixel(g, g.x.view_min, 0).x) - g.graph_rect.left);
    }
    s.offset = keep_in_range(s, s.offset);
    apply_range(g, redraw);
}

}  // namespace

bool create_scroller(Graph& g) {
    // The old bar goes first: resetting the state would lose its handle. The new bar is created
    // without WS_VISIBLE and without a size, so place_scroller and update_scroller_visibility have
    // to follow before it can be seen.
    destroy_scroller(g);
    g.scroll = ScrollState{};
    g.scroll.window =
        plat::create_window(0, "SCROLLBAR", "", plat::WS_CHILD | plat::SBS_HORZ, 0, 0, 0, 0, g.window, 0, nullptr);
    return g.scroll.window != 0;
}

void destroy_scroller(Graph& g) {
    // Windows destroys a child along with its parent, so the handle may already be dead. Zeroing
    // it below makes a second call do nothing.
    if (g.scroll.window && plat::is_window(g.scroll.window)) plat::destroy_window(g.scroll.window);
    g.scroll.window = 0;
}

void place_scroller(Graph& g) {
    if (!g.scroller.visible || !g.scroll.window) return;
    const plat::Rect client = plat::client_rect(g.window);
    int32_t x = g.frame_width;
    int32_t y = client.bottom - g.frame_width - g.scroller.height;
    int32_t width = client.right - 2 * g.frame_width;
    if (g.scroller.pos == 1) {
        x = g.graph_rect.left;
        y = x_title_rect(g).bottom + 5;
        width = g.graph_rect.right - g.graph_rect.left;
    }
    plat::set_window_pos(g.scroll.window, 0, x, y, width, g.scroller.height, plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

void update_scroller_visibility(Graph& g) {
    const plat::Hwnd bar = g.scroll.window;
    if (!bar) return;
    bool show = false;
    if (g.scroller.visible) {
        // Appearance 1 hides the bar while there is nothing to scroll; any other keeps it shown
        // but disabled.
        if (g.scroller.appearance == 1) {
            show = g.scroll.possible != 0;
        } else {
            show = true;
            plat::enable_window(bar, g.scroll.possible != 0);
        }
    }
    // Leaving when nothing changes spares the repaint of the title band on each range update.
    if (show == own_visible(bar)) return;
    plat::show_window(bar, show ? plat::SW_SHOWNA : plat::SW_HIDE);
    if (plat::is_window_visible(g.window)) {
        const plat::Rect band = x_title_rect(g);
        plat::invalidate_rect(g.window, &band, false);
    }
}

void update_scroller_for_settings(Graph& g, int32_t redraw) { update_range(g, 0, redraw); }

void update_scroller_for_added_points(Graph& g, int32_t redraw) { update_range(g, 1, redraw); }

void update_scroller_for_resize(Graph& g) {
    ScrollState& s = g.scroll;
    if (!g.scroller.visible) {
        clear_range(s);
        return;
    }
    if (g.graph_rect.is_empty() || data_fit(g)) return;
    s.possible = 1;
    update_scroller_visibility(g);
    // The old limits are read before compute_range overwrites them, since the offset's share of
    // the range is measured against them. Offset 100 in -100 to 300 is a share of 0.5, which
    // becomes 200 in -200 to 600. If either range is empty, the offset is only clamped.
    const int32_t old_min = s.min;
    const int32_t old_max = s.max;
    compute_range(g);
    if (old_max != old_min && s.max != s.min) {
        const double share = (static_cast<double>(s.offset) - old_min) / (static_cast<double>(old_max) - old_min);
        s.offset = s.min + round_half_up((static_cast<double>(s.max) - s.min) * share);
    }
    s.offset = keep_in_range(s, s.offset);
    apply_range(g, 1);
}

int32_t thumb_for_offset(const Graph& g, int32_t offset) {
    const int32_t position = round_half_up(offset * g.scroll.thumb_scale + g.scroll.thumb_base);
    return std::clamp(position, 0, kThumbRange);
}

// Inverse of thumb_for_offset up to rounding. When the range is wider than kThumbRange, several
// offsets share one thumb position, so a round trip may not return the same offset.
int32_t offset_for_thumb(const Graph& g, int32_t position) {
    if (g.scroll.thumb_scale == 0.0) return 0;
    const int32_t offset = round_half_up((position - g.scroll.thumb_base) / g.scroll.thumb_scale);
    return std::clamp(offset, g.scroll.min, g.scroll.max);
}

double scroll_change_pixels(const Graph& g, bool big) {
    const double w = static_cast<double>(g.graph_rect.right) - g.graph_rect.left - 1;
    const double change = big ? g.scroller.big_change : g.scroller.small_change;
    if (change < 0 || w < 2) return 0.0;
    const double unit = (g.x.view_max - g.x.view_min) / w;
    if (!(unit > 0)) return 0.0;
    // Unit 0 takes the change as a percentage of the width, unit 1 as a distance on the x axis.
    // With w = 400 and a view of 0 to 100, a change of 10 is 40 pixels either way, before the
    // carried fraction.
    if (g.scroller.change_unit == 0) return w / 100.0 * change + g.scroll.carried;
    if (g.scroller.change_unit == 1) return change / unit + g.scroll.carried;
    return 0.0;
}

void scroll_graph_by(Graph& g, int32_t pixels, int32_t thumb_redraw) {
    ScrollState& s = g.scroll;
    // The sum is formed in 64 bits, so a large request is cut to the range instead of overflowing.
    // A request cut to nothing returns before any painting.
    int64_t d = pixels;
    if (s.offset + d > s.max) d = static_cast<int64_t>(s.max) - s.offset;
    if (s.offset + d < s.min) d = static_cast<int64_t>(s.min) - s.offset;
    if (d == 0) return;
    s.offset += static_cast<int32_t>(d);
    if (g.x.val_visible && !x_value_row_in_graph(g)) {
        const plat::Rect client = plat::client_rect(g.window);
        const plat::Rect columns{g.graph_rect.left, client.top, g.graph_rect.right, client.bottom};
        const plat::Hdc dc = plat::get_dc(g.window);
        // The tracer is taken off the screen while the value row is painted and put back
        // afterwards, so that it does not get mixed into the new pixels.
        lift_tracer(g, dc);
        paint_x_values_only(g, dc, columns);
        put_back_tracer(g, dc);
        plat::release_dc(g.window, dc);
    }
    plat::Rect band = x_scroll_band(g);
    band.bottom += kRepaintBelowBand;
    const plat::Rect area{std::min(band.left, g.graph_rect.left), std::min(band.top, g.graph_rect.top),
                          std::max(band.right, g.graph_rect.right), std::max(band.bottom, g.graph_rect.bottom)};
    // update_window paints at once, so the mask must be complete before it. Setting it again
    // afterwards leaves all layers selected whatever the paint did to it.
    g.layer_mask = kAllLayers;
    plat::invalidate_rect(g.window, &area, false);
    plat::update_window(g.window);
    g.layer_mask = kAllLayers;
    set_thumb(g, g.thumb_tracking ? 0 : thumb_redraw);
}

void start_scroll_pause(Graph& g) {
    plat::kill_timer(g.window, kScrollPauseTimer);
    // The flag is set only when a timer has started, because that timer is what ends the pause.
    if (plat::set_timer(g.window, kScrollPauseTimer, kScrollPauseMs) != 0) g.scroll_pause = 1;
}

void end_scroll_pause(Graph& g) {
    plat::kill_timer(g.window, kScrollPauseTimer);
    g.scroll_pause = 0;
}

void scroller_on_hscroll(Graph& g, int32_t code, int32_t position) {
    start_scroll_pause(g);
    ScrollState& s = g.scroll;
    const auto step = [&](bool big, int sign) {
        const double pixels = scroll_change_pixels(g, big);
        const int32_t n = round_half_up(pixels);
        // The rounding error goes into the next step. Steps of 10.4 pixels move by 10, 11, 10, 11
        // and 10, which is 52 in five steps, without drift.
        s.carried = pixels - n;
        scroll_graph_by(g, sign * n);
    };
    const auto to_thumb = [&] {
        s.carried = 0.0;
        scroll_graph_by(g, offset_for_thumb(g, position) - s.offset);
    };
    switch (code) {
    case plat::SB_LINELEFT: step(false, -1); break;
    case plat::SB_LINERIGHT: step(false, 1); break;
    case plat::SB_PAGELEFT: step(true, -1); break;
    case plat::SB_PAGERIGHT: step(true, 1); break;
    case plat::SB_THUMBPOSITION:
        // Cleared before scrolling, so that scroll_graph_by redraws the thumb again.
        g.thumb_tracking = 0;
        to_thumb();
        break;
    case plat::SB_THUMBTRACK:
        g.thumb_tracking = 1;
        if (g.scroller.drag_graph) {
            to_thumb();
        } else if (s.window) {
            // The bar never moves its own thumb: the thumb alone follows until release.
            plat::set_scroll_pos(s.window, plat::SB_CTL, position, true);
        }
        break;
    case plat::SB_LEFT:
        // Jumps to a fixed place drop the fraction, which belongs to a run of steps.
        s.carried = 0.0;
        scroll_graph_by(g, s.min - s.offset);
        break;
    case plat::SB_RIGHT:
        s.carried = 0.0;
        scroll_graph_by(g, s.max - s.offset);
        break;
    default: break;
    }
}

void scroll_slots(Graph& g, int32_t dx, const plat::Rect& bottom) {
    if (g.slot_count <= 1) {
        plat::scroll_window(g.window, dx, 0, &bottom, &bottom);
        return;
    }
    for (int slot = 0; slot < g.slot_count; ++slot) {
        plat::Rect r = slot_rect(g, slot);
        // The last slot also carries along what lies below it. Pixels outside the slot rectangles
        // stay where they are.
        if (slot == g.slot_count - 1) r.bottom = bottom.bottom;
        plat::scroll_window(g.window, dx, 0, &r, &r);
    }
}

}  // namespace ktp
