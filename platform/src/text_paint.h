#pragma once
// Putting runs of text on a canvas and measuring them, in device pixels.
#include <QString>
#include <vector>
#include "font_face.h"
#include "raster.h"
#include "text_cache.h"

namespace plat::detail {

// The font selected in a context, at the context's scale.
const FontRender* dc_font(const Dc& dc);

// One run of text: its cell's top left corner in device pixels (before turning), and the
// characters to underline (the '&' prefix).
struct TextRun {
    QString text;
    int32_t x = 0;
    int32_t y = 0;
    int underline_from = -1;   // index of the underlined character, -1 none
};

struct TextPaint {
    const FontRender* font = nullptr;
    uint32_t color = 0;
    uint32_t back = 0;
    bool opaque = false;
    double angle_degrees = 0.0;   // counter-clockwise
    Point pivot;                  // the turn's centre, device pixels
    const Rect* limit = nullptr;  // an extra clip (draw_text's rectangle), device pixels
};

// Fills the background of the given extent (opaque mode) and draws the runs over it, in the
// text colour whatever the raster operation.
void paint_text(Canvas& canvas, const TextPaint& paint, const Rect& background,
                const std::vector<TextRun>& runs);

// Tab expansion: advances to the stop after x. Stops are pixel distances from `origin`;
// none: every `default_step`; one: every that many pixels.
int32_t next_tab_stop(int32_t x, int32_t origin, int tab_count, const int32_t* stops, int32_t default_step,
                      int32_t space_width);

}  // namespace plat::detail
