#pragma once
// Qt input reaching a widget of the layer, turned into messages for the window that should
// get it (the window under the pointer or the capture; the focus window for keys).
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace plat::detail {

// `widget` is the widget Qt delivered the event to.
void handle_mouse_event(QWidget* widget, QMouseEvent* event);
// The pointer left a top-level widget: the window it was over hears WM_MOUSELEAVE.
void handle_pointer_left(QWidget* widget);
void handle_wheel_event(QWidget* widget, QWheelEvent* event);
void handle_key_event(QWidget* widget, QKeyEvent* event);
// The window manager's close box: WM_CLOSE unless input to the window is blocked.
void handle_close_request(QWidget* widget);
// Activation of a top-level window gives the focus back to the child that had it.
void handle_activation(QWidget* widget, bool active);

}  // namespace plat::detail
