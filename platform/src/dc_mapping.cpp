// Mapping modes: window and viewport origins and extents.
#include <cstdlib>
#include "dc_table.h"

namespace plat {

using namespace detail;

namespace {

// Fixed modes at 96 pixels per inch, y growing upwards.
bool fixed_extents(int mode, Size& window, Size& viewport) {
    // Puts units_per_inch logical units on 96 device pixels, with the viewport height negated so
    // that y grows upwards: in MM_LOENGLISH with zero origins a y of 100 maps to -96. For any
    // other mode it returns false with both sizes untouched, which set_map_mode relies on.
    int32_t units_per_inch = 0;
    switch (mode) {
        case MM_LOMETRIC: units_per_inch = 254; break;
        case MM_HIMETRIC: units_per_inch = 2540; break;
        case MM_LOENGLISH: units_per_inch = 100; break;
        case MM_HIENGLISH: units_per_inch = 1000; break;
        case MM_TWIPS: units_per_inch = 1440; break;
        default: return false;
    }
    window = {units_per_inch, units_per_inch};
    viewport = {96, -96};
    return true;
}

// In the isotropic mode one logical unit spans the same device distance on both axes: the
// viewport extent of the axis that would stretch further is shrunk.
void keep_isotropic(DcState& s) {
    // Both window extents serve as divisors below, so a zero leaves the viewport as it is.
    if (s.window_ext.cx == 0 || s.window_ext.cy == 0) return;
    // Compares the two scales by cross-multiplying in 64 bits, which needs no division and cannot
    // overflow. With a 100 x 100 window and a 200 x 50 viewport, sx is 20000 and sy 5000, so the
    // viewport width drops to 50.
    int64_t sx = std::llabs(static_cast<int64_t>(s.viewport_ext.cx)) * std::llabs(static_cast<int64_t>(s.window_ext.cy));
    int64_t sy = std::llabs(static_cast<int64_t>(s.viewport_ext.cy)) * std::llabs(static_cast<int64_t>(s.window_ext.cx));
    if (sx > sy) {
        int64_t v = std::llabs(static_cast<int64_t>(s.viewport_ext.cy)) * std::llabs(static_cast<int64_t>(s.window_ext.cx)) /
                    std::llabs(static_cast<int64_t>(s.window_ext.cy));
        // Only the size shrinks; the sign stays, so a mirrored axis remains mirrored.
        s.viewport_ext.cx = static_cast<int32_t>(s.viewport_ext.cx < 0 ? -v : v);
    } else if (sy > sx) {
        int64_t v = std::llabs(static_cast<int64_t>(s.viewport_ext.cx)) * std::llabs(static_cast<int64_t>(s.window_ext.cy)) /
                    std::llabs(static_cast<int64_t>(s.window_ext.cx));
        s.viewport_ext.cy = static_cast<int32_t>(s.viewport_ext.cy < 0 ? -v : v);
    }
}

bool extents_settable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

bool set_point(Hdc hdc, Point DcState::*field, Point value, Point* previous) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    if (previous) *previous = dc->state.*field;
    dc->state.*field = value;
    return true;
}

bool set_extent(Hdc hdc, Size DcState::*field, Size value, Size* previous) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    if (previous) *previous = dc->state.*field;
    // Outside the two settable modes the extents belong to the mode, so the call succeeds without
    // a change, even for a zero extent.
    if (!extents_settable(dc->state.map_mode)) return true;
    if (value.cx == 0 || value.cy == 0) return false;
    dc->state.*field = value;
    // Order matters here, as only the viewport is ever shrunk. From extents of 1, a 200 x 100
    // window and then a 200 x 100 viewport leaves the viewport at 200 x 100; in the reverse order
    // it ends at 100 x 50.
    if (dc->state.map_mode == MM_ISOTROPIC) keep_isotropic(dc->state);
    return true;
}

}  // namespace

int set_map_mode(Hdc hdc, int mode) {
    Dc* dc = dc_lookup(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    DcState& s = dc->state;
    int previous = s.map_mode;
    s.map_mode = mode;
    if (mode == MM_TEXT) {
        s.window_ext = s.viewport_ext = {1, 1};
    } else if (!fixed_extents(mode, s.window_ext, s.viewport_ext)) {
        // Neither free mode resets the extents: they carry over from the previous mode, and the
        // isotropic one then evens them out.
        if (mode == MM_ISOTROPIC) keep_isotropic(s);
    }
    return previous;
}

int get_map_mode(Hdc hdc) {
    Dc* dc = dc_lookup(hdc);
    return dc ? dc->state.map_mode : 0;
}

bool set_window_ext(Hdc hdc, int32_t x, int32_t y, Size* previous) {
    return set_extent(hdc, &DcState::window_ext, {x, y}, previous);
}
bool set_viewport_ext(Hdc hdc, int32_t x, int32_t y, Size* previous) {
    return set_extent(hdc, &DcState::viewport_ext, {x, y}, previous);
}
bool set_window_org(Hdc hdc, int32_t x, int32_t y, Point* previous) {
    return set_point(hdc, &DcState::window_org, {x, y}, previous);
}
bool set_viewport_org(Hdc hdc, int32_t x, int32_t y, Point* previous) {
    return set_point(hdc, &DcState::viewport_org, {x, y}, previous);
}

bool offset_window_org(Hdc hdc, int32_t dx, int32_t dy, Point* previous) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    // The setter looks up the context again and fills previous, so the caller gets the origin from
    // before the shift.
    Point p = dc->state.window_org;
    return set_window_org(hdc, p.x + dx, p.y + dy, previous);
}

bool offset_viewport_org(Hdc hdc, int32_t dx, int32_t dy, Point* previous) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    Point p = dc->state.viewport_org;
    return set_viewport_org(hdc, p.x + dx, p.y + dy, previous);
}

bool get_window_ext(Hdc hdc, Size& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    out = dc->state.window_ext;
    return true;
}

bool get_viewport_ext(Hdc hdc, Size& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    out = dc->state.viewport_ext;
    return true;
}

bool get_window_org(Hdc hdc, Point& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    out = dc->state.window_org;
    return true;
}

bool get_viewport_org(Hdc hdc, Point& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    out = dc->state.viewport_org;
    return true;
}

bool lp_to_dp(Hdc hdc, Point* points, int count) {
    Dc* dc = dc_lookup(hdc);
    if (!dc || (count > 0 && !points)) return false;
    for (int i = 0; i < count; ++i) points[i] = dc_to_device(*dc, points[i]);
    return true;
}

bool dp_to_lp(Hdc hdc, Point* points, int count) {
    Dc* dc = dc_lookup(hdc);
    if (!dc || (count > 0 && !points)) return false;
    // Rounding means this does not always undo lp_to_dp: with zero origins in MM_HIENGLISH, an x
    // of 5 becomes pixel 0 and comes back as 0.
    for (int i = 0; i < count; ++i) points[i] = dc_to_logical(*dc, points[i]);
    return true;
}

}  // namespace plat
