/*
 * Lets the user drag a box over the graph and turn it into the new view. Starting sets the zoom
 * mode and may draw a first box; mouse messages then move or resize it, and applying or ending
 * erases it and clears the mode. The box is kept in columns that include the scroll offset, so
 * mouse points are shifted before use and drawing shifts back. Since drawing is by XOR, the stored
 * rectangle, handles and flags must match what is on the screen, or erasing would leave marks.
 */
#include "graphlib/zoom_box.h"

#include <algorithm>
#include "graphlib/gdi_scope.h"
#include "graphlib/graph_table.h"
#include "graphlib/layout.h"
#include "graphlib/transform.h"
#include "plat/input.h"

namespace ktp {
namespace {

// Grips 1 to 8 are the handles, clockwise from the top-left corner; this one means the whole box
// is being moved.
constexpr int32_t kInside = 9;

// Drawn with the inverse of the pen XOR the screen: the same box drawn twice leaves no trace.
void draw_box(const Graph& g, plat::Hdc dc, const plat::Rect& box, bool with_handles,
              const std::array<plat::Rect, 8>& handles) {
    const int32_t s = g.scroll.offset;
    const plat::Rect r{box.left - s, box.top, box.right - s, box.bottom};
    const int old_rop = plat::set_rop2(dc, plat::R2_NOTXORPEN);
    {
        const SelectedPen pen(dc, plat::PS_SOLID, 1, 0);
        if (!with_handles) {
            // The null brush leaves the inside of the box untouched. A GDI rectangle leaves out
            // its right and bottom edges, hence the added 1 that puts the frame on those pixels.
            const plat::Hgdiobj old_brush = plat::select_object(dc, plat::get_stock_object(plat::NULL_BRUSH));
            plat::rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
            plat::select_object(dc, old_brush);
        } else {
            const auto segment = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                plat::move_to(dc, x1, y1, nullptr);
                plat::line_to(dc, x2, y2);
            };
            const int32_t mx = (r.left - 2 + r.right - 2) / 2;
            const int32_t my = (r.top - 2 + r.bottom - 2) / 2;
            segment(r.left + 3, r.top, mx - 2, r.top);
            segment(mx + 3, r.top, r.right - 2, r.top);
            segment(r.right, r.top + 3, r.right, my - 2);
            segment(r.right, my + 3, r.right, r.bottom - 2);
            segment(r.right - 3, r.bottom, mx + 2, r.bottom);
            segment(mx - 3, r.bottom, r.left + 2, r.bottom);
            segment(r.left, r.bottom - 3, r.left, my + 2);
            segment(r.left, my - 3, r.left, r.top + 2);
            const SelectedBrush brush(dc, 0);
            for (const plat::Rect& h : handles) plat::rectangle(dc, h.left - s, h.top, h.right - s, h.bottom);
        }
    }
    plat::set_rop2(dc, old_rop);
}

// The old box drawn again (which erases it) unless nothing is on the screen yet; then the new one.
void redraw_box(Graph& g, const plat::Rect& r, bool with_handles) {
    ZoomState& z = g.zoom;
    const bool own_dc = z.dc == 0;
    const plat::Hdc dc = own_dc ? plat::get_dc(g.window) : z.dc;
    if (!z.first_draw) draw_box(g, dc, z.rect, z.with_handles != 0, z.handles);
    z.first_draw = 0;
    // Computed even when the handles are not drawn, so that hit tests match the box's current
    // place.
    z.handles = zoom_handles(r);
    draw_box(g, dc, r, with_handles, z.handles);
    z.rect = r;
    z.with_handles = with_handles ? 1 : 0;
    if (own_dc) plat::release_dc(g.window, dc);
}

// Erases the box if it is on the screen and resets the drawing flags, so the next box starts
// without an erase. The rectangle itself stays, and applying relies on that.
void end(Graph& g) {
    if (g.zoom_mode != 1) return;
    plat::set_cursor(plat::load_cursor(plat::IDC_ARROW));
    if (!g.zoom.first_draw) {
        const plat::Hdc dc = plat::get_dc(g.window);
        draw_box(g, dc, g.zoom.rect, g.zoom.with_handles != 0, g.zoom.handles);
        plat::release_dc(g.window, dc);
    }
    g.zoom_mode = 0;
    g.zoom.first_draw = 1;
    g.zoom.with_handles = 1;
}

// The box becomes the view: its top-left corner the X minimum and Y maximum, its bottom-right
// corner the X maximum and Y minimum. Only the transform follows; the scales stay.
void apply(Graph& g) {
    if (g.zoom_mode != 1) return;
    end(g);
    const plat::Rect& r = g.zoom.rect;
    double x_min = 0, y_max = 0, x_max = 0, y_min = 0;
    // Both corners are converted before any view limit is written, so they are read under the same
    // old mapping. The box already includes the scroll offset and needs no shift.
    pixel_to_value(g, r.left, r.top, x_min, y_max);
    pixel_to_value(g, r.right, r.bottom, x_max, y_min);
    g.x.view_min = x_min;
    g.x.view_max = x_max;
    g.y.view_min = y_min;
    g.y.view_max = y_max;
    update_transform(g);
    invalidate_client(g);
}

void set_grip_cursor(int32_t grip) {
    uint32_t cursor = plat::IDC_ARROW;
    switch (grip) {
    case 1:
    case 5: cursor = plat::IDC_SIZENWSE; break;
    case 2:
    case 6: cursor = plat::IDC_SIZENS; break;
    case 3:
    case 7: cursor = plat::IDC_SIZENESW; break;
    case 4:
    case 8: cursor = plat::IDC_SIZEWE; break;
    default: break;
    }
    plat::set_cursor(plat::load_cursor(cursor));
}

}  // namespace

// Each handle is 5 by 5 pixels and starts 2 above and left of its point, so a corner at (100, 50)
// gives (98, 48) to (103, 53). The order fixes the grip numbers used in hit tests and dragging.
std::array<plat::Rect, 8> zoom_handles(const plat::Rect& r) {
    const int32_t l = r.left - 2, t = r.top - 2, rr = r.right - 2, b = r.bottom - 2;
    const int32_t mx = (l + rr) / 2, my = (t + b) / 2;
    const plat::Point origins[8] = {{l, t}, {mx, t}, {rr, t}, {rr, my}, {rr, b}, {mx, b}, {l, b}, {l, my}};
    std::array<plat::Rect, 8> handles{};
    for (int i = 0; i < 8; ++i) handles[i] = {origins[i].x, origins[i].y, origins[i].x + 5, origins[i].y + 5};
    return handles;
}

// Handles are tested first because they overlap the box; otherwise their inner parts would count
// as a move.
int32_t zoom_hit_test(const Graph& g, plat::Point p) {
    for (int i = 0; i < 8; ++i) {
        if (g.zoom.handles[i].contains(p)) return i + 1;
    }
    return g.zoom.rect.contains(p) ? kInside : 0;
}

// Moves the edges that the grip holds, then straightens the rectangle if an edge passed its
// opposite, and returns the grip to go on with. For left 10, right 50 and grip 4 moved by -60,
// right becomes -10; the edges swap to -10 and 10 and the grip becomes 8, so the pointer still
// holds the edge it was dragging. A corner that crosses both ways is mirrored twice, as 1 to 3 to
// 5.
int32_t drag_zoom_rect(plat::Rect& r, int32_t grip, int32_t dx, int32_t dy) {
    const bool left = grip == 1 || grip == 7 || grip == 8 || grip == kInside;
    const bool right = grip == 3 || grip == 4 || grip == 5 || grip == kInside;
    const bool top = grip == 1 || grip == 2 || grip == 3 || grip == kInside;
    const bool bottom = grip == 5 || grip == 6 || grip == 7 || grip == kInside;
    if (left) r.left += dx;
    if (right) r.right += dx;
    if (top) r.top += dy;
    if (bottom) r.bottom += dy;
    const bool x_crossed = r.left > r.right;
    const bool y_crossed = r.top > r.bottom;
    // A whole-box move shifts opposite edges equally and keeps its grip.
    if (grip != kInside) {
        // The grip on the other side of each crossed edge: columns mirror 1<->3, 7<->5, 8<->4
        // and rows 1<->7, 2<->6, 3<->5.
        static constexpr int32_t kMirrorX[10] = {0, 3, 2, 1, 8, 7, 6, 5, 4, 9};
        static constexpr int32_t kMirrorY[10] = {0, 7, 6, 5, 4, 3, 2, 1, 8, 9};
        if (x_crossed && (left || right)) grip = kMirrorX[grip];
        if (y_crossed && (top || bottom)) grip = kMirrorY[grip];
    }
    if (x_crossed) std::swap(r.left, r.right);
    if (y_crossed) std::swap(r.top, r.bottom);
    return grip;
}

void zoom_on_paint(Graph& g, const plat::Rect& paint) {
    if (g.zoom_mode != 1 || g.zoom.first_draw) return;
    const plat::Hdc dc = plat::get_dc(g.window);
    // Only the painted pixels lost the box; elsewhere it still stands.
    plat::intersect_clip_rect(dc, paint.left, paint.top, paint.right, paint.bottom);
    draw_box(g, dc, g.zoom.rect, g.zoom.with_handles != 0, g.zoom.handles);
    plat::release_dc(g.window, dc);
}

void zoom_on_mouse(Graph& g, plat::Uint message, plat::Point at) {
    if (g.zoom_mode != 1) return;
    ZoomState& z = g.zoom;
    const plat::Point p{at.x + g.scroll.offset, at.y};
    switch (message) {
    case plat::WM_LBUTTONDOWN: {
        const int32_t grip = zoom_hit_test(g, p);
        if (grip <= 0) break;
        z.grip = grip;
        z.last = p;
        z.dragging = 1;
        // Held for the whole drag, so each redraw uses this one context until the button is
        // released.
        z.dc = plat::get_dc(g.window);
        plat::set_capture(g.window);
        redraw_box(g, z.rect, false);
        break;
    }
    case plat::WM_MOUSEMOVE: {
        const int32_t grip = z.dragging ? z.grip : zoom_hit_test(g, p);
        set_grip_cursor(grip);
        if (!z.dragging) break;
        plat::Rect r = z.rect;
        z.grip = drag_zoom_rect(r, z.grip, p.x - z.last.x, p.y - z.last.y);
        redraw_box(g, r, false);
        // Steps are measured from the last message, not from the start of the drag, because the
        // rectangle has already taken the earlier ones.
        z.last = p;
        break;
    }
    case plat::WM_LBUTTONUP:
        if (!z.dragging) break;
        z.dragging = 0;
        z.grip = 0;
        plat::release_capture();
        // The final box, now with handles, is drawn while the drag's context is still held.
        // Clearing the field afterwards makes later redraws borrow their own.
        redraw_box(g, z.rect, true);
        plat::release_dc(g.window, z.dc);
        z.dc = 0;
        break;
    case plat::WM_LBUTTONDBLCLK:
        // A double click inside the box applies it; one that hits only the outer part of a handle
        // does nothing.
        if (z.rect.contains(p)) apply(g);
        break;
    default: break;
    }
}

int32_t zoom_start(uint32_t handle, int32_t mode) {
    const std::shared_ptr<Graph> g = find_graph(handle);
    if (!g) return 0;
    // A zoom still running is ended first, which takes its box off the screen. Mode 0 therefore
    // just ends, mode 1 draws a box of 90 by 90 pixels near the visible top-left corner, and other
    // modes switch the zoom on without drawing.
    if (g->zoom_mode == 1) end(*g);
    if (mode == 0) return 0;
    g->zoom_mode = 1;
    if (mode == 1) {
        const plat::Rect& r = g->graph_rect;
        const int32_t s = g->scroll.offset;
        redraw_box(*g, {r.left + s + 10, r.top + 10, r.left + s + 100, r.top + 100}, true);
    }
    return 0;
}

int32_t zoom_end(uint32_t handle) {
    const std::shared_ptr<Graph> g = find_graph(handle);
    if (g) end(*g);
    return 0;
}

int32_t zoom_apply(uint32_t handle) {
    const std::shared_ptr<Graph> g = find_graph(handle);
    if (g) apply(*g);
    return 0;
}

}  // namespace ktp
