// Statics and group boxes: painted by the layer in the colours their parent gives at each
// paint. Both let the mouse through to the window beneath, a static with SS_NOTIFY excepted.
#include <string>
#include "ctl_drawn_control.h"
#include "plat/gdi.h"

namespace plat::detail {
namespace {

// A static whose type, taken from its style at each paint, selects a filled rectangle, a frame, an
// etched line or text. With SS_NOTIFY it also reports clicks to its parent.
class StaticControl : public DrawnControl {
public:
    StaticControl(Hwnd hwnd, QWidget* widget) : DrawnControl(hwnd, widget) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, (style() & SS_NOTIFY) == 0);
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override {
        switch (message) {
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_LBUTTONDOWN:
            // Tested here as well, since the message can be sent to the control directly, without
            // the mouse.
            if (style() & SS_NOTIFY) notify_command(STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (style() & SS_NOTIFY) notify_command(STN_DBLCLK);
            return 0;
        default: return DrawnControl::proc(message, wparam, lparam);
        }
    }

protected:
    void paint(Hdc hdc) override {
        const Rect all = client();
        // Comes before the type is looked at, so every kind starts from the parent's background,
        // and the kinds painted by the program get it too.
        fill_rect(hdc, all, control_colours(hdc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE));
        // The types are values, not separate flags, so they are masked out and compared whole.
        const uint32_t kind = style() & SS_TYPEMASK;
        switch (kind) {
        case SS_BLACKRECT: fill_rect(hdc, all, get_sys_color_brush(COLOR_3DDKSHADOW)); return;
        case SS_GRAYRECT: fill_rect(hdc, all, get_sys_color_brush(COLOR_BTNSHADOW)); return;
        case SS_WHITERECT: fill_rect(hdc, all, get_sys_color_brush(COLOR_BTNHIGHLIGHT)); return;
        case SS_BLACKFRAME: frame_rect(hdc, all, get_sys_color_brush(COLOR_3DDKSHADOW)); return;
        case SS_GRAYFRAME: frame_rect(hdc, all, get_sys_color_brush(COLOR_BTNSHADOW)); return;
        case SS_WHITEFRAME: frame_rect(hdc, all, get_sys_color_brush(COLOR_BTNHIGHLIGHT)); return;
        // An etched line is a rectangle 2 pixels thick along the top edge, or along the left edge
        // for SS_ETCHEDVERT, whatever the control's size.
        case SS_ETCHEDHORZ: draw_etched_rect(hdc, Rect{all.left, all.top, all.right, all.top + 2}); return;
        case SS_ETCHEDVERT: draw_etched_rect(hdc, Rect{all.left, all.top, all.left + 2, all.bottom}); return;
        case SS_ETCHEDFRAME: draw_etched_rect(hdc, all); return;
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP: paint_text(hdc, kind, all); return;
        default: return;  // pictures and owner-drawn statics: the program paints them
        }
    }

private:
    void paint_text(Hdc hdc, uint32_t kind, Rect box) {
        uint32_t format = DT_EXPANDTABS;
        switch (kind) {
        case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
        case SS_SIMPLE: format |= DT_SINGLELINE; break;
        case SS_LEFTNOWORDWRAP: break;
        default: format |= DT_WORDBREAK; break;
        }
        if (style() & SS_NOPREFIX) format |= DT_NOPREFIX;
        // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping chosen above is
        // taken out again.
        if (style() & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        // Set after control_colours has run in paint, so grey wins over the parent's text colour.
        if (!enabled()) set_text_color(hdc, get_sys_color(COLOR_GRAYTEXT));
        const std::string text = get_window_text(hwnd());
        draw_text(hdc, text.c_str(), static_cast<int32_t>(text.size()), box, format);
    }
};

class GroupBoxControl : public DrawnControl {
public:
    GroupBoxControl(Hwnd hwnd, QWidget* widget) : DrawnControl(hwnd, widget) {
        // A group box usually surrounds other controls, so the mouse has to pass through it.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override {
        if (message == WM_GETDLGCODE) return DLGC_STATIC;
        return DrawnControl::proc(message, wparam, lparam);
    }

protected:
    // The etched frame runs through the middle of the caption's line; the caption sits on it
    // at 8 pixels from the left, on the background colour.
    void paint(Hdc hdc) override {
        const Rect all = client();
        const Hbrush background = control_colours(hdc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
        fill_rect(hdc, all, background);
        const std::string text = get_window_text(hwnd());
        TextMetric tm;
        get_text_metrics(hdc, tm);
        // A line height of 16 puts the frame's top edge at 8, level with the middle of the
        // caption. An empty caption leaves the edge there, unbroken.
        const int32_t line = tm.height / 2;
        draw_etched_rect(hdc, Rect{all.left, all.top + line, all.right, all.bottom});
        if (text.empty()) return;
        Rect caption{all.left + 8, all.top, all.right - 8, all.top + tm.height};
        // DT_CALCRECT draws nothing; it shrinks the rectangle to the text's size.
        draw_text(hdc, text.c_str(), -1, caption, DT_SINGLELINE | DT_CALCRECT);
        // Clears a gap in the frame 2 pixels wider than the text on each side. A caption 40 wide
        // in a box starting at 0 spans 8 to 48, clears 6 to 50 and is drawn from 8 again.
        caption.left -= 2;
        caption.right += 2;
        fill_rect(hdc, caption, background);
        if (!enabled()) set_text_color(hdc, get_sys_color(COLOR_GRAYTEXT));
        // Keeps the text from painting its own background over the gap just filled.
        set_bk_mode(hdc, TRANSPARENT);
        caption.left += 2;
        draw_text(hdc, text.c_str(), -1, caption, DT_SINGLELINE);
    }
};

}  // namespace

// The widget has to exist first, because the control's constructor sets its mouse attribute.
Control* make_static_control(WindowRecord& record, QWidget* parent) {
    return new StaticControl(record.hwnd, DrawnControl::make_widget(record, parent));
}

Control* make_group_box_control(WindowRecord& record, QWidget* parent) {
    return new GroupBoxControl(record.hwnd, DrawnControl::make_widget(record, parent));
}

}  // namespace plat::detail
