// Windows draw into images of their own and the layer keeps no picture of the whole screen:
// a capture copies each window's client area, its children laid in, into place. Frames drawn
// by the desktop are not in those images, so a whole-window capture shows black there.
#include "controls/screen_capture.h"

#include <algorithm>
#include <vector>

#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace {

// A black colour bitmap with a memory context to copy into.
class Target {
public:
    Target(int32_t width, int32_t height)
        : dc_(plat::create_compatible_dc(0)), bitmap_(plat::create_bitmap(width, height, 1, 32, nullptr)) {
        previous_ = plat::select_object(dc_, bitmap_);
        plat::pat_blt(dc_, 0, 0, width, height, plat::BLACKNESS);
    }
    ~Target() {
        plat::select_object(dc_, previous_);
        plat::delete_dc(dc_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Copies the window's client area as shown so that its top-left lands at (x, y).
    void copy_client(plat::Hwnd window, int32_t x, int32_t y) {
        const plat::Hbitmap shown = plat::capture_client_bitmap(window);
        if (!shown) return;
        const plat::Hdc source = plat::create_compatible_dc(0);
        const plat::Hgdiobj previous = plat::select_object(source, shown);
        plat::bit_blt(dc_, x, y, bitmap_width(shown), bitmap_height(shown), source, 0, 0, plat::SRCCOPY);
        plat::select_object(source, previous);
        plat::delete_dc(source);
        plat::delete_object(shown);
    }
    plat::Hbitmap bitmap() const { return bitmap_; }

private:
    plat::Hdc dc_;
    plat::Hbitmap bitmap_;
    plat::Hgdiobj previous_ = 0;
};

plat::Point client_origin_on_screen(plat::Hwnd window) {
    plat::Point origin;
    plat::client_to_screen(window, &origin);
    return origin;
}

}  // namespace

plat::Hbitmap window_to_bitmap(plat::Hwnd window, int32_t kind) {
    if (!plat::is_window(window) || (kind != CAPTURE_WHOLE_WINDOW && kind != CAPTURE_CLIENT_AREA)) return 0;
    const plat::Rect area = kind == CAPTURE_CLIENT_AREA ? plat::client_rect(window) : plat::window_rect(window);
    if (area.is_empty()) return 0;
    Target target(area.width(), area.height());
    if (kind == CAPTURE_CLIENT_AREA) {
        target.copy_client(window, 0, 0);
    } else {
        const plat::Point origin = client_origin_on_screen(window);
        target.copy_client(window, origin.x - area.left, origin.y - area.top);
    }
    return target.bitmap();
}

Dib window_to_dib(plat::Hwnd window, int32_t kind) {
    const plat::Hbitmap bitmap = window_to_bitmap(window, kind);
    if (!bitmap) return Dib{};
    Dib dib = bitmap_to_dib(bitmap, 0);
    plat::delete_object(bitmap);
    return dib;
}

plat::Hbitmap screen_to_bitmap(const plat::Rect& rect) {
    if (rect.is_empty()) return 0;
    const plat::Size desktop = plat::desktop_size();
    const plat::Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, desktop.cx),
                             std::min(rect.bottom, desktop.cy)};
    if (clipped.is_empty()) return 0;
    Target target(clipped.width(), clipped.height());
    plat::enum_top_level_windows([&](plat::Hwnd window) {
        if (plat::is_window_visible(window)) {
            const plat::Point origin = client_origin_on_screen(window);
            target.copy_client(window, origin.x - clipped.left, origin.y - clipped.top);
        }
        return true;
    });
    return target.bitmap();
}

Dib screen_to_dib(const plat::Rect& rect) {
    const plat::Hbitmap bitmap = screen_to_bitmap(rect);
    if (!bitmap) return Dib{};
    const plat::Hpalette palette = system_palette();
    Dib dib = bitmap_to_dib(bitmap, palette);
    plat::delete_object(palette);
    plat::delete_object(bitmap);
    return dib;
}
