// Showing, enabling, moving and sizing windows.
#include <QWidget>
#include "chan_remote.h"
#include "message_pump.h"
#include "paint_service.h"
#include "plat/window.h"
#include "window_geometry.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Changes where windows stand, how big they are and whether they are shown or enabled, keeping the
// record, the backing image and the Qt widget in step. Moves, maximising, restoring and geometry
// reported by the window manager all meet in place(), which updates the record first and sends
// WM_MOVE and WM_SIZE last. A message handler may destroy the window, so code that goes on after
// sending looks the handle up again instead of keeping its record pointer. Peer handles are passed
// on to the remote side by show_window and is_window_enabled.
QRegion client_region(const Size& s) { return QRegion(0, 0, s.cx, s.cy); }

// Moves and sizes the window to `next` (outer rectangle), with WM_MOVE / WM_SIZE and the
// invalidation a resize brings.
void place(Hwnd hwnd, const Rect& next, bool repaint, uint32_t size_kind = SIZE_RESTORED) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return;
    const Size old_client = client_size(*r);
    const Rect old = r->rect;
    // The client size is taken before and after this assignment, and the difference decides
    // whether anything is repainted and WM_SIZE is sent.
    r->rect = next;
    const Size new_client = client_size(*r);
    resize_backing_image(r, new_client.cx, new_client.cy);
    apply_widget_geometry(*r);
    const bool moved = old.left != next.left || old.top != next.top;
    const bool sized = old_client != new_client;
    if (sized && repaint) {
        // A client area growing from 100x50 to 120x50 is invalidated whole under CS_HREDRAW,
        // otherwise only in the new strip from x = 100 on. Without either class style a shrinking
        // window gets an empty region here.
        const bool whole = ((r->class_style & CS_HREDRAW) && old_client.cx != new_client.cx) ||
                           ((r->class_style & CS_VREDRAW) && old_client.cy != new_client.cy);
        invalidate_record(r, whole ? client_region(new_client) : client_region(new_client) - client_region(old_client),
                          true);
    }
    if (moved) {
        // WM_MOVE carries the corner of the client area, not of the outer rectangle: left 10 with
        // a left inset of 4 is sent as 14.
        const Insets in = nonclient_insets(*r);
        send_message(hwnd, WM_MOVE, 0, make_lparam(next.left + in.left, next.top + in.top));
    }
    // The WM_MOVE handler may have destroyed the window, so only the handle and the sizes held by
    // value are used from here.
    if (sized && find_record(hwnd)) send_message(hwnd, WM_SIZE, size_kind, make_lparam(new_client.cx, new_client.cy));
}

}  // namespace

// A maximised top-level window covers the desktop with its client area and side frames; the
// window manager may then fit it to the space it allows.
void maximize(WindowRecord* r) {
    // Maximising twice would overwrite restore_rect with the maximised rectangle and lose the way
    // back.
    if (r->parent || r->maximized) return;
    const Hwnd hwnd = r->hwnd;
    const Size desk = desktop_size();
    const Insets wm = manager_insets(*r);
    r->restore_rect = r->rect;
    r->maximized = true;
    // With side insets of 4 on a desktop 1000 wide the rectangle runs from -4 to 1004. Its top is
    // -4 as well, whatever wm.top is.
    place(hwnd, Rect{-wm.left, -wm.left, desk.cx + wm.right, desk.cy + wm.bottom}, true, SIZE_MAXIMIZED);
}

// The window manager learns of the maximised state, unless a test fixed the desktop.
void show_top_level(QWidget* w, bool maximized) {
    if (maximized && !desktop_size_fixed()) {
        w->showMaximized();
    } else if (w->isMaximized()) {
        // A plain show() would leave the widget in its maximised state.
        w->showNormal();
    } else {
        w->show();
    }
}

void restore(WindowRecord* r) {
    if (!r->maximized) return;
    // Cleared before place(), so that WM_MOVE and WM_SIZE handlers already find the window
    // restored.
    r->maximized = false;
    place(r->hwnd, r->restore_rect, true);
}

void adopt_manager_geometry(QWidget* widget) {
    WindowRecord* r = record_from_widget(widget);
    // record_from_widget climbs to parent widgets, so an inner widget can yield its container's
    // record; only the window's own widget may set the rectangle.
    if (!r || r->parent || r->widget != widget || r->destroying) return;
    const Insets wm = manager_insets(*r);
    // QWidget::geometry() leaves out the manager's frame, so the insets are added back: a widget
    // at x = 100 with a left inset of 4 gives an outer left of 96. Width and height are used
    // because QRect::right() is one less than left plus width.
    const QRect g = widget->geometry();
    const Rect outer{g.left() - wm.left, g.top() - wm.top, g.left() + g.width() + wm.right,
                     g.top() + g.height() + wm.bottom};
    // Geometry that place() has just applied comes back equal and stops here, without a second
    // round of messages.
    if (outer == r->rect) return;
    place(r->hwnd, outer, true, r->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

void keep_on_top(WindowRecord& r, bool on) {
    if (r.parent) return;
    r.ex_style = on ? (r.ex_style | WS_EX_TOPMOST) : (r.ex_style & ~WS_EX_TOPMOST);
    QWidget* w = r.widget;
    // The style bit is recorded even without a widget. A hint that already matches is left alone,
    // which avoids hiding and showing the window for nothing.
    if (!w || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    // Qt hides a window whose flags change: a shown one shows again.
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) w->show();
}

void apply_frame_change(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return;
    const Size c = client_size(*r);
    // The style has already changed by now, so the old client size can't be computed; the backing
    // image still has it.
    const bool sized = r->image.width() != c.cx || r->image.height() != c.cy;
    resize_backing_image(r, c.cx, c.cy);
    apply_widget_geometry(*r);
    // Child rectangles are in client coordinates: when the frame gets thicker or thinner the child
    // widgets shift although their records stay the same.
    for (WindowRecord* child : r->children) apply_widget_geometry(*child);
    if (r->widget) r->widget->update();
    if (sized) {
        invalidate_record(r, client_region(c), true);
        send_message(hwnd, WM_SIZE, SIZE_RESTORED, make_lparam(c.cx, c.cy));
    }
}

}  // namespace plat::detail

namespace plat {

using detail::find_record;
using detail::WindowRecord;

bool show_window(Hwnd hwnd, int command) {
    if (detail::is_peer_handle(hwnd)) return detail::remote_show(hwnd, command);
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    const bool was_visible = (r->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    if (command == SW_SHOWMAXIMIZED) detail::maximize(r);
    if (command == SW_RESTORE || command == SW_SHOWNORMAL) detail::restore(r);
    // Maximising and restoring send messages, so the window may be gone.
    r = find_record(hwnd);
    if (!r) return was_visible;
    // No change of visibility means no WM_SHOWWINDOW, but a shown top-level window may still have
    // to take on its maximised or normal state in Qt.
    if (show == was_visible) {
        if (r->widget && !r->parent && show) detail::show_top_level(r->widget, r->maximized);
        return was_visible;
    }
    send_message(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    r = find_record(hwnd);
    if (!r) return was_visible;
    QWidget* w = r->widget;
    if (show) {
        // Set before the walk below, since record_visible(child) also tests this window's bit.
        r->style |= WS_VISIBLE;
        if (w) {
            const bool no_activate = command == SW_SHOWNA || command == SW_SHOWNOACTIVATE ||
                                     command == SW_SHOWMINNOACTIVE;
            w->setAttribute(Qt::WA_ShowWithoutActivating, no_activate);
            if (r->parent) {
                w->show();
            } else {
                detail::show_top_level(w, r->maximized);
            }
        }
        // What was hidden is painted afresh.
        auto invalidate_all = [](WindowRecord* w) {
            const Size s = detail::client_size(*w);
            detail::invalidate_record(w, QRegion(0, 0, s.cx, s.cy), true);
        };
        invalidate_all(r);
        detail::walk_descendants(r, [&](WindowRecord* child) {
            if (detail::record_visible(child)) invalidate_all(child);
            return true;
        });
    } else {
        r->style &= ~WS_VISIBLE;
        if (w) w->hide();
    }
    return was_visible;
}

bool is_window_visible(Hwnd hwnd) { return detail::record_visible(find_record(hwnd)); }

bool enable_window(Hwnd hwnd, bool enable) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    const bool was_disabled = (r->style & WS_DISABLED) != 0;
    // Already in the requested state, for instance enable true and was_disabled false: no
    // WM_ENABLE is sent.
    if (was_disabled == !enable) return was_disabled;
    if (enable) {
        r->style &= ~WS_DISABLED;
    } else {
        r->style |= WS_DISABLED;
    }
    send_message(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return was_disabled;
}

bool is_window_enabled(Hwnd hwnd) {
    if (detail::is_peer_handle(hwnd)) return detail::remote_enabled(hwnd);
    WindowRecord* r = find_record(hwnd);
    // Looks at the window's own bit only; a disabled ancestor is not considered, unlike in
    // record_enabled.
    return r && !(r->style & WS_DISABLED);
}

bool get_window_rect(Hwnd hwnd, Rect* rect) {
    WindowRecord* r = find_record(hwnd);
    if (!r || !rect) return false;
    *rect = r->rect;
    // A child's rectangle is relative to its parent's client area: left 10 in a parent whose
    // client origin is x = 100 becomes 110.
    if (r->parent) {
        const Point o = detail::client_origin_on_desktop(*r->parent);
        rect->left += o.x;
        rect->right += o.x;
        rect->top += o.y;
        rect->bottom += o.y;
    }
    return true;
}

bool get_client_rect(Hwnd hwnd, Rect* rect) {
    WindowRecord* r = find_record(hwnd);
    if (!r || !rect) return false;
    const Size s = detail::client_size(*r);
    *rect = Rect{0, 0, s.cx, s.cy};
    return true;
}

Rect window_rect(Hwnd hwnd) {
    Rect r;
    get_window_rect(hwnd, &r);
    return r;
}

Rect client_rect(Hwnd hwnd) {
    Rect r;
    get_client_rect(hwnd, &r);
    return r;
}

bool move_window(Hwnd hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
    if (!find_record(hwnd)) return false;
    detail::place(hwnd, Rect{x, y, x + width, y + height}, repaint);
    return true;
}

bool set_window_pos(Hwnd hwnd, Hwnd insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint32_t flags) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return false;
    Rect next = r->rect;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom come first because width() and height() still need the old left and
        // top. Moving 10..110 to x = 50 gives 50..150; setting left first would shrink the width
        // to 60.
        next.right = x + next.width();
        next.bottom = y + next.height();
        next.left = x;
        next.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        next.right = next.left + width;
        next.bottom = next.top + height;
    }
    if (next != r->rect) detail::place(hwnd, next, !(flags & SWP_NOREDRAW));
    if (flags & SWP_FRAMECHANGED) detail::apply_frame_change(hwnd);
    r = find_record(hwnd);
    if (!r) return false;
    if (!(flags & SWP_NOZORDER) && r->widget) {
        if (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST) {
            detail::keep_on_top(*r, insert_after == HWND_TOPMOST);
            r = find_record(hwnd);
            if (!r || !r->widget) return false;
        }
        if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST) {
            r->widget->raise();
        } else if (insert_after == HWND_BOTTOM) {
            r->widget->lower();
        } else if (WindowRecord* after = find_record(insert_after); after && after->widget) {
            // Qt restacks only widgets with the same parent this way.
            r->widget->stackUnder(after->widget);
        }
    }
    // Showing comes after placing, so the window appears at its new position. If both flags are
    // given, hiding runs last and wins.
    if (flags & SWP_SHOWWINDOW) show_window(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) show_window(hwnd, SW_HIDE);
    return true;
}

}  // namespace plat
