// Mouse events become messages for the topmost visible window under the pointer, or for
// the window holding the capture. Qt's implicit grab during a press is undone: moves and
// the release go to the window under the pointer unless a capture is set.
#include <QApplication>
#include "host_widget.h"
#include "input_events.h"
#include "input_state.h"
#include "message_dispatch.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// The last press, so that a double click on another window counts as a press there.
Hwnd g_last_press_window = 0;
Qt::MouseButton g_last_press_button = Qt::NoButton;
// The window the pointer was last seen over, told when the pointer goes elsewhere.
Hwnd g_pointer_window = 0;

void note_pointer_window(Hwnd hwnd) {
    if (hwnd == g_pointer_window) return;
    const Hwnd left = g_pointer_window;
    g_pointer_window = hwnd;
    if (left && find_record(left)) send_message(left, WM_MOUSELEAVE, 0, 0);
}

WindowRecord* window_at(const QPoint& global) {
    QWidget* top = QApplication::topLevelAt(global);
    if (!top) return nullptr;
    QWidget* w = top->childAt(top->mapFromGlobal(global));
    return record_from_widget(w ? w : top);
}

Uint button_message(QEvent::Type type, Qt::MouseButton button, bool double_click) {
    int base = 0;
    switch (button) {
    case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
    case Qt::RightButton: base = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
    default: return 0;
    }
    if (type == QEvent::MouseButtonRelease) return static_cast<Uint>(base + 1);
    return static_cast<Uint>(double_click ? base + 2 : base);
}

WParam key_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WParam f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) f |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

// Client coordinates of a desktop point in the window.
QPoint client_point(const WindowRecord& r, const QPoint& global) {
    const Insets off = client_offset_in_widget(r);
    return r.widget->mapFromGlobal(global) - QPoint(off.left, off.top);
}

bool in_client_area(const WindowRecord& r, const QPoint& client) {
    const Size s = client_size(r);
    return client.x() >= 0 && client.y() >= 0 && client.x() < s.cx && client.y() < s.cy;
}

}  // namespace

void handle_mouse_event(QWidget* widget, QMouseEvent* e) {
    e->accept();
    const QPoint global = e->globalPosition().toPoint();
    note_pointer(global);
    note_modifiers(e->modifiers(), e->buttons());
    const QEvent::Type type = e->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;

    const Hwnd capture = get_capture();
    WindowRecord* target = capture ? find_record(capture) : (press ? record_from_widget(widget) : window_at(global));
    if (!target || !target->widget) return;
    if (!record_enabled(target) || input_blocked_for(target)) {
        // A click on a window a modal one keeps from input shows the modal one.
        if (press) bring_modal_window_forward();
        return;
    }
    const QPoint at = client_point(*target, global);
    if (!capture && !in_client_area(*target, at)) return;

    Uint message = WM_MOUSEMOVE;
    if (type != QEvent::MouseMove) {
        bool double_click = false;
        if (type == QEvent::MouseButtonDblClick) {
            double_click = (target->class_style & CS_DBLCLKS) && g_last_press_window == target->hwnd &&
                           g_last_press_button == e->button();
        }
        message = button_message(type, e->button(), double_click);
        if (!message) return;
        if (press) {
            g_last_press_window = target->hwnd;
            g_last_press_button = e->button();
        }
    }

    want_idle();
    serve_posted_before_input();
    const Hwnd hwnd = target->hwnd;
    if (!find_record(hwnd)) return;
    set_cursor_widget(find_record(hwnd)->widget->window());
    if (!capture && message == WM_MOUSEMOVE) {
        note_pointer_window(hwnd);
        if (!find_record(hwnd)) return;
    }
    if (!capture) {
        // The window (or its parent) sets the cursor first, as the pointer is over it.
        send_message(hwnd, WM_SETCURSOR, hwnd, make_lparam(1, static_cast<int>(message)));
        if (!find_record(hwnd)) return;
    }
    send_message(hwnd, message, key_flags(e->buttons(), e->modifiers()), make_lparam(at.x(), at.y()));
    note_message_served();
}

void handle_pointer_left(QWidget* widget) {
    if (get_capture()) return;
    // Only a window of the widget that was left; the pointer may already be over another one.
    const Hwnd over = g_pointer_window;
    WindowRecord* o = over ? find_record(over) : nullptr;
    if (o && o->widget && (o->widget == widget || o->widget->window() == widget)) note_pointer_window(0);
}

void handle_wheel_event(QWidget* widget, QWheelEvent* e) {
    e->accept();
    const QPoint global = e->globalPosition().toPoint();
    note_pointer(global);
    // The window under the pointer turns, as in the desktop's other programs; windows that do
    // not scroll hand it on to the ones they lie in.
    WindowRecord* target = window_at(global);
    if (!target) target = record_from_widget(widget);
    if (!target || !record_enabled(target) || input_blocked_for(target)) return;
    want_idle();
    serve_posted_before_input();
    const Hwnd hwnd = target->hwnd;
    const int delta = e->angleDelta().y();
    if (delta == 0 || !find_record(hwnd)) return;
    const WParam w = key_flags(e->buttons(), e->modifiers()) | (static_cast<WParam>(static_cast<uint16_t>(delta)) << 16);
    send_message(hwnd, WM_MOUSEWHEEL, w, make_lparam(global.x(), global.y()));
    note_message_served();
}

void handle_close_request(QWidget* widget) {
    WindowRecord* r = record_from_widget(widget);
    if (!r || !record_enabled(r) || input_blocked_for(r)) return;
    want_idle();
    send_message(r->hwnd, WM_CLOSE, 0, 0);
    note_message_served();
}

}  // namespace plat::detail
