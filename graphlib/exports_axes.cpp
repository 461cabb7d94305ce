// Axes, ticks, value texts, grid, views and how the views follow the data. Every property has
// an X and a Y twin: each export names its axis and shares the work with its twin.
#include <algorithm>
#include "core/text_edit.h"
#include "graphlib/auto_layout.h"
#include "graphlib/export_frame.h"
#include "graphlib/graph_sets.h"
#include "graphlib/layout.h"
#include "graphlib/scroller.h"
#include "graphlib/transform.h"

using namespace ktp;

namespace {

using AxisOf = Axis Graph::*;
// Pointers to members: g.*axis reaches the chosen axis, and comparing with kX tells the twins
// apart where their work differs.
constexpr AxisOf kX = &Graph::x;
constexpr AxisOf kY = &Graph::y;

// With automatic location off this does nothing, and the margins stay as they were set.
void relayout(Graph& g, int32_t redraw) {
    if (g.auto_location) auto_layout(g, redraw);
}

// What a setter does after storing, in this order; `redraw` is the caller's flag.
struct After {
    // Takes effect only while automatic location is on.
    bool relayout = false;
    // Recomputes for the whole graph, not just the axis that was changed.
    bool scales = false;
    // Leaves a hidden window alone. It limits a redraw the caller asked for and does not cause
    // one.
    bool only_when_visible = false;
};

template <typename Store>
int32_t axis_setter(KtpGraphHandle handle, AxisOf axis, int32_t redraw, After after, Store store) {
    return with_graph(handle, [&](Graph& g) {
        // Stored first, since the layout and the scales work from the axis as it stands.
        store(g.*axis);
        if (after.relayout) relayout(g, redraw);
        if (after.scales) recompute_scales(g);
        // The flag holds back only the invalidation; layout and scales are already up to date. A
        // caller can make several changes with redraw 0 and ask for one repaint with the last.
        if (!redraw) return;
        if (after.only_when_visible) {
            invalidate_client_when_visible(g);
        } else {
            invalidate_client(g);
        }
    });
}

// For fields that affect neither the layout nor the scales: the value is stored unchecked, and a
// redraw invalidates the client area even of a hidden window.
int32_t generic(KtpGraphHandle handle, AxisOf axis, int32_t Axis::*field, int32_t value, int32_t redraw) {
    return axis_setter(handle, axis, redraw, {}, [&](Axis& a) { a.*field = value; });
}

int32_t set_type(KtpGraphHandle handle, AxisOf axis, int32_t kind, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        // Must come before the new kind is stored: during the conversion the graph still holds the
        // old kind, and the new one arrives as the argument.
        convert_set_vectors(g, axis == kX, kind);
        store_and_invalidate(g, (g.*axis).kind, kind, redraw);
    });
}

// Moves one end of a view and brings what depends on it up to date. The ends are set by separate
// calls, so the view is worked out in between with one new and one old end. Going from 0..10 to
// 20..30, setting the maximum first passes through 0..30, while setting the minimum first passes
// through 20..10.
int32_t set_view_end(KtpGraphHandle handle, AxisOf axis, double Axis::*end, double value, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        (g.*axis).*end = value;
        // Scales and transform are refreshed even with redraw 0, so later calls that use them see
        // the new view.
        recompute_scales(g);
        update_transform(g);
        // The Y view leaves the scroller alone.
        if (axis == kX) update_scroller_for_settings(g, redraw);
        if (redraw) invalidate_client(g);
    });
}

// Stores how the axis follows the data. Mode 2 empties the known data range; every other mode
// measures it again from the sets and refreshes what is derived from it.
int32_t set_min_max_scale(KtpGraphHandle handle, AxisOf axis, int32_t mode, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        Axis& a = g.*axis;
        a.min_max_scale = mode;
        if (mode == 2) {
            // Only the data range is reset here. The scales, the transform and the scroller keep
            // their present state.
            a.data_min = kEmptyMin;
            a.data_max = kEmptyMax;
        } else {
            if (axis == kX) {
                compute_x_extents(g);
            } else {
                compute_y_extents(g);
            }
            // The order matters: the extents above feed the scales, and the transform and the
            // scroller are brought up to date after them.
            recompute_scales(g);
            update_transform(g);
            // Runs for both axes, unlike in set_view_end, where a change of the Y view skips the
            // scroller.
            update_scroller_for_settings(g, redraw);
        }
        if (redraw) invalidate_client(g);
    });
}

// A new font can change the room the value texts need, hence the layout.
int32_t set_font(KtpGraphHandle handle, AxisOf axis, plat::Hfont font, int32_t redraw) {
    return axis_setter(handle, axis, redraw, {.relayout = true}, [&](Axis& a) { a.val_font = copy_font(font); });
}

int32_t set_format(KtpGraphHandle handle, AxisOf axis, const char* format, int32_t redraw) {
    return axis_setter(handle, axis, redraw, {.relayout = true, .scales = true}, [&](Axis& a) {
        // A format given while automatic formatting is on is dropped, not kept for later, so
        // automatic formatting has to be switched off first. The layout, the scales and a
        // requested redraw still follow.
        if (a.val_auto_format) return;
        // Cut before the blanks are removed, so blanks count towards the limit and the stored
        // format can come out shorter than it.
        std::string text = cut_text(format, kFormatChars);
        remove_blanks(text);
        a.val_format = text;
    });
}

}  // namespace

extern "C" {

int32_t KtpSetCoordinatesSystem(KtpGraphHandle handle, int32_t value, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) { store_and_invalidate(g, g.coordinates_system, value, redraw); });
}

int32_t KtpSetXType(KtpGraphHandle h, int32_t kind, int32_t redraw) { return set_type(h, kX, kind, redraw); }
int32_t KtpSetYType(KtpGraphHandle h, int32_t kind, int32_t redraw) { return set_type(h, kY, kind, redraw); }

// The four view ends differ only in the axis and the member they name; set_view_end does the rest.
int32_t KtpSetViewXMin(KtpGraphHandle h, double v, int32_t redraw) { return set_view_end(h, kX, &Axis::view_min, v, redraw); }
int32_t KtpSetViewXMax(KtpGraphHandle h, double v, int32_t redraw) { return set_view_end(h, kX, &Axis::view_max, v, redraw); }
int32_t KtpSetViewYMin(KtpGraphHandle h, double v, int32_t redraw) { return set_view_end(h, kY, &Axis::view_min, v, redraw); }
int32_t KtpSetViewYMax(KtpGraphHandle h, double v, int32_t redraw) { return set_view_end(h, kY, &Axis::view_max, v, redraw); }

// Fits the view even with redraw 0; the flag decides only whether the client area is invalidated.
int32_t KtpFitPointsInView(KtpGraphHandle handle, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        fit_view_to_data(g);
        if (redraw) invalidate_client(g);
    });
}

int32_t KtpSetXMinMaxScale(KtpGraphHandle h, int32_t mode, int32_t redraw) { return set_min_max_scale(h, kX, mode, redraw); }
int32_t KtpSetYMinMaxScale(KtpGraphHandle h, int32_t mode, int32_t redraw) { return set_min_max_scale(h, kY, mode, redraw); }

// The array must have room for two doubles: the X step, then the Y step. A null pointer writes
// nothing, and the answer is 0 either way.
int32_t KtpGetAxesInfo(KtpGraphHandle handle, double* steps) {
    return with_graph(handle, [&](Graph& g) {
        if (!steps) return;
        steps[0] = g.x.tick_step;
        steps[1] = g.y.tick_step;
    });
}

// The properties of the axis line itself go through generic, so changing them starts neither a
// layout nor a new scale.
int32_t KtpSetXAxisVisible(KtpGraphHandle h, int32_t on, int32_t r) { return generic(h, kX, &Axis::axis_visible, on, r); }
int32_t KtpSetYAxisVisible(KtpGraphHandle h, int32_t on, int32_t r) { return generic(h, kY, &Axis::axis_visible, on, r); }
int32_t KtpSetXAxisPos(KtpGraphHandle h, int32_t pos, int32_t r) { return generic(h, kX, &Axis::axis_pos, pos, r); }
int32_t KtpSetYAxisPos(KtpGraphHandle h, int32_t pos, int32_t r) { return generic(h, kY, &Axis::axis_pos, pos, r); }
int32_t KtpSetXAxisStyle(KtpGraphHandle h, int32_t arrows, int32_t r) { return generic(h, kX, &Axis::axis_arrows, arrows, r); }
int32_t KtpSetYAxisStyle(KtpGraphHandle h, int32_t arrows, int32_t r) { return generic(h, kY, &Axis::axis_arrows, arrows, r); }
int32_t KtpSetXAxisWidth(KtpGraphHandle h, int32_t px, int32_t r) { return generic(h, kX, &Axis::axis_width, px, r); }
int32_t KtpSetYAxisWidth(KtpGraphHandle h, int32_t px, int32_t r) { return generic(h, kY, &Axis::axis_width, px, r); }

// Ticks count in the automatic layout, so showing, moving or resizing them asks for a new one.
int32_t KtpSetXTickVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true}, [&](Axis& a) { a.tick_visible = on; });
}
int32_t KtpSetYTickVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true}, [&](Axis& a) { a.tick_visible = on; });
}

// Going to scale 0 recomputes the scales at once. Any other scale leaves the present step in place
// until a new one is given.
int32_t KtpSetXTickScale(KtpGraphHandle h, int32_t scale, int32_t r) {
    return axis_setter(h, kX, r, {.scales = scale == 0}, [&](Axis& a) { a.tick_scale = scale; });
}
int32_t KtpSetYTickScale(KtpGraphHandle h, int32_t scale, int32_t r) {
    return axis_setter(h, kY, r, {.scales = scale == 0}, [&](Axis& a) { a.tick_scale = scale; });
}

// The tick step is the caller's only under tick scale 1.
int32_t KtpSetXTickEach(KtpGraphHandle h, double step, int32_t r) {
    return axis_setter(h, kX, r, {}, [&](Axis& a) {
        // Under another tick scale the step is dropped, not remembered, so KtpSetXTickScale with 1
        // has to come first.
        if (a.tick_scale == 1) a.tick_step = step;
    });
}
int32_t KtpSetYTickEach(KtpGraphHandle h, double step, int32_t r) {
    return axis_setter(h, kY, r, {}, [&](Axis& a) {
        // Same order as for X: tick scale 1 first, then the step.
        if (a.tick_scale == 1) a.tick_step = step;
    });
}

int32_t KtpSetXTickPos(KtpGraphHandle h, int32_t pos, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true}, [&](Axis& a) { a.tick_pos = pos; });
}
int32_t KtpSetYTickPos(KtpGraphHandle h, int32_t pos, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true}, [&](Axis& a) { a.tick_pos = pos; });
}
int32_t KtpSetXTickType(KtpGraphHandle h, int32_t type, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true}, [&](Axis& a) { a.tick_type = type; });
}
int32_t KtpSetYTickType(KtpGraphHandle h, int32_t type, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true}, [&](Axis& a) { a.tick_type = type; });
}
// The size feeds both the layout and the scales, so both are refreshed; a hidden window is not
// invalidated.
int32_t KtpSetXTickSize(KtpGraphHandle h, int32_t px, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true, .scales = true, .only_when_visible = true},
                       [&](Axis& a) { a.tick_size = px; });
}
int32_t KtpSetYTickSize(KtpGraphHandle h, int32_t px, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true, .scales = true, .only_when_visible = true},
                       [&](Axis& a) { a.tick_size = px; });
}
int32_t KtpSetXBigTickVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true}, [&](Axis& a) { a.big_tick_visible = on; });
}
int32_t KtpSetYBigTickVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true}, [&](Axis& a) { a.big_tick_visible = on; });
}
// Changes which ticks are big, not how large they are, so the scales are recomputed without a new
// layout.
int32_t KtpSetXBigTickEveryTick(KtpGraphHandle h, int32_t n, int32_t r) {
    return axis_setter(h, kX, r, {.scales = true, .only_when_visible = true}, [&](Axis& a) { a.big_tick_every = n; });
}
int32_t KtpSetYBigTickEveryTick(KtpGraphHandle h, int32_t n, int32_t r) {
    return axis_setter(h, kY, r, {.scales = true, .only_when_visible = true}, [&](Axis& a) { a.big_tick_every = n; });
}
// Unlike the spacing of the big ticks, their size also asks for a layout.
int32_t KtpSetXBigTickSize(KtpGraphHandle h, int32_t px, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true, .scales = true, .only_when_visible = true},
                       [&](Axis& a) { a.big_tick_size = px; });
}
int32_t KtpSetYBigTickSize(KtpGraphHandle h, int32_t px, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true, .scales = true, .only_when_visible = true},
                       [&](Axis& a) { a.big_tick_size = px; });
}

// Showing or hiding the value texts changes the layout but not the scales.
int32_t KtpSetXValVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true, .only_when_visible = true}, [&](Axis& a) { a.val_visible = on; });
}
int32_t KtpSetYValVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true, .only_when_visible = true}, [&](Axis& a) { a.val_visible = on; });
}
// Recomputes the scales for every value, where the tick and grid scales do so only for 0.
int32_t KtpSetXValScale(KtpGraphHandle h, int32_t scale, int32_t r) {
    return axis_setter(h, kX, r, {.scales = true, .only_when_visible = true}, [&](Axis& a) { a.val_scale = scale; });
}
int32_t KtpSetYValScale(KtpGraphHandle h, int32_t scale, int32_t r) {
    return axis_setter(h, kY, r, {.scales = true, .only_when_visible = true}, [&](Axis& a) { a.val_scale = scale; });
}
int32_t KtpSetXValPos(KtpGraphHandle h, int32_t pos, int32_t r) {
    return axis_setter(h, kX, r, {.relayout = true}, [&](Axis& a) { a.val_pos = pos; });
}
int32_t KtpSetYValPos(KtpGraphHandle h, int32_t pos, int32_t r) {
    return axis_setter(h, kY, r, {.relayout = true}, [&](Axis& a) { a.val_pos = pos; });
}
int32_t KtpSetXValFont(KtpGraphHandle h, plat::Hfont font, int32_t r) { return set_font(h, kX, font, r); }
int32_t KtpSetYValFont(KtpGraphHandle h, plat::Hfont font, int32_t r) { return set_font(h, kY, font, r); }
// Switching on recomputes the scales at once. Switching off keeps the format last in use, and from
// then on KtpSetXValFormat can replace it.
int32_t KtpSetXValAutoFormatting(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kX, r, {.scales = on != 0}, [&](Axis& a) { a.val_auto_format = on; });
}
int32_t KtpSetYValAutoFormatting(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kY, r, {.scales = on != 0}, [&](Axis& a) { a.val_auto_format = on; });
}
int32_t KtpSetXValFormat(KtpGraphHandle h, const char* format, int32_t r) { return set_format(h, kX, format, r); }
int32_t KtpSetYValFormat(KtpGraphHandle h, const char* format, int32_t r) { return set_format(h, kY, format, r); }

// This type, the first month and the month table belong to the graph rather than to an Axis and
// have no Y twin, so their setters do not go through axis_setter.
int32_t KtpSetXValType(KtpGraphHandle handle, int32_t type, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.x_val_type = type;
        if (redraw) invalidate_client_when_visible(g);
    });
}

int32_t KtpSetXValFirstMonth(KtpGraphHandle handle, int32_t month, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.x_first_month = month;
        if (redraw) invalidate_client_when_visible(g);
    });
}

// A null table changes nothing but still allows the redraw.
int32_t KtpSetXValMonths(KtpGraphHandle handle, const int32_t* months, int32_t count, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        if (months) {
            // A negative count copies nothing and one that is too large stops at kMonthEntries.
            // Entries past the count keep their earlier values.
            const int32_t n = std::clamp(count, 0, kMonthEntries);
            for (int32_t i = 0; i < n; ++i) g.months[static_cast<size_t>(i)] = months[i];
        }
        if (redraw) invalidate_client_when_visible(g);
    });
}

// Grid lines do not ask for a layout; showing or hiding them needs at most a repaint.
int32_t KtpSetXGridLineVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kX, r, {.only_when_visible = true}, [&](Axis& a) { a.grid_visible = on; });
}
int32_t KtpSetYGridLineVisible(KtpGraphHandle h, int32_t on, int32_t r) {
    return axis_setter(h, kY, r, {.only_when_visible = true}, [&](Axis& a) { a.grid_visible = on; });
}
int32_t KtpSetXGridLineStyle(KtpGraphHandle h, int32_t style, int32_t r) { return generic(h, kX, &Axis::grid_style, style, r); }
int32_t KtpSetYGridLineStyle(KtpGraphHandle h, int32_t style, int32_t r) { return generic(h, kY, &Axis::grid_style, style, r); }
int32_t KtpSetXGridLineWidth(KtpGraphHandle h, int32_t px, int32_t r) { return generic(h, kX, &Axis::grid_width, px, r); }
int32_t KtpSetYGridLineWidth(KtpGraphHandle h, int32_t px, int32_t r) { return generic(h, kY, &Axis::grid_width, px, r); }
// As with the ticks, scale 0 recomputes at once and any other scale keeps the present step.
int32_t KtpSetXGridLineScale(KtpGraphHandle h, int32_t scale, int32_t r) {
    return axis_setter(h, kX, r, {.scales = scale == 0}, [&](Axis& a) { a.grid_scale = scale; });
}
int32_t KtpSetYGridLineScale(KtpGraphHandle h, int32_t scale, int32_t r) {
    return axis_setter(h, kY, r, {.scales = scale == 0}, [&](Axis& a) { a.grid_scale = scale; });
}
// The grid step is the caller's under every grid scale but 0.
int32_t KtpSetXGridLineEach(KtpGraphHandle h, double step, int32_t r) {
    return axis_setter(h, kX, r, {}, [&](Axis& a) {
        // Looser than the tick rule: grid scale 2 accepts the step, while tick scale 2 drops it.
        // Under grid scale 0 the value is lost, so the scale has to be set first.
        if (a.grid_scale != 0) a.grid_step = step;
    });
}
int32_t KtpSetYGridLineEach(KtpGraphHandle h, double step, int32_t r) {
    return axis_setter(h, kY, r, {}, [&](Axis& a) {
        // The same test as for X, made against the Y axis's own grid scale.
        if (a.grid_scale != 0) a.grid_step = step;
    });
}

}  // extern "C"
