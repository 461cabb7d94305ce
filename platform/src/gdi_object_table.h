#pragma once
// The table behind pen, brush, font, bitmap, region and palette handles (a HandleTable).
// Contexts that select an object hold a reference to it; an object deleted while referenced
// goes when the last reference is dropped.
#include <QImage>
#include <memory>
#include <vector>
#include "plat/gdi.h"

namespace plat::detail {

enum class GdiKind : uint8_t { none, pen, brush, font, bitmap, region, palette };

struct FontRender;   // Qt font and metrics for one device height (font_face.h)

struct BrushPattern {
    QImage image;       // RGB32 pixels of a pattern brush
    bool mono = false;  // monochrome: black takes the text colour, white the background
};

struct GdiObject {
    GdiKind kind = GdiKind::none;
    bool stock = false;
    bool delete_pending = false;
    int32_t references = 0;

    LogPen pen;
    LogBrush brush;
    std::shared_ptr<BrushPattern> pattern;
    LogFont font;
    std::vector<std::shared_ptr<FontRender>> font_renders;   // by device height, few
    QImage bitmap;          // RGB32; a monochrome bitmap holds only black and white
    bool bitmap_mono = false;
    Hdc bitmap_owner = 0;   // the memory context it is selected into
    std::vector<Rect> region;
    std::vector<PaletteEntry> palette;

    // Back to a default object when its handle goes, without making one: pens and brushes
    // are made and deleted around single drawing calls. The lists keep their room for the
    // slot's next object.
    void clear_for_reuse() {
        kind = GdiKind::none;
        stock = false;
        delete_pending = false;
        references = 0;
        pen = LogPen{};
        brush = LogBrush{};
        if (pattern) pattern.reset();
        font = LogFont{};
        font_renders.clear();
        if (!bitmap.isNull()) bitmap = QImage();
        bitmap_mono = false;
        bitmap_owner = 0;
        region.clear();
        palette.clear();
    }
};

Hgdiobj gdi_add(GdiObject&& object);
// A pen or a brush made in place in a free slot.
Hgdiobj gdi_add_pen(const LogPen& pen);
Hgdiobj gdi_add_brush(const LogBrush& brush);
GdiObject* gdi_lookup(Hgdiobj handle);
GdiObject* gdi_lookup(Hgdiobj handle, GdiKind kind);
void gdi_retain(Hgdiobj handle);
void gdi_release(Hgdiobj handle);
Hgdiobj stock_object(int which);

// Colour conversions between the API's 0x00BBGGRR and the image's 0xFFRRGGBB.
inline uint32_t pixel_from_colorref(Colorref c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline Colorref colorref_from_pixel(uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
// Black or white, whichever is nearer, for a monochrome target.
inline uint32_t mono_pixel(uint32_t p) {
    uint32_t sum = ((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu);
    return sum >= 383 ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace plat::detail
