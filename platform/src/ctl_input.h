#pragma once
// Input of the controls that are Qt widgets. Mouse and key events reaching such a widget become
// the control's messages first, as for every other window, so that a takeover or a derived
// class sees them; the control class's default step then hands the original event to the widget.
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include "plat/types.h"

namespace plat::detail {

// Routes the input of `widget` (the control's widget or one of its inner widgets) through the
// control's messages; a focus change Qt makes by itself moves the layer's focus too. The wheel
// reaches the widget directly when it scrolls it, else nothing.
void route_input_through_messages(QWidget* widget, bool wheel_scrolls = false);

// The Qt event being turned into `hwnd`'s current input message, not yet handed on; null
// when the message did not come from one (sent by a program, or already handed on).
QEvent* current_input_event(Hwnd hwnd);
// Hands that event to the widget it was meant for, or to `receiver`.
void deliver_current_input(Hwnd hwnd, QObject* receiver = nullptr);

// Delivers a key event of the layer's own making (a typed character, or a key message that did
// not come from Qt) straight to `receiver`.
void deliver_key(QWidget* receiver, QKeyEvent& event);
void deliver_key(QWidget* receiver, int key, const QString& text);

}  // namespace plat::detail
