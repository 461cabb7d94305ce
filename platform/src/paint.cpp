// Invalidation, WM_PAINT and WM_ERASEBKGND, and the backing images. Every window but a
// standard control keeps an image of its client area; drawing lands there and the widget
// only copies it to the screen.
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>
#include "chan_remote.h"
#include "layer_check.h"
#include "message_dispatch.h"
#include "message_pump.h"
#include "paint_service.h"
#include "plat/gdi.h"
#include "window_registry.h"
#include "window_surface.h"
#include "window_geometry.h"

namespace plat::detail {

namespace {

// Windows with a non-empty update region (or an erase asked), in the order they became so.
std::vector<WindowRecord*> g_needs_paint;

// Windows whose drawn pixels wait for the end of the batch; by handle, since one may die first.
std::vector<Hwnd> g_shown_pending;
// At 0, show_pixels goes straight to the widget; above 0 it collects.
int g_shown_batch_depth = 0;

bool needs_paint(const WindowRecord* r) { return !r->update_region.isEmpty() || r->erase_pending; }

// Brings g_needs_paint in line with the record's state, without duplicates. It has to follow a
// change to update_region or erase_pending, or the paint step misses the window or keeps finding
// one with nothing to paint.
void note_paint_state(WindowRecord* r) {
    auto it = std::find(g_needs_paint.begin(), g_needs_paint.end(), r);
    const bool listed = it != g_needs_paint.end();
    if (needs_paint(r) && !listed) g_needs_paint.push_back(r);
    if (!needs_paint(r) && listed) g_needs_paint.erase(it);
}

QRect client_qrect(const WindowRecord* r) {
    const Size s = client_size(*r);
    return QRect(0, 0, s.cx, s.cy);
}

QRect to_qrect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// QRect::right() is the last column inside, while Rect's right is one past it. A QRect at 0 with
// width 10 has right() 9 and must become right 10, hence left plus width.
Rect to_rect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

bool paint_waits() {
    for (WindowRecord* r : g_needs_paint) {
        if (record_visible(r)) return true;
    }
    return false;
}

void paint_record_now(WindowRecord* record) {
    if (!needs_paint(record)) return;
    const Hwnd hwnd = record->hwnd;
    // Taken before the handler runs, so that the fallback below removes this area and leaves what
    // the handler itself invalidated outside it.
    const QRegion before = record->update_region;
    record->begin_paint_seen = false;
    dispatch_message(record, WM_PAINT, 0, 0);
    // The handler may destroy its window, so the record is looked up again by handle and the old
    // pointer is not used.
    record = find_record(hwnd);
    if (!record) return;
    // A handler that never called begin_paint still leaves the area painted, or the step
    // would repeat for ever.
    if (!record->begin_paint_seen) {
        record->update_region -= before;
        record->erase_pending = false;
        note_paint_state(record);
    }
}

bool serve_paints() {
    bool served = false;
    // One WM_PAINT per window that needs it now; windows invalidated by these handlers
    // wait for the next step.
    std::vector<Hwnd> ready;
    for (WindowRecord* r : g_needs_paint) {
        if (record_visible(r)) ready.push_back(r->hwnd);
    }
    for (Hwnd h : ready) {
        // Windows not reached stay in g_needs_paint, so a later call can still serve them.
        if (innermost_loop_exiting()) break;
        WindowRecord* r = find_record(h);
        // An earlier handler in this pass may have destroyed or hidden this window.
        if (!r || !record_visible(r)) continue;
        paint_record_now(r);
        note_message_served();
        served = true;
    }
    return served;
}

void invalidate_record(WindowRecord* record, const QRegion& region, bool erase) {
    const QRegion clipped = region.intersected(client_qrect(record));
    // An area wholly outside the client rectangle changes nothing: its erase request is dropped
    // too.
    if (clipped.isEmpty()) return;
    record->update_region += clipped;
    if (erase) record->erase_pending = true;
    note_paint_state(record);
    // A hidden window keeps its update region but does not wake the pump, since serve_paints would
    // pass it over.
    if (record_visible(record)) wake_pump();
}

// g_needs_paint holds raw pointers, so this must run before the record is freed.
void forget_paints(WindowRecord* record) {
    std::erase(g_needs_paint, record);
    drop_window_surface_dcs(record->hwnd);
}

void resize_backing_image(WindowRecord* record, int32_t width, int32_t height) {
    if (!record->has_backing_image) return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (record->image.width() == width && record->image.height() == height && !record->image.isNull()) return;
    // RGB32 takes four bytes a pixel, which lets the rows be copied as uint32_t values. Whatever
    // the old image does not cover stays white.
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(0xFFFFFFFFu);
    const QImage& old = record->image;
    const int w = std::min(width, old.width());
    const int h = std::min(height, old.height());
    for (int y = 0; y < h; ++y) {
        std::copy_n(reinterpret_cast<const uint32_t*>(old.constScanLine(y)), w,
                    reinterpret_cast<uint32_t*>(next.scanLine(y)));
    }
    record->image = std::move(next);
    // Shrinking cuts off the update region beyond the new edge. Growing adds nothing to it here:
    // the new strip is white until something invalidates or draws it.
    record->update_region &= QRegion(0, 0, width, height);
    note_paint_state(record);
}

void show_pixels(WindowRecord* record, const QRect& area) {
    if (!record->widget || area.isEmpty()) return;
    // The client area may start inside the widget, so client coordinates are shifted by that
    // offset before Qt gets them.
    const Insets off = client_offset_in_widget(*record);
    const QRect shown = area.translated(off.left, off.top);
    if (g_shown_batch_depth == 0) {
        record->widget->update(shown);
        return;
    }
    // The handle is listed when the window's pending region goes from empty to non-empty, which
    // keeps it in the list once per flush.
    if (record->shown_pending.isEmpty()) g_shown_pending.push_back(record->hwnd);
    if (!record->shown_pending.contains(shown)) record->shown_pending += shown;
}

void flush_shown_pixels() {
    if (g_shown_pending.empty()) return;
    std::vector<Hwnd> windows;
    windows.swap(g_shown_pending);
    for (Hwnd h : windows) {
        WindowRecord* r = find_record(h);
        if (!r) continue;
        // Emptying the region as it is taken lets the next show_pixels list the window again; a
        // region left behind would keep it off the list.
        const QRegion shown = std::exchange(r->shown_pending, QRegion());
        if (r->widget && !shown.isEmpty()) r->widget->update(shown);
    }
}

ShownPixelsBatch::ShownPixelsBatch() { ++g_shown_batch_depth; }

ShownPixelsBatch::~ShownPixelsBatch() {
    --g_shown_batch_depth;
    // The flush runs at the end of an inner batch too, so it also shows what the outer batch has
    // collected so far. The outer one then goes on collecting.
    flush_shown_pixels();
}

// The depth is saved and set to 0 before the flush, so drawing from here on reaches the widgets
// directly. The destructor puts the saved depth back for the outer pass.
ShownPixelsBatchesSuspended::ShownPixelsBatchesSuspended() : m_depth(std::exchange(g_shown_batch_depth, 0)) {
    flush_shown_pixels();
}

ShownPixelsBatchesSuspended::~ShownPixelsBatchesSuspended() { g_shown_batch_depth = m_depth; }

// The pointer is to the record's own member: it must not be kept past a call that may destroy the
// window. Resizing replaces the pixels behind it.
QImage* window_backing_image(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    if (!r || !r->has_backing_image) return nullptr;
    return &r->image;
}

void window_pixels_changed(Hwnd hwnd, const QRect& area) {
    WindowRecord* r = find_record(hwnd);
    if (r) show_pixels(r, area);
}

}  // namespace plat::detail

namespace plat {

using detail::find_record;
using detail::WindowRecord;

Hdc begin_paint(Hwnd hwnd, PaintStruct* ps) {
    detail::check_layer_thread();
    WindowRecord* r = find_record(hwnd);
    if (!r || !ps) return 0;
    // The region and erase flag are taken and cleared before the erase message goes out, so what
    // its handler invalidates counts as new work instead of being wiped. begin_paint_seen tells
    // paint_record_now that the area has been dealt with.
    const QRegion region = r->update_region;
    const bool erase = r->erase_pending;
    r->update_region = QRegion();
    r->erase_pending = false;
    r->begin_paint_seen = true;
    detail::note_paint_state(r);
    const Hdc hdc = detail::create_window_surface_dc(hwnd, region, true);
    ps->hdc = hdc;
    ps->paint = detail::to_rect(region.boundingRect());
    ps->erase = erase;
    // The message carries the paint DC, so the DC must exist first. A handler that returns 0 has
    // not erased the background, and ps->erase then stays true to leave that to the caller.
    if (erase) ps->erase = send_message(hwnd, WM_ERASEBKGND, static_cast<WParam>(hdc), 0) == 0;
    return hdc;
}

bool end_paint(Hwnd hwnd, const PaintStruct* ps) {
    if (!ps) return false;
    if (ps->hdc) release_dc(hwnd, ps->hdc);
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    // The bounding rectangle from begin_paint is shown, even where the update region had gaps. An
    // empty one is ignored by show_pixels.
    detail::show_pixels(r, detail::to_qrect(ps->paint));
    return true;
}

bool invalidate_rect(Hwnd hwnd, const Rect* rect, bool erase) {
    if (detail::is_peer_handle(hwnd)) return detail::remote_repaint(hwnd);
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    detail::invalidate_record(r, rect ? QRegion(detail::to_qrect(*rect)) : QRegion(detail::client_qrect(r)), erase);
    return true;
}

bool validate_rect(Hwnd hwnd, const Rect* rect) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    if (rect) {
        r->update_region -= QRegion(detail::to_qrect(*rect));
    } else {
        r->update_region = QRegion();
    }
    // Validating a part leaves the erase request standing for the rest; it goes once no region
    // remains.
    if (r->update_region.isEmpty()) r->erase_pending = false;
    detail::note_paint_state(r);
    return true;
}

bool get_update_rect(Hwnd hwnd, Rect* rect) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    const QRect box = r->update_region.boundingRect();
    // An erase request without a region does not count here: the caller gets a zero rectangle and
    // false.
    if (rect) *rect = box.isEmpty() ? Rect{} : detail::to_rect(box);
    return !box.isEmpty();
}

bool update_window(Hwnd hwnd) {
    detail::check_layer_thread();
    if (detail::is_peer_handle(hwnd)) return detail::remote_repaint(hwnd);
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    if (detail::record_visible(r)) detail::paint_record_now(r);
    // WM_PAINT may have destroyed the window; the result is then false. Otherwise repaint() puts
    // the image on screen before returning, where update() would only schedule it.
    r = find_record(hwnd);
    if (r && r->widget && detail::record_visible(r)) r->widget->repaint();
    return r != nullptr;
}

bool redraw_window(Hwnd hwnd, const Rect* rect, uint32_t flags) {
    if (detail::is_peer_handle(hwnd)) return detail::remote_repaint(hwnd);
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    const QRegion area = rect ? QRegion(detail::to_qrect(*rect)) : QRegion(detail::client_qrect(r));
    // With both flags set, the area is invalidated first and then validated, so it ends up clean.
    auto apply = [&](WindowRecord* w, const QRegion& region) {
        if (flags & RDW_INVALIDATE) detail::invalidate_record(w, region, (flags & RDW_ERASE) != 0);
        if (flags & RDW_VALIDATE) {
            w->update_region -= region;
            if (w->update_region.isEmpty()) w->erase_pending = false;
            detail::note_paint_state(w);
        }
    };
    apply(r, area);
    if (flags & RDW_ALLCHILDREN) {
        detail::walk_descendants(r, [&](WindowRecord* child) {
            // The caller's rectangle is in the parent's coordinates and applies to that window
            // alone; descendants take the flags over their whole client area.
            apply(child, QRegion(detail::client_qrect(child)));
            return true;
        });
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        update_window(hwnd);
        if (flags & RDW_ALLCHILDREN) {
            if (WindowRecord* again = find_record(hwnd)) {
                detail::walk_descendants(again, [](WindowRecord* child) {
                    update_window(child->hwnd);
                    return true;
                });
            }
        }
    }
    return true;
}

bool scroll_window(Hwnd hwnd, int32_t dx, int32_t dy, const Rect* scroll, const Rect* clip) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    const QRect client = detail::client_qrect(r);
    QRect area = scroll ? detail::to_qrect(*scroll).intersected(client) : client;
    if (clip) area = area.intersected(detail::to_qrect(*clip));
    if (r->has_backing_image && !area.isEmpty()) {
        // Pixels that land inside the area, read from where they were.
        const QRect target = area.translated(dx, dy).intersected(area);
        // Source and target usually overlap, so the pixels go through a copy; moving rows in place
        // could overwrite some before they were read.
        const QImage copy = r->image.copy(target.translated(-dx, -dy));
        for (int y = 0; y < copy.height(); ++y) {
            std::copy_n(reinterpret_cast<const uint32_t*>(copy.constScanLine(y)), copy.width(),
                        reinterpret_cast<uint32_t*>(r->image.scanLine(target.top() + y)) + target.left());
        }
        // The update region moves with the pixels.
        const QRegion moved = (r->update_region & area).translated(dx, dy) & area;
        // Parts outside the area stay put. In the example above, pending rows 50 to 59 become rows
        // 30 to 39, and rows 80 to 99, which received no pixels, are invalidated next with an
        // erase.
        r->update_region = (r->update_region - area) + moved;
        detail::invalidate_record(r, QRegion(area) - QRegion(target), true);
        detail::note_paint_state(r);
        detail::show_pixels(r, area);
    }
    // Child windows move along when no scroll rectangle is given, even if there is a clip. Their
    // handles are gathered first because move_window may run handlers that change the child list.
    if (!scroll) {
        std::vector<Hwnd> children;
        for (WindowRecord* child : r->children) children.push_back(child->hwnd);
        for (Hwnd h : children) {
            WindowRecord* child = find_record(h);
            if (!child) continue;
            const Rect cr = child->rect;
            move_window(h, cr.left + dx, cr.top + dy, cr.width(), cr.height(), true);
        }
    }
    return true;
}

}  // namespace plat
