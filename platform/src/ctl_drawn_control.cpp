// Painting and colours shared by the controls the layer draws itself.
#include "ctl_drawn_control.h"
#include "host_widget.h"
#include "plat/gdi.h"

namespace plat::detail {

// Turns the paint, enable and text messages of a self-drawn control into calls of its paint
// function, and offers the drawing helpers such controls share. WM_PAINT selects the control's
// font and calls the virtual paint, which can ask the parent for colours through control_colours.
// The background is never erased separately, so paint has to fill every pixel of the client area.
DrawnControl::DrawnControl(Hwnd hwnd, QWidget* widget) : Control(hwnd, widget) {}

QWidget* DrawnControl::make_widget(WindowRecord& record, QWidget* parent, Qt::WindowFlags flags) {
    return new HostWidget(record.hwnd, parent, flags);
}

Rect DrawnControl::client() const { return client_rect(hwnd()); }

void DrawnControl::repaint_all() { invalidate_rect(hwnd(), nullptr, true); }

Hbrush DrawnControl::control_colours(Hdc hdc, Uint message, int text_colour, int background_colour) {
    // The system colours are set first, so the parent's handler can replace either of them and
    // what it leaves alone stays valid.
    set_text_color(hdc, get_sys_color(text_colour));
    set_bk_color(hdc, get_sys_color(background_colour));
    const Hwnd to = parent();
    const LResult answer = to ? send_message(to, message, static_cast<WParam>(hdc), static_cast<LParam>(hwnd())) : 0;
    return answer ? static_cast<Hbrush>(answer) : get_sys_color_brush(background_colour);
}

LResult DrawnControl::proc(Uint message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_PAINT: {
        PaintStruct ps;
        const Hdc hdc = begin_paint(hwnd(), &ps);
        if (hdc) {
            const Hgdiobj previous = select_object(hdc, font());
            paint(hdc);
            // The earlier font goes back before end_paint, which is called even when begin_paint
            // gave no context.
            select_object(hdc, previous);
        }
        end_paint(hwnd(), &ps);
        return 0;
    }
    // The paint covers the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: repaint_all(); return 0;
    case WM_SETTEXT: {
        // The base class handles the new text first; the repaint then follows the change.
        const LResult r = Control::proc(message, wparam, lparam);
        repaint_all();
        return r;
    }
    default: return Control::proc(message, wparam, lparam);
    }
}

int32_t font_cell_height(Hfont font) {
    const Hdc dc = get_dc(0);
    const Hgdiobj previous = select_object(dc, font);
    TextMetric tm;
    get_text_metrics(dc, tm);
    select_object(dc, previous);
    release_dc(0, dc);
    return tm.height;
}

void draw_focus_rect(Hdc hdc, const Rect& r) {
    if (r.is_empty()) return;
    auto invert = [&](int32_t x, int32_t y) { pat_blt(hdc, x, y, 1, 1, DSTINVERT); };
    for (int32_t x = r.left; x < r.right; x += 2) {
        invert(x, r.top);
        // A rectangle one pixel high has the same top and bottom row; inverting it twice would
        // erase the dots. The right column is guarded in the same way.
        if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
    }
    for (int32_t y = r.top + 2; y < r.bottom - 1; y += 2) {
        invert(r.left, y);
        if (r.right - 1 > r.left) invert(r.right - 1, y);
    }
}

void draw_etched_rect(Hdc hdc, const Rect& r) {
    const Hbrush shadow = get_sys_color_brush(COLOR_BTNSHADOW);
    const Hbrush light = get_sys_color_brush(COLOR_BTNHIGHLIGHT);
    frame_rect(hdc, Rect{r.left + 1, r.top + 1, r.right, r.bottom}, light);
    // The shadow comes last and wins where the frames cross: in a 10 by 10 rectangle at 0,0 that
    // is at (8,1) and (1,8).
    frame_rect(hdc, Rect{r.left, r.top, r.right - 1, r.bottom - 1}, shadow);
}

}  // namespace plat::detail
