#pragma once
// A standard control's state and behaviour. The object hangs off the control's widget, so it
// lives exactly as long as the window, whatever C++ object the program attaches to it; the
// window class's procedure hands it every message that reaches the default step.
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string_view>
#include "plat/controls.h"
#include "window_record.h"

namespace plat::detail {

class Control : public QObject {
public:
    Control(Hwnd hwnd, QWidget* widget);

    Hwnd hwnd() const { return m_hwnd; }
    QWidget* widget() const { return m_widget; }
    // The window is still alive.
    bool alive() const;

    // The class's handling of a message; what it does not know goes to def_window_proc.
    virtual LResult proc(Uint message, WParam wparam, LParam lparam);

protected:
    uint32_t style() const;
    uint32_t control_id() const;
    // The control itself is enabled (its ancestors are not asked).
    bool enabled() const;
    Hwnd parent() const;
    // WM_COMMAND (id, code) with the control's handle, to the parent.
    void notify_command(uint16_t code);
    // WM_NOTIFY to the parent; fills the header. Answers the parent's result.
    LResult notify(NmHdr& header, uint32_t code);
    // The font of WM_SETFONT, else the controls' default (the sans face at 8 points).
    Hfont font() const;
    virtual void font_changed(bool redraw);

private:
    Hwnd m_hwnd;
    QWidget* m_widget;
    Hfont m_font = 0;
};

// The control behind a live window, or null.
Control* find_control(Hwnd hwnd);

// The procedure of every standard control class.
LResult control_class_proc(Hwnd hwnd, Uint message, WParam wparam, LParam lparam);

// A standard control class: `make` builds the control and its widget for a new window
// (`parent` is the parent's or owner's widget). `drawn` controls are painted by the layer into
// a backing image; the others are Qt widgets.
struct ControlClassSpec {
    const char* name;
    uint32_t class_style;
    std::function<Control*(WindowRecord& record, QWidget* parent)> make;
    std::function<Wnd*()> make_object;
};
void register_control_class(ControlClassSpec desc);

// Standard look whatever the desktop's style: the fixed system colours and the default font.
void apply_standard_look(QWidget* widget, Hfont font);

// Copies at most size - 1 bytes of `text` and a terminator; answers the bytes copied (0 and
// nothing written without a buffer).
int32_t copy_to_buffer(std::string_view text, char* buffer, int32_t size);

// Runs the handling of a Qt signal of a control's widget: the widgets are deleted later if a
// handler destroys windows meanwhile.
void run_widget_handler(const std::function<void()>& handler);

}  // namespace plat::detail
