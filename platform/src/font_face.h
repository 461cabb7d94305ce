#pragma once
// From a font description to a Qt font at a given device scale: face substitution, height
// rules, weight rule, and the metrics text drawing and measuring use.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <memory>
#include "plat/gdi.h"

namespace plat::detail {

struct FontRender {
    uint64_t id = 0;             // one per render made: what cached texts are kept under
    int32_t device_height = 0;   // the description's height scaled to the device (the cache key)
    int32_t device_width = 0;
    QFont font;
    QFontMetrics metrics{QFont()};
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t char_height = 0;     // em height in pixels
    int32_t ave_char_width = 0;
    int32_t max_char_width = 0;
    int32_t leading = 0;         // external leading, never below 0
};

// The family that stands in for a requested face.
QString substitute_face(const char* requested);

// The font to draw a description with, its height and width already in device pixels.
std::shared_ptr<FontRender> make_font_render(const LogFont& font, int32_t device_height,
                                             int32_t device_width);

// The render of a font object for a device scale, cached on the object. Font objects with the
// same description share their renders, and a render outlives its objects for a while, so a
// font deleted and made again finds its metrics and its cached texts.
const FontRender* font_render(Hfont font, double scale_y, double scale_x);

}  // namespace plat::detail
