// Default handling for plain windows.
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat::detail {
LResult default_text_message(WindowRecord* r, Uint message, WParam wparam, LParam lparam);
}

namespace plat {

LResult def_window_proc(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r) return 0;
    switch (message) {
    case WM_PAINT: {
        PaintStruct ps;
        begin_paint(hwnd, &ps);
        end_paint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Without a brush the pixels stay as they are, and the paint is told so.
        if (!r->background) return 0;
        const Size s = detail::client_size(*r);
        const Rect all{0, 0, s.cx, s.cy};
        const Hdc hdc = static_cast<Hdc>(wparam);
        if (hdc) fill_rect(hdc, all, r->background);
        return 1;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return detail::default_text_message(r, message, wparam, lparam);
    case WM_CLOSE: destroy_window(hwnd); return 0;
    case WM_SETCURSOR: {
        // The parent may set one first; else the class cursor, if the window has one.
        if (r->parent && send_message(r->parent->hwnd, WM_SETCURSOR, wparam, lparam)) return 1;
        r = detail::find_record(hwnd);
        if (r && r->cursor && loword(static_cast<uintptr_t>(lparam)) == 1 /* client area */) {
            set_cursor(r->cursor);
            return 1;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        // A window that does not scroll with the wheel hands it to the one it lies in.
        return r->parent ? send_message(r->parent->hwnd, message, wparam, lparam) : 0;
    default: return 0;
    }
}

}  // namespace plat
