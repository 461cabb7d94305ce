// Keyboard focus and mouse capture.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include "chan_remote.h"
#include "host_widget.h"
#include "input_events.h"
#include "input_state.h"
#include "layer_check.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

Hwnd g_focus = 0;
Hwnd g_capture = 0;

bool within(WindowRecord* r, WindowRecord* root) {
    for (; r; r = r->parent) {
        if (r == root) return true;
    }
    return false;
}

// Our own windows never hold Qt's focus, so that keys reach the window through its top-level
// widget; a control's widget takes Qt's focus itself.
void give_qt_focus(WindowRecord* r) {
    QWidget* w = r ? r->widget.data() : nullptr;
    if (!w) return;
    // The focus lives in the active window: focusing a window of another one activates it.
    QWidget* top = w->window();
    if (top->isVisible() && QApplication::activeWindow() != top) top->activateWindow();
    if (w->focusPolicy() != Qt::NoFocus) {
        w->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* f = QApplication::focusWidget(); f && f->window() == w->window()) {
        f->clearFocus();
    }
}

}  // namespace

void forget_input_state(WindowRecord* r) {
    if (WindowRecord* c = find_record(g_capture); c && within(c, r)) release_capture();
    if (WindowRecord* f = find_record(g_focus); f && within(f, r)) {
        const Hwnd old = g_focus;
        g_focus = 0;
        send_message(old, WM_KILLFOCUS, 0, 0);
    }
    if (WindowRecord* top = top_level_of(r); top && top != r) {
        if (WindowRecord* remembered = find_record(top->last_focus); remembered && within(remembered, r)) {
            top->last_focus = 0;
        }
    }
}

void handle_activation(QWidget* widget, bool active) {
    WindowRecord* r = record_from_widget(widget);
    if (!r || r->parent) return;
    send_message(r->hwnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
    if (!active) return;
    r = record_from_widget(widget);
    if (!r) return;
    // Activated while a modal window holds the input (its title bar clicked, say): the modal
    // window comes forward again once this activation is through.
    if (input_blocked_for(r)) QTimer::singleShot(0, [] { bring_modal_window_forward(); });
    WindowRecord* focus = find_record(g_focus);
    if (focus && top_level_of(focus) == r) return;
    if (find_record(r->last_focus)) set_focus(r->last_focus);
}

}  // namespace plat::detail

namespace plat {

using detail::find_record;
using detail::WindowRecord;

Hwnd set_focus(Hwnd hwnd) {
    detail::check_layer_thread();
    WindowRecord* next = hwnd ? find_record(hwnd) : nullptr;
    if (hwnd && !next) return 0;
    const Hwnd old = find_record(detail::g_focus) ? detail::g_focus : 0;
    const Hwnd target = next ? next->hwnd : 0;
    if (target == old) return old;
    detail::g_focus = target;
    if (old) send_message(old, WM_KILLFOCUS, target, 0);
    // The kill-focus handler may have moved the focus or destroyed the new window.
    next = find_record(target);
    if (!next || detail::g_focus != target) return old;
    detail::remember_focus(detail::top_level_of(next), target);
    detail::give_qt_focus(next);
    send_message(target, WM_SETFOCUS, old, 0);
    return old;
}

Hwnd get_focus() { return find_record(detail::g_focus) ? detail::g_focus : 0; }

Hwnd set_capture(Hwnd hwnd) {
    detail::check_layer_thread();
    WindowRecord* r = find_record(hwnd);
    const Hwnd old = get_capture();
    if (!r) return old;
    if (r->hwnd == old) return old;
    if (WindowRecord* o = find_record(old); o && o->widget) o->widget->releaseMouse();
    detail::g_capture = r->hwnd;
    if (old) send_message(old, WM_CAPTURECHANGED, 0, static_cast<LParam>(r->hwnd));
    r = find_record(detail::g_capture);
    if (r && r->widget && r->widget->isVisible()) r->widget->grabMouse();
    return old;
}

bool release_capture() {
    const Hwnd old = get_capture();
    detail::g_capture = 0;
    if (!old) return true;
    if (WindowRecord* o = find_record(old); o && o->widget) o->widget->releaseMouse();
    send_message(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

Hwnd get_capture() { return find_record(detail::g_capture) ? detail::g_capture : 0; }

Hwnd set_active_window(Hwnd hwnd) {
    detail::check_layer_thread();
    if (detail::is_peer_handle(hwnd)) return detail::remote_activate(hwnd);
    WindowRecord* top = detail::top_level_of(find_record(hwnd));
    if (!top) return 0;
    WindowRecord* active = detail::record_from_widget(QApplication::activeWindow());
    const Hwnd previous = active ? detail::top_level_of(active)->hwnd : 0;
    if (QWidget* w = top->widget) {
        w->raise();
        w->activateWindow();
    }
    return previous;
}

}  // namespace plat
