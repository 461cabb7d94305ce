#pragma once
// A standard control the layer paints itself, with the drawing calls, into the window's backing
// image (statics, group boxes, list boxes, list views, tree views, tooltips). Its input comes
// as messages like any window of the layer's own.
#include "ctl_control.h"

namespace plat::detail {

class DrawnControl : public Control {
public:
    DrawnControl(Hwnd hwnd, QWidget* widget);
    LResult proc(Uint message, WParam wparam, LParam lparam) override;

    // The widget of a drawn child control (or of a top-level one with `flags`).
    static QWidget* make_widget(WindowRecord& record, QWidget* parent, Qt::WindowFlags flags = Qt::Widget);

protected:
    // Paints the whole client area; the context has the control's font selected.
    virtual void paint(Hdc hdc) = 0;
    // Asks the parent for the colours (WM_CTLCOLORSTATIC and the like): the text colours land
    // on `hdc`, the brush is answered; without an answer the system colours given here.
    Hbrush control_colours(Hdc hdc, Uint message, int text_colour, int background_colour);
    Rect client() const;
    void repaint_all();
};

// A font's cell height (ascent + descent) on the screen.
int32_t font_cell_height(Hfont font);

// A one-pixel dotted frame drawn by inverting every other pixel (twice removes it).
void draw_focus_rect(Hdc hdc, const Rect& rect);
// A two-pixel etched line pair or frame in the system shadow and highlight colours.
void draw_etched_rect(Hdc hdc, const Rect& rect);

}  // namespace plat::detail
