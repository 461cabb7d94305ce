// The scroller's settings.
#include "graphlib/auto_layout.h"
#include "graphlib/export_frame.h"
#include "graphlib/layout.h"
#include "graphlib/scroller.h"

using namespace ktp;

namespace {

// Without auto_location the present layout is kept, and the caller's own placing and update calls
// do the rest.
void relayout(Graph& g, int32_t redraw) {
    if (g.auto_location) auto_layout(g, redraw);
}

// The three change setters give way to the automatic change.
template <typename Store>
int32_t change_setter(KtpGraphHandle handle, Store store) {
    return with_graph(handle, [&](Graph& g) {
        // While auto_change is on, the value is dropped, not saved for when it is turned off.
        if (!g.scroller.auto_change) store(g.scroller);
    });
}

}  // namespace

int32_t KtpSetScrollerVisible(KtpGraphHandle handle, int32_t on, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.scroller.visible = on;
        // The layout comes after the new flag is stored and before the scroller is updated, so
        // that both steps work with the new setting.
        relayout(g, redraw);
        update_scroller_for_settings(g, redraw);
        update_scroller_visibility(g);
    });
}

int32_t KtpSetScrollerAppearance(KtpGraphHandle handle, int32_t mode, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.scroller.appearance = mode;
        update_scroller_for_settings(g, redraw);
        update_scroller_visibility(g);
    });
}

int32_t KtpSetScrollerHeight(KtpGraphHandle handle, int32_t pixels) {
    return with_graph(handle, [&](Graph& g) {
        g.scroller.height = pixels;
        // There is no redraw argument here, so the layout is always asked to redraw.
        // place_scroller follows it and so works from the finished layout.
        relayout(g, 1);
        place_scroller(g);
    });
}

int32_t KtpSetScrollerPos(KtpGraphHandle handle, int32_t position, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        g.scroller.pos = position;
        relayout(g, 1);
        place_scroller(g);
        if (redraw) invalidate_client_when_visible(g);
    });
}

int32_t KtpSetScrollerAutoChange(KtpGraphHandle handle, int32_t on) {
    return with_graph(handle, [&](Graph& g) {
        g.scroller.auto_change = on;
        // Turning the automatic change off restores nothing. A small change of 5 becomes 10 when
        // it is turned on and is still 10 after it is turned off, until the setter, now accepted
        // again, stores another.
        if (!on) return;
        g.scroller.small_change = 10.0;
        g.scroller.big_change = 40.0;
        g.scroller.change_unit = 0;
    });
}

int32_t KtpSetScrollerSmallChange(KtpGraphHandle handle, double amount) {
    return change_setter(handle, [&](ScrollerSettings& s) { s.small_change = amount; });
}

int32_t KtpSetScrollerBigChange(KtpGraphHandle handle, double amount) {
    return change_setter(handle, [&](ScrollerSettings& s) { s.big_change = amount; });
}

int32_t KtpSetScrollerUnitChange(KtpGraphHandle handle, int32_t unit) {
    return change_setter(handle, [&](ScrollerSettings& s) { s.change_unit = unit; });
}

int32_t KtpSetScrollerDraggGraph(KtpGraphHandle handle, int32_t on) {
    return with_graph(handle, [&](Graph& g) { g.scroller.drag_graph = on; });
}

int32_t KtpSetScrollerShowAddedPoint(KtpGraphHandle handle, int32_t on) {
    return with_graph(handle, [&](Graph& g) { g.scroller.show_added_point = on; });
}

// Accepts the call and does nothing, for a live or dead handle alike.
int32_t KtpScrollTo(KtpGraphHandle, int32_t) { return 0; }
