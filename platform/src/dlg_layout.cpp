/*
 * Creates the font a dialog template names, measures base units with a font, and computes a
 * dialog's outer rectangle from its styles and client size. The font handle passes to the caller,
 * as nothing here deletes it.
 */
#include "dlg_layout.h"

#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace plat::detail {

Hfont create_template_font(const DialogTemplate& dialog) {
    return create_font(font_height_from_points(dialog.font_points), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       dialog.font_face);
}

DialogBaseUnits measure_base_units(Hfont font) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const Hdc dc = get_dc(0);
    const Hgdiobj previous = select_object(dc, font);
    Size extent;
    get_text_extent_point(dc, kAlphabet, 52, extent);
    TextMetric metrics;
    get_text_metrics(dc, metrics);
    // The context gets its earlier font back before release, so the caller's font isn't left
    // selected in it.
    select_object(dc, previous);
    release_dc(0, dc);
    return DialogBaseUnits{dialog_base_width(extent.cx), metrics.height};
}

Rect dialog_window_rect(uint32_t style, uint32_t ex_style, Size client, Hwnd owner) {
    Rect outer{0, 0, client.cx, client.cy};
    adjust_window_rect_ex(&outer, style, false, ex_style);
    const int32_t width = outer.width();
    const int32_t height = outer.height();
    if (style & WS_CHILD) return Rect{0, 0, width, height};
    Rect area{0, 0, desktop_size().cx, desktop_size().cy};
    if (owner) get_window_rect(owner, &area);
    // An owner from 100 to 500 and a dialog 200 wide give 100 + (400 - 200) / 2 = 200. A dialog
    // wider than its owner sticks out equally on both sides.
    const int32_t x = area.left + (area.width() - width) / 2;
    const int32_t y = area.top + (area.height() - height) / 2;
    return Rect{x, y, x + width, y + height};
}

}  // namespace plat::detail
