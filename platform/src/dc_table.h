#pragma once
// Device contexts: their kinds, their drawing state and the table behind Hdc handles.
#include <QImage>
#include <QRect>
#include <memory>
#include <vector>
#include "plat/gdi.h"
#include "plat/geometry.h"

namespace plat::detail {

// A printer context draws into a page image of its own and reports its page in device
// pixels at its own resolution (`Dc::dpi`).
enum class DcKind : uint8_t { memory, window, screen, printer };

struct PrinterJob;

struct DcState {
    Hpen pen = 0;
    Hbrush brush = 0;
    Hfont font = 0;
    Hbitmap bitmap = 0;      // memory contexts only
    Hpalette palette = 0;
    Colorref text_color = 0;
    Colorref bk_color = 0xFFFFFF;
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int poly_fill_mode = ALTERNATE;
    int stretch_mode = BLACKONWHITE;
    uint32_t text_align = TA_LEFT | TA_TOP;
    Point position;
    Point brush_org;
    int map_mode = MM_TEXT;
    Point window_org;
    Point viewport_org;
    Size window_ext{1, 1};
    Size viewport_ext{1, 1};
    bool has_clip = false;
    std::vector<Rect> clip;  // device units, when has_clip
};

struct Dc {
    DcKind kind = DcKind::memory;
    Hwnd hwnd = 0;           // window contexts
    bool paint = false;      // a paint context: the window shows its pixels when painting ends
    bool window_gone = false;
    int32_t dpi = kScreenDpi;        // what the device reports as pixels per inch
    bool has_system_clip = false;
    std::vector<Rect> system_clip;   // the paint's update region
    DcState state;
    std::vector<DcState> saved;
    int32_t style_position = 0;      // where a styled pen's pattern stands along a polyline
    std::shared_ptr<PrinterJob> printer;  // printer contexts (print_job.h)
};

Hdc dc_create(DcKind kind);
Dc* dc_lookup(Hdc hdc);
void dc_destroy(Hdc hdc);
// Every live context drawing into this window.
std::vector<Hdc> dc_handles_for_window(Hwnd hwnd);

// The image a context draws into now, or null (screen context, a window gone, no bitmap).
QImage* dc_image(Dc& dc);
bool dc_is_mono(const Dc& dc);
// Tells the window side which pixels changed outside a paint.
void dc_pixels_changed(Dc& dc, const QRect& device_area);

// Converts a colour of the API (including palette forms) into the target's pixel value.
uint32_t dc_pixel(const Dc& dc, Colorref color);

// The clip a drawing call obeys, in device pixels, already cut to the image; empty when
// nothing may be drawn.
std::vector<Rect> dc_effective_clip(const Dc& dc, const QImage& image);

// Mapping between logical and device units.
Point dc_to_device(const Dc& dc, Point p);
Point dc_to_logical(const Dc& dc, Point p);
double dc_scale_x(const Dc& dc);   // device pixels per logical unit, absolute
double dc_scale_y(const Dc& dc);
// A logical rectangle in device units, normalised so left <= right and top <= bottom.
Rect dc_rect_to_device(const Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace plat::detail
