// Creation of pens, brushes, fonts and palettes.
#include <cmath>
#include <cstring>
#include "gdi_object_table.h"

namespace plat {

using namespace detail;

Hpen create_pen(uint32_t style, int32_t width, Colorref color) {
    return create_pen_indirect(LogPen{style, width, color});
}

// Style bits outside PS_STYLE_MASK are dropped rather than refused, and a negative width becomes
// 0. The stored pen is this cleaned copy, so get_object() may return something other than what was
// passed in.
Hpen create_pen_indirect(const LogPen& pen) {
    if ((pen.style & PS_STYLE_MASK) > PS_INSIDEFRAME) return 0;
    LogPen kept = pen;
    kept.style &= PS_STYLE_MASK;
    if (kept.width < 0) kept.width = 0;
    return gdi_add_pen(kept);
}

Hbrush create_solid_brush(Colorref color) { return create_brush_indirect(LogBrush{BS_SOLID, color, 0}); }

Hbrush create_hatch_brush(int hatch, Colorref color) {
    // The cast turns a negative hatch into a huge unsigned value, so the single upper-bound check
    // in create_brush_indirect() refuses it too.
    return create_brush_indirect(LogBrush{BS_HATCHED, color, static_cast<uint32_t>(hatch)});
}

Hbrush create_pattern_brush(Hbitmap bitmap) {
    // For a pattern brush the hatch field carries the bitmap's handle.
    return create_brush_indirect(LogBrush{BS_PATTERN, 0, bitmap});
}

// Solid, null and hatched brushes need nothing beyond their description, so they are made in place
// in the table. A pattern brush needs a full GdiObject for its pixels; other styles give 0.
Hbrush create_brush_indirect(const LogBrush& brush) {
    switch (brush.style) {
        case BS_SOLID:
        case BS_NULL:
            return gdi_add_brush(brush);
        case BS_HATCHED:
            if (brush.hatch > HS_DIAGCROSS) return 0;
            return gdi_add_brush(brush);
        default:
            break;
    }
    GdiObject o;
    o.kind = GdiKind::brush;
    o.brush = brush;
    switch (brush.style) {
        case BS_PATTERN: {
            const GdiObject* b = gdi_lookup(brush.hatch, GdiKind::bitmap);
            if (!b || b->bitmap.isNull()) return 0;
            o.pattern = std::make_shared<BrushPattern>();
            // copy() is a deep copy: the brush keeps its pattern when the bitmap is later redrawn
            // or deleted.
            o.pattern->image = b->bitmap.copy();
            o.pattern->mono = b->bitmap_mono;
            break;
        }
        default:
            return 0;
    }
    return gdi_add(std::move(o));
}

// Points to pixels at 96 per inch, negated because a negative height asks for the character height
// and not the cell. 8 points is 10.67 pixels, giving -11.
int32_t font_height_from_points(double points) {
    double pixels = points * 96.0 / 72.0;
    return -static_cast<int32_t>(std::lround(pixels));
}

Hfont create_font_indirect(const LogFont& font) {
    GdiObject o;
    o.kind = GdiKind::font;
    o.font = font;
    // The name is read as a C string later, so it is terminated here whatever the caller filled
    // in.
    o.font.face_name[LF_FACESIZE - 1] = '\0';
    return gdi_add(std::move(o));
}

Hfont create_font(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, uint32_t italic, uint32_t underline, uint32_t strike_out,
                  uint32_t char_set, uint32_t out_precision, uint32_t clip_precision,
                  uint32_t quality, uint32_t pitch_and_family, const char* face) {
    LogFont f;
    f.height = height;
    f.width = width;
    f.escapement = escapement;
    f.orientation = orientation;
    f.weight = weight;
    // The three switches are reduced to 0 or 1 instead of cast: a cast would turn 256 into 0, and
    // differing non-zero values would keep equal fonts from sharing a render, whose key includes
    // these bytes.
    f.italic = italic ? 1 : 0;
    f.underline = underline ? 1 : 0;
    f.strike_out = strike_out ? 1 : 0;
    f.char_set = static_cast<uint8_t>(char_set);
    f.out_precision = static_cast<uint8_t>(out_precision);
    f.clip_precision = static_cast<uint8_t>(clip_precision);
    f.quality = static_cast<uint8_t>(quality);
    f.pitch_and_family = static_cast<uint8_t>(pitch_and_family);
    // A name longer than LF_FACESIZE - 1 is cut; create_font_indirect() sets the terminator that
    // strncpy leaves out then. A null face keeps the LogFont default.
    if (face) std::strncpy(f.face_name, face, LF_FACESIZE - 1);
    return create_font_indirect(f);
}

Hpalette create_palette(const PaletteEntry* entries, uint16_t count) {
    // Null entries are fine for an empty palette, where the range assigned below is empty.
    if (count > 0 && !entries) return 0;
    GdiObject o;
    o.kind = GdiKind::palette;
    o.palette.assign(entries, entries + count);
    return gdi_add(std::move(o));
}

// With a null out this returns the palette's size; otherwise the number copied, which stops at the
// palette's end. From 20 entries, start 18 and count 5 copy 2, and a start past the end copies 0.
uint32_t get_palette_entries(Hpalette palette, uint32_t start, uint32_t count, PaletteEntry* out) {
    const GdiObject* o = gdi_lookup(palette, GdiKind::palette);
    if (!o) return 0;
    if (!out) return static_cast<uint32_t>(o->palette.size());
    uint32_t copied = 0;
    for (uint32_t i = start; i < o->palette.size() && copied < count; ++i) out[copied++] = o->palette[i];
    return copied;
}

// Nearest by squared distance over red, green and blue. The strict comparison keeps the lowest
// index on a tie, and an empty palette gives CLR_INVALID instead of an index.
uint32_t get_nearest_palette_index(Hpalette palette, Colorref color) {
    const GdiObject* o = gdi_lookup(palette, GdiKind::palette);
    if (!o || o->palette.empty()) return CLR_INVALID;
    uint32_t best = 0;
    int64_t best_distance = INT64_MAX;
    for (size_t i = 0; i < o->palette.size(); ++i) {
        const PaletteEntry& e = o->palette[i];
        int64_t dr = e.red - get_r_value(color), dg = e.green - get_g_value(color),
                db = e.blue - get_b_value(color);
        int64_t d = dr * dr + dg * dg + db * db;
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<uint32_t>(i);
        }
    }
    return best;
}

}  // namespace plat
