#pragma once
// Clipping the painters to a rectangle and back. Clip regions are in device units: on a
// printer the rectangles are converted from logical units first.
#include "plat/gdi.h"

namespace ktp {

// A logical rectangle of a printer context in device units: left and top truncated, right and
// bottom rounded, by single-precision factors of the viewport and window extents.
plat::Rect printer_units(plat::Hdc dc, plat::Rect r);

// Clips to the rectangle; answers the clip box that was in place, which set_clip_rect puts back.
plat::Rect push_clip_rect(plat::Hdc dc, bool printing, const plat::Rect& r);
void set_clip_rect(plat::Hdc dc, bool printing, const plat::Rect& r);

// push_clip_rect for the life of the scope.
class ClipToRect {
public:
    ClipToRect(plat::Hdc dc, bool printing, const plat::Rect& r)
        : dc_(dc), printing_(printing), saved_(push_clip_rect(dc, printing, r)) {}
    ~ClipToRect() { set_clip_rect(dc_, printing_, saved_); }
    ClipToRect(const ClipToRect&) = delete;
    ClipToRect& operator=(const ClipToRect&) = delete;

private:
    plat::Hdc dc_;
    bool printing_;
    plat::Rect saved_;
};

}  // namespace ktp
