#pragma once
// A standard control that is a Qt widget: its input arrives as messages first (ctl_input.h);
// the default step hands the events on, gives the focus on a click and keeps the widget's
// enabled state and font in step with the window's.
#include <QKeyEvent>
#include "ctl_control.h"

namespace plat::detail {

class QtControl : public Control {
public:
    QtControl(Hwnd hwnd, QWidget* widget);
    LResult proc(Uint message, WParam wparam, LParam lparam) override;

protected:
    // Where a typed character (WM_CHAR) goes.
    virtual QWidget* key_receiver() const { return widget(); }
    // Where a key goes.
    virtual QWidget* key_target(const QKeyEvent&) const { return key_receiver(); }
    // Whether a key the control's messages passed on reaches the widget.
    virtual bool passes_key(const QKeyEvent& key) const;
    // A character reaching the default step.
    virtual void on_char(uint8_t) {}
    virtual void on_focus(bool) {}
    // A click gives the control the focus, and it holds the mouse until the button is up.
    virtual bool takes_focus_on_click() const { return true; }
    virtual bool captures_on_click() const { return false; }
    void font_changed(bool redraw) override;

private:
    LResult mouse_button(Uint message);
    void key_message(Uint message, uint32_t vk);
};

// The window shows a Qt widget, not a backing image.
void use_qt_widget(WindowRecord& record);

// Keys that move the caret or the selection, and nothing else.
bool is_navigation_key(int qt_key);

}  // namespace plat::detail
