/*
 * Holds the live device contexts behind their handles and works out what a drawing call needs from
 * one: target image, clip, pixel value and mapped coordinates. Callers find a context with
 * dc_lookup and may change its state in place, so the functions here read the state afresh on each
 * call and cache no result. dc_create takes references to the stock objects it selects, and
 * dc_destroy releases the handles in the current and each saved state before it removes the entry,
 * so each of those handles must own a reference.
 */
#include "dc_table.h"
#include <cmath>
#include <memory>
#include "gdi_object_table.h"
#include "handle_table.h"
#include "print_job.h"
#include "rect_list.h"
#include "window_surface.h"

namespace plat::detail {
namespace {

// Every context lookup goes through table(): past the first call it is one load, with the
// table's making kept out of line.
HandleTable<Dc>* g_table = nullptr;

[[gnu::noinline]] HandleTable<Dc>& make_table() {
    static HandleTable<Dc> t;
    g_table = &t;
    return t;
}

inline HandleTable<Dc>& table() { return g_table ? *g_table : make_table(); }

// (a x b) / c rounded half away from zero, as the old mapping did.
int32_t mul_div_round(int64_t a, int64_t b, int64_t c) {
    // An extent of zero maps to 0 instead of dividing by it.
    if (c == 0) return 0;
    int64_t n = a * b;
    bool negative = (n < 0) != (c < 0);
    int64_t an = n < 0 ? -n : n, ac = c < 0 ? -c : c;
    // Rounds the magnitudes and puts the sign back after: 5 x -96 / 100 gives (960 + 100) / 200 =
    // 5, hence -5 for -4.8.
    int64_t q = (an * 2 + ac) / (ac * 2);
    return static_cast<int32_t>(negative ? -q : q);
}

}  // namespace

Hdc dc_create(DcKind kind) {
    const Hdc hdc = table().add(Dc{});
    Dc* dc = table().find(hdc);
    if (!dc) return 0;
    dc->kind = kind;
    DcState& s = dc->state;
    s.pen = stock_object(BLACK_PEN);
    s.brush = stock_object(WHITE_BRUSH);
    s.font = stock_object(SYSTEM_FONT);
    s.palette = stock_object(DEFAULT_PALETTE);
    // These references pair with the releases in release_state; the bitmap slot stays 0 until one
    // is selected.
    gdi_retain(s.pen);
    gdi_retain(s.brush);
    gdi_retain(s.font);
    gdi_retain(s.palette);
    return hdc;
}

Dc* dc_lookup(Hdc hdc) { return table().find(hdc); }

static void release_state(const DcState& s) {
    gdi_release(s.pen);
    gdi_release(s.brush);
    gdi_release(s.font);
    gdi_release(s.bitmap);
    gdi_release(s.palette);
}

void dc_destroy(Hdc hdc) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return;
    // Saved states hold references of their own. All states are read through dc, which comes from
    // the table, so the entry goes last.
    for (const DcState& s : dc->saved) release_state(s);
    release_state(dc->state);
    table().remove(hdc);
}

std::vector<Hdc> dc_handles_for_window(Hwnd hwnd) {
    std::vector<Hdc> out;
    table().for_each([&](Hdc hdc, const Dc& dc) {
        if (dc.kind == DcKind::window && dc.hwnd == hwnd) out.push_back(hdc);
    });
    return out;
}

QImage* dc_image(Dc& dc) {
    switch (dc.kind) {
        case DcKind::memory: {
            GdiObject* b = gdi_lookup(dc.state.bitmap, GdiKind::bitmap);
            return b && !b->bitmap.isNull() ? &b->bitmap : nullptr;
        }
        case DcKind::window: {
            if (dc.window_gone) return nullptr;
            QImage* image = window_backing_image(dc.hwnd);
            return image && !image->isNull() ? image : nullptr;
        }
        case DcKind::screen:
            return nullptr;
        case DcKind::printer:
            return printer_page_image(dc);
    }
    return nullptr;
}

bool dc_is_mono(const Dc& dc) {
    if (dc.kind != DcKind::memory) return false;
    const GdiObject* b = gdi_lookup(dc.state.bitmap, GdiKind::bitmap);
    return b && b->bitmap_mono;
}

void dc_pixels_changed(Dc& dc, const QRect& device_area) {
    if (dc.kind != DcKind::window || dc.paint || dc.window_gone || device_area.isEmpty()) return;
    window_pixels_changed(dc.hwnd, device_area);
}

uint32_t dc_pixel(const Dc& dc, Colorref color) {
    Colorref c = color & 0xFFFFFFu;
    // A high byte of 1 makes the low 16 bits a palette index: 0x01000003 is entry 3 of the
    // selected palette, and an index past its end gives black. With other high bytes the low 24
    // bits are taken as the colour.
    if ((color >> 24) == 0x01) {
        const GdiObject* p = gdi_lookup(dc.state.palette, GdiKind::palette);
        uint16_t index = static_cast<uint16_t>(color & 0xFFFF);
        if (p && index < p->palette.size()) {
            const PaletteEntry& e = p->palette[index];
            c = rgb(e.red, e.green, e.blue);
        } else {
            c = 0;
        }
    }
    uint32_t pixel = pixel_from_colorref(c);
    return dc_is_mono(dc) ? mono_pixel(pixel) : pixel;
}

std::vector<Rect> dc_effective_clip(const Dc& dc, const QImage& image) {
    // Starting from the whole image keeps the result within it; each clip can then only take area
    // away.
    std::vector<Rect> clip{Rect{0, 0, image.width(), image.height()}};
    if (dc.has_system_clip) clip = intersect_lists(clip, dc.system_clip);
    if (dc.state.has_clip) clip = intersect_lists(clip, dc.state.clip);
    return clip;
}

Point dc_to_device(const Dc& dc, Point p) {
    const DcState& s = dc.state;
    if (s.map_mode == MM_TEXT)
        return {p.x - s.window_org.x + s.viewport_org.x, p.y - s.window_org.y + s.viewport_org.y};
    // With zero origins in MM_LOENGLISH, (50, 50) becomes (48, -48). The window origin is taken
    // off before scaling and the viewport origin added after, as it is in device units.
    return {mul_div_round(p.x - s.window_org.x, s.viewport_ext.cx, s.window_ext.cx) + s.viewport_org.x,
            mul_div_round(p.y - s.window_org.y, s.viewport_ext.cy, s.window_ext.cy) + s.viewport_org.y};
}

Point dc_to_logical(const Dc& dc, Point p) {
    const DcState& s = dc.state;
    if (s.map_mode == MM_TEXT)
        return {p.x - s.viewport_org.x + s.window_org.x, p.y - s.viewport_org.y + s.window_org.y};
    return {mul_div_round(p.x - s.viewport_org.x, s.window_ext.cx, s.viewport_ext.cx) + s.window_org.x,
            mul_div_round(p.y - s.viewport_org.y, s.window_ext.cy, s.viewport_ext.cy) + s.window_org.y};
}

double dc_scale_x(const Dc& dc) {
    const DcState& s = dc.state;
    if (s.map_mode == MM_TEXT || s.window_ext.cx == 0) return 1.0;
    return std::fabs(static_cast<double>(s.viewport_ext.cx) / s.window_ext.cx);
}

double dc_scale_y(const Dc& dc) {
    const DcState& s = dc.state;
    if (s.map_mode == MM_TEXT || s.window_ext.cy == 0) return 1.0;
    return std::fabs(static_cast<double>(s.viewport_ext.cy) / s.window_ext.cy);
}

Rect dc_rect_to_device(const Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Modes with y upwards swap top and bottom, so the corners are sorted after mapping: in
    // MM_LOENGLISH with zero origins, (0, 0, 100, 50) becomes (0, -48, 96, 0).
    Point a = dc_to_device(dc, {left, top});
    Point b = dc_to_device(dc, {right, bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace plat::detail
