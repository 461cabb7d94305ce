#pragma once
// Widths and inked pixels of runs of text, kept by font and text: measuring or drawing a
// string again in the same font costs a lookup instead of shaping it again. The cache is
// bounded and drops the least recently used run first.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>
#include "font_face.h"

namespace plat::detail {

// The pixels a run of text inks, as spans of rows relative to the top left corner of its
// cell; every inked pixel takes the text colour whole.
struct TextInk {
    struct Span {
        int16_t y;
        int16_t x0;
        int16_t x1;   // excluded
    };
    std::vector<Span> spans;   // row by row, left to right
};

// The advance of the text in the font, in device pixels.
int32_t text_width(const FontRender& font, const QString& text);

// The ink of the run, or null when it is not a plain one-colour mask (a blended glyph, a run
// too long to capture): such a run is drawn straight onto the canvas. With `width`, the run's
// advance as text_width answers it, from the same lookup.
std::shared_ptr<const TextInk> text_ink(const FontRender& font, const QString& text, int32_t* width = nullptr);

}  // namespace plat::detail
