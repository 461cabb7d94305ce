// The default step shared by the controls that are Qt widgets.
#include "ctl_qt_control.h"
#include "ctl_input.h"
#include "key_map.h"
#include "plat/input.h"

namespace plat::detail {

QtControl::QtControl(Hwnd hwnd, QWidget* widget) : Control(hwnd, widget) {
    widget->setFocusPolicy(Qt::ClickFocus);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->setEnabled(enabled());
    apply_standard_look(widget, font());
}

bool QtControl::passes_key(const QKeyEvent& key) const { return key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab; }

void use_qt_widget(WindowRecord& record) {
    record.has_backing_image = false;
    record.image = QImage();
}

bool is_navigation_key(int k) {
    switch (k) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

void QtControl::font_changed(bool) { apply_standard_look(widget(), font()); }

LResult QtControl::mouse_button(Uint message) {
    const Hwnd self = hwnd();
    const bool down = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    if (down) {
        if (takes_focus_on_click() && get_focus() != self) set_focus(self);
        if (!alive()) return 0;
        if (captures_on_click()) set_capture(self);
    } else if (message == WM_LBUTTONUP && get_capture() == self) {
        // Before the widget acts on the release: what the click starts (a dialog) gets the mouse.
        release_capture();
    }
    if (alive()) deliver_current_input(self);
    return 0;
}

// A key that came from Qt is handed on as it came; one sent or posted by a program, or typed
// while Qt's focus was elsewhere (an inactive window), is made into a Qt key of its own.
void QtControl::key_message(Uint message, uint32_t vk) {
    QEvent* e = current_input_event(hwnd());
    if (e && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (passes_key(*key)) deliver_current_input(hwnd(), key_target(*key));
        return;
    }
    bool keypad = false;
    const int key = qt_key_from_virtual_key(vk, &keypad);
    if (key == Qt::Key_unknown) return;
    Qt::KeyboardModifiers modifiers;
    if (get_key_state(VK_SHIFT) < 0) modifiers |= Qt::ShiftModifier;
    if (get_key_state(VK_CONTROL) < 0) modifiers |= Qt::ControlModifier;
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) modifiers |= Qt::AltModifier;
    if (keypad) modifiers |= Qt::KeypadModifier;
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    QKeyEvent made(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers);
    if (passes_key(made)) deliver_key(key_target(made), made);
}

LResult QtControl::proc(Uint message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_PAINT: {
        // The widget paints itself; the request is answered so that it does not come back.
        PaintStruct ps;
        begin_paint(hwnd(), &ps);
        end_paint(hwnd(), &ps);
        widget()->update();
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: widget()->setEnabled(wparam != 0); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return mouse_button(message);
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: deliver_current_input(hwnd()); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: key_message(message, static_cast<uint32_t>(wparam)); return 0;
    case WM_CHAR: on_char(static_cast<uint8_t>(wparam & 0xFF)); return 0;
    case WM_SETFOCUS: on_focus(true); return 0;
    case WM_KILLFOCUS: on_focus(false); return 0;
    default: return Control::proc(message, wparam, lparam);
    }
}

}  // namespace plat::detail
