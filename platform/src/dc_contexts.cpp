// Making, saving, restoring and ending device contexts, the window seam, and device
// capabilities.
#include "dc_table.h"
#include "gdi_object_table.h"
#include "plat/geometry.h"
#include "print_job.h"
#include "window_surface.h"

namespace plat::detail {
namespace {

// The bitmap a memory context starts with: one white pixel, marked monochrome. It is made on the
// first call and shared by all memory contexts.
Hbitmap default_memory_bitmap() {
    static Hbitmap bitmap = [] {
        GdiObject o;
        o.kind = GdiKind::bitmap;
        o.stock = true;
        o.bitmap = QImage(1, 1, QImage::Format_RGB32);
        o.bitmap.fill(0xFFFFFFFFu);
        o.bitmap_mono = true;
        return gdi_add(std::move(o));
    }();
    return bitmap;
}

// Each copy of a state holds its own reference to these five objects. A handle added to the state
// must be added here and in release_state_objects alike, or the counts drift apart.
void retain_state(const DcState& s) {
    gdi_retain(s.pen);
    gdi_retain(s.brush);
    gdi_retain(s.font);
    gdi_retain(s.bitmap);
    gdi_retain(s.palette);
}

void release_state_objects(const DcState& s) {
    gdi_release(s.pen);
    gdi_release(s.brush);
    gdi_release(s.font);
    gdi_release(s.bitmap);
    gdi_release(s.palette);
}

}  // namespace

Hdc create_window_surface_dc(Hwnd hwnd, const QRegion& clip, bool paint_context) {
    Hdc hdc = dc_create(DcKind::window);
    Dc* dc = dc_lookup(hdc);
    if (!dc) return 0;
    dc->hwnd = hwnd;
    dc->paint = paint_context;
    // A paint context covers exactly what was invalid: with nothing invalid it draws nothing.
    if (paint_context || !clip.isEmpty()) {
        dc->has_system_clip = true;
        // QRect's right() is left + width - 1, while Rect's right edge lies just outside. Left 10
        // with width 5 is stored as 15, where right() would give 14.
        for (const QRect& r : clip)
            dc->system_clip.push_back(Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    }
    return hdc;
}

void drop_window_surface_dcs(Hwnd hwnd) {
    // Only marks the contexts; their handles stay in the table until they are released.
    for (Hdc hdc : dc_handles_for_window(hwnd))
        if (Dc* dc = dc_lookup(hdc)) dc->window_gone = true;
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

Hdc get_dc(Hwnd hwnd) {
    if (hwnd == 0) return dc_create(DcKind::screen);
    // A window without a backing image has nothing to draw on, so it gets no context.
    if (!window_backing_image(hwnd)) return 0;
    return create_window_surface_dc(hwnd, QRegion(), false);
}

// The window context and the client context are the same here.
Hdc get_window_dc(Hwnd hwnd) { return get_dc(hwnd); }

// The window is ignored; the context's handle alone decides.
int release_dc(Hwnd, Hdc hdc) {
    if (!dc_lookup(hdc)) return 0;
    dc_destroy(hdc);
    return 1;
}

Hdc create_compatible_dc(Hdc hdc) {
    // The given context is only checked for validity, and 0 is allowed; nothing is copied from it.
    if (hdc != 0 && !dc_lookup(hdc)) return 0;
    Hdc memory = dc_create(DcKind::memory);
    Dc* dc = dc_lookup(memory);
    if (!dc) return 0;
    dc->state.bitmap = default_memory_bitmap();
    // The state counts its references, so the shared bitmap is retained like any object selected
    // into it.
    gdi_retain(dc->state.bitmap);
    return memory;
}

bool delete_dc(Hdc hdc) {
    if (!dc_lookup(hdc)) return false;
    dc_destroy(hdc);
    return true;
}

int save_dc(Hdc hdc) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return 0;
    // Two states now name the same objects, the current one and the saved one, so each object
    // needs a second reference.
    retain_state(dc->state);
    dc->saved.push_back(dc->state);
    // The depth counts from 1 and is the number restore_dc accepts to come back to this state.
    return static_cast<int>(dc->saved.size());
}

bool restore_dc(Hdc hdc, int saved) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    int depth = static_cast<int>(dc->saved.size());
    // A negative number counts back from the newest. With three states saved, -1 is the third and
    // -3 the first; 0, 4 and -4 are refused and change nothing.
    int target = saved < 0 ? depth + saved + 1 : saved;
    if (target < 1 || target > depth) return false;
    // States saved after the target are dropped, and their references with them.
    while (static_cast<int>(dc->saved.size()) > target) {
        release_state_objects(dc->saved.back());
        dc->saved.pop_back();
    }
    // The current state gives up its references before it is overwritten. The saved state brings
    // its own along, so nothing is retained here.
    release_state_objects(dc->state);
    dc->state = std::move(dc->saved.back());
    dc->saved.pop_back();
    return true;
}

int get_device_caps(Hdc hdc, int index) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return 0;
    if (dc->kind == DcKind::printer) return printer_device_caps(*dc, index);
    const Size desktop = desktop_size();
    const bool mono = dc_is_mono(*dc);
    switch (index) {
        case DRIVERVERSION: return 0x400;
        case TECHNOLOGY: return DT_RASDISPLAY;
        // Millimetres at 25.4 to the inch, in whole numbers, multiplied before dividing: 1920
        // pixels at 96 dpi give 1920 * 254 / 960 = 508.
        case HORZSIZE: return desktop.cx * 254 / (dc->dpi * 10);
        case VERTSIZE: return desktop.cy * 254 / (dc->dpi * 10);
        case HORZRES: return desktop.cx;
        case VERTRES: return desktop.cy;
        case BITSPIXEL: return mono ? 1 : 32;
        case PLANES: return 1;
        case NUMBRUSHES:
        case NUMPENS:
        // A monochrome context has two colours; -1 stands for more than can be counted.
        case NUMCOLORS: return mono ? 2 : -1;
        case NUMFONTS: return 0;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_FLOODFILL | RC_STRETCHDIB;
        case ASPECTX:
        case ASPECTY: return 36;
        // The diagonal of the 36 by 36 above, rounded.
        case ASPECTXY: return 51;
        case LOGPIXELSX:
        case LOGPIXELSY: return dc->dpi;
        case SIZEPALETTE:
        case NUMRESERVED: return 0;
        case COLORRES: return 24;
        default: return 0;
    }
}

Hwnd window_from_dc(Hdc hdc) {
    Dc* dc = dc_lookup(hdc);
    // Screen, memory and printer contexts belong to no window and answer 0, as an invalid handle
    // does.
    return dc && dc->kind == DcKind::window ? dc->hwnd : 0;
}

}  // namespace plat
