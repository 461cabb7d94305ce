// The window's paint: every layer into an off-screen bitmap, copied in one transfer, so that a
// graph growing by a point a day never flickers; and the sets drawn at once for redraw modes.
#include "graphlib/painters.h"
#include "graphlib/scroller.h"
#include "graphlib/tracer.h"
#include "graphlib/titles.h"

namespace ktp {
namespace {

// Around every drawing into the window: the tracer's lines come off before and go back after.
class TracerLifted {
public:
    // The tracer must come off before new pixels arrive and go back after them, so the object has
    // to live for the whole of a drawing. The destructor runs on every way out of the scope.
    TracerLifted(Graph& g, plat::Hdc dc) : g_(g), dc_(dc) { lift_tracer(g_, dc_); }
    ~TracerLifted() { put_back_tracer(g_, dc_); }
    TracerLifted(const TracerLifted&) = delete;
    TracerLifted& operator=(const TracerLifted&) = delete;

private:
    Graph& g_;
    plat::Hdc dc_;
};

// A device context of the window for drawing at once.
class WindowDc {
public:
    explicit WindowDc(plat::Hwnd window) : window_(window), dc_(plat::get_dc(window)) {}
    ~WindowDc() { plat::release_dc(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    plat::Hdc get() const { return dc_; }

private:
    plat::Hwnd window_;
    plat::Hdc dc_;
};

}  // namespace

// The order of the tests is the painting order, whatever the bit values: a mask of 136 holds 8 and
// 128, so the grid is drawn first and the sets over it.
void paint_layers(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing) {
    const int32_t mask = g.layer_mask;
    if (mask & kLayerBackground) paint_background(g, dc, paint);
    if (mask & kLayerTitles) paint_titles(g, dc, paint);
    if (mask & kLayerGrid) paint_grid(g, dc, paint, printing);
    if (mask & kLayerGraphBorder) paint_graph_border(g, dc);
    if (mask & kLayerXAxis) paint_x_axis(g, dc, paint, printing);
    if (mask & kLayerYAxis) paint_y_axis(g, dc, paint);
    if (mask & kLayerRefLines) paint_ref_lines(g, dc, printing);
    if (mask & kLayerSets) paint_sets(g, dc, paint, printing);
    if (mask & kLayerLabels) paint_labels(g, dc, printing);
    if (mask & kLayerFrame) paint_frame(g, dc);
    if (mask & kLayerBookmarks) paint_bookmarks(g, dc);
}

void paint_graph(Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    plat::Rect client;
    plat::get_client_rect(g.window, &client);
    // Leaving here comes before any GDI object is made, so there is nothing to release.
    if (client.is_empty()) return;
    const plat::Hdc memory = plat::create_compatible_dc(dc);
    // Made from the window's context, because a fresh memory context holds a monochrome bitmap and
    // a bitmap compatible with it would be monochrome too. It spans the client area from its
    // origin, so the layers draw at window coordinates.
    const plat::Hbitmap picture = plat::create_compatible_bitmap(dc, client.right, client.bottom);
    const plat::Hgdiobj old = plat::select_object(memory, picture);
    paint_layers(g, memory, paint, false);
    {
        // Lifted only for the copy, after the slow drawing is done, so the tracer is missing from
        // the window as briefly as possible.
        const TracerLifted lifted(g, dc);
        plat::bit_blt(dc, paint.left, paint.top, paint.right - paint.left, paint.bottom - paint.top, memory, paint.left,
                      paint.top, plat::SRCCOPY);
    }
    // GDI does not delete a bitmap that is still selected, so the old one goes back first.
    plat::select_object(memory, old);
    plat::delete_object(picture);
    plat::delete_dc(memory);
}

void paint_set_now(Graph& g, GraphSet& set) {
    const WindowDc dc(g.window);
    // Declared after the context and so destroyed before it: the tracer is put back while the
    // context is still held. The functions below depend on the same order.
    const TracerLifted lifted(g, dc.get());
    paint_graph_set(g, dc.get(), graph_set_index(g, set.id), 0, -1, false);
}

void paint_all_sets_now(Graph& g) {
    const WindowDc dc(g.window);
    const TracerLifted lifted(g, dc.get());
    for (size_t i = 0; i < g.sets.size(); ++i) paint_graph_set(g, dc.get(), static_cast<int>(i), 0, -1, false);
}

void paint_last_segment_now(Graph& g, GraphSet& set) {
    // One point makes no segment. With 10 points the call below draws from index 8 to 9.
    if (set.point_count < 2) return;
    const WindowDc dc(g.window);
    const TracerLifted lifted(g, dc.get());
    paint_graph_set(g, dc.get(), graph_set_index(g, set.id), set.point_count - 2, set.point_count - 1, false);
}

void paint_set_range_now(Graph& g, GraphSet& set, int32_t first, int32_t last) {
    const WindowDc dc(g.window);
    const TracerLifted lifted(g, dc.get());
    // The bounds go through as given: draw_set_range draws nothing for a range outside the set and
    // reads a last of -1 as the set's end.
    paint_graph_set(g, dc.get(), graph_set_index(g, set.id), first, last, false);
}

}  // namespace ktp
