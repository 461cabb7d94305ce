// text_out, tabbed text, extents and metrics.
#include <cmath>
#include <cstring>
#include <optional>
#include "dc_table.h"
#include "draw_call.h"
#include "gdi_object_table.h"
#include "qt_text.h"
#include "text_paint.h"

namespace plat {

using namespace detail;

namespace {

// Device pixels back to the context's logical units, rounded to the nearest with halves away from
// zero: at scale 2, 5 pixels give 2.5 and so 3. At scale 1 the value passes through unchanged.
int32_t to_logical_x(const Dc& dc, int32_t device) {
    double s = dc_scale_x(dc);
    return s == 1.0 ? device : static_cast<int32_t>(std::lround(device / s));
}

// The vertical twin of to_logical_x; the two scales may differ.
int32_t to_logical_y(const Dc& dc, int32_t device) {
    double s = dc_scale_y(dc);
    return s == 1.0 ? device : static_cast<int32_t>(std::lround(device / s));
}

// Escapement is kept in tenths of a degree, so 900 is 90.0. Without a font object the text is
// level.
double escapement_degrees(const Dc& dc) {
    const GdiObject* f = gdi_lookup(dc.state.font, GdiKind::font);
    return f ? f->font.escapement / 10.0 : 0.0;
}

// What a call on a run of text works on: the context, its font and the text.
struct TextCall {
    // Both pointers are borrowed and are non-null in a TextCall that text_call hands out; the text
    // is the call's own.
    Dc* dc = nullptr;
    const FontRender* font = nullptr;
    QString text;
};

// Nothing when the length does not fit the text, or the context or its font is missing.
std::optional<TextCall> text_call(Hdc hdc, const char* text, int32_t length) {
    // A null text is accepted with length 0 and stands for an empty run. The length counts bytes,
    // not characters, and no terminator is looked for.
    if (length < 0 || (length > 0 && !text)) return std::nullopt;
    Dc* dc = dc_lookup(hdc);
    if (!dc) return std::nullopt;
    const FontRender* font = dc_font(*dc);
    if (!font) return std::nullopt;
    return TextCall{dc, font, to_qstring(std::string_view(text ? text : "", static_cast<size_t>(length)))};
}

// Gathers the context's colours, background mode and angle for paint_text. `pivot` is the device
// point the text turns about, and matters only when the angle is not zero.
TextPaint text_paint_for(const Dc& dc, const FontRender* font, Point pivot) {
    TextPaint p;
    p.font = font;
    p.color = dc_pixel(dc, dc.state.text_color);
    p.back = dc_pixel(dc, dc.state.bk_color);
    p.opaque = dc.state.bk_mode == OPAQUE;
    p.angle_degrees = escapement_degrees(dc);
    p.pivot = pivot;
    return p;
}

// Where the top left corner of the cell lies relative to the reference point.
Point aligned_offset(uint32_t align, int32_t width, const FontRender& font) {
    // Device pixels, zero for left and top alignment. A run 41 wide is moved by -20 when centred
    // and by -41 when right aligned; with ascent 12 and descent 4, bottom alignment moves it up by
    // 16.
    Point o;
    // The centre and baseline values contain the bits of right and bottom, so they are compared
    // whole and tested first; otherwise centred text would pass for right aligned.
    if ((align & TA_CENTER) == TA_CENTER) o.x = -width / 2;
    else if (align & TA_RIGHT) o.x = -width;
    if ((align & TA_BASELINE) == TA_BASELINE) o.y = -font.ascent;
    else if (align & TA_BOTTOM) o.y = -(font.ascent + font.descent);
    return o;
}

// The runs between tabs and where each starts, device pixels from `x`.
struct TabbedLayout {
    // One run for each piece, empty ones included, so a leading tab still counts.
    std::vector<TextRun> runs;
    int32_t width = 0;
};

// Shared by drawing and measuring so that both agree. With no stops and an average width of 7 the
// step is 56: from 0, a first piece 30 wide puts the second at 56, and if that is 20 wide the
// layout's width is 76.
TabbedLayout layout_tabbed(const FontRender& font, const QString& text, int32_t x, int32_t y,
                           int tab_count, const int32_t* stops, int32_t origin) {
    TabbedLayout layout;
    int32_t pen_x = x;
    int32_t space = text_width(font, QStringLiteral(" "));
    for (const QString& piece : text.split(QLatin1Char('\t'))) {
        // A tab stands before every piece but the first, so the first starts at `x` itself.
        if (!layout.runs.empty()) pen_x = next_tab_stop(pen_x, origin, tab_count, stops, 8 * font.ave_char_width, space);
        // The -1 means no character is underlined.
        layout.runs.push_back(TextRun{piece, pen_x, y, -1});
        pen_x += text_width(font, piece);
    }
    layout.width = pen_x - x;
    return layout;
}

}  // namespace

bool text_out(Hdc hdc, int32_t x, int32_t y, const char* text, int32_t length) {
    const std::optional<TextCall> call = text_call(hdc, text, length);
    if (!call) return false;
    Dc* dc = call->dc;
    const FontRender* font = call->font;
    const QString& s = call->text;
    int32_t width = text_width(*font, s);
    uint32_t align = dc->state.text_align;
    // With TA_UPDATECP the text starts at the context's current position, and `x` and `y` are
    // ignored.
    bool update_cp = (align & TA_UPDATECP) != 0;
    Point reference = update_cp ? dc->state.position : Point{x, y};
    draw_call(hdc, [&](Dc& d, Canvas& canvas) {
        // The reference point is converted first and the alignment added in device pixels, the
        // unit of the width and font heights. Turned text pivots on the reference point, not on
        // the cell's corner, so the aligned edge stays on it.
        Point pivot = dc_to_device(d, reference);
        Point offset = aligned_offset(align, width, *font);
        int32_t left = pivot.x + offset.x, top = pivot.y + offset.y;
        Rect cell{left, top, left + width, top + font->ascent + font->descent};
        paint_text(canvas, text_paint_for(d, font, pivot), cell, {TextRun{s, left, top, -1}});
    });
    if (update_cp) {
        // The position is logical while the width is in pixels. From x 100, a run 40 units wide
        // leaves the position at 140 when left aligned, 60 when right aligned and still 100 when
        // centred.
        int32_t advance = to_logical_x(*dc, width);
        if ((align & TA_CENTER) == TA_CENTER) advance = 0;
        else if (align & TA_RIGHT) advance = -advance;
        dc->state.position.x += advance;
    }
    return true;
}

int32_t tabbed_text_out(Hdc hdc, int32_t x, int32_t y, const char* text, int32_t length,
                        int tab_count, const int32_t* tab_stops, int32_t tab_origin) {
    const std::optional<TextCall> call = text_call(hdc, text, length);
    if (!call) return 0;
    Dc* dc = call->dc;
    const FontRender* font = call->font;
    const QString& s = call->text;
    Point at = dc_to_device(*dc, {x, y});
    // Only the x of this point is used; `y` just completes the conversion.
    Point origin = dc_to_device(*dc, {tab_origin, y});
    // Laid out before drawing because both the paint callback and the returned size need it.
    TabbedLayout layout = layout_tabbed(*font, s, at.x, at.y, tab_count, tab_stops, origin.x);
    int32_t height = font->ascent + font->descent;
    draw_call(hdc, [&](Dc& d, Canvas& canvas) {
        Rect cell{at.x, at.y, at.x + layout.width, at.y + height};
        paint_text(canvas, text_paint_for(d, font, at), cell, layout.runs);
    });
    // Width in the low word and height in the high word, in logical units: 76 by 16 gives
    // 0x0010004C. Zero is kept for failure.
    return static_cast<int32_t>(make_long(static_cast<uint16_t>(to_logical_x(*dc, layout.width)),
                                          static_cast<uint16_t>(to_logical_y(*dc, height))));
}

int32_t get_tabbed_text_extent(Hdc hdc, const char* text, int32_t length, int tab_count,
                               const int32_t* tab_stops) {
    const std::optional<TextCall> call = text_call(hdc, text, length);
    if (!call) return 0;
    Dc* dc = call->dc;
    const FontRender* font = call->font;
    const QString& s = call->text;
    // Start and tab origin are both 0, so the width matches tabbed_text_out when its tab origin
    // equals its x.
    TabbedLayout layout = layout_tabbed(*font, s, 0, 0, tab_count, tab_stops, 0);
    return static_cast<int32_t>(make_long(static_cast<uint16_t>(to_logical_x(*dc, layout.width)),
                                          static_cast<uint16_t>(to_logical_y(*dc, font->ascent + font->descent))));
}

// `out` is written only on success. Empty text has width 0 but still the font's full height.
bool get_text_extent_point(Hdc hdc, const char* text, int32_t length, Size& out) {
    const std::optional<TextCall> call = text_call(hdc, text, length);
    if (!call) return false;
    Dc* dc = call->dc;
    const FontRender* font = call->font;
    const QString& s = call->text;
    out = {to_logical_x(*dc, text_width(*font, s)), to_logical_y(*dc, font->ascent + font->descent)};
    return true;
}

bool get_text_metrics(Hdc hdc, TextMetric& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    const FontRender* font = dc_font(*dc);
    // Size figures come from the rendered font, the style flags and character set from the font
    // object, so both must exist. dc_font can fall back to the system font, but this lookup does
    // not.
    const GdiObject* f = gdi_lookup(dc->state.font, GdiKind::font);
    if (!font || !f) return false;
    TextMetric m;
    m.ascent = to_logical_y(*dc, font->ascent);
    m.descent = to_logical_y(*dc, font->descent);
    // Summed from the rounded parts so that height equals ascent plus descent. At scale 2, ascent
    // 13 and descent 5 round to 7 and 3, giving 10, where rounding their sum would give 9.
    m.height = m.ascent + m.descent;
    // The part of the cell's height beyond the character height.
    m.internal_leading = to_logical_y(*dc, font->ascent + font->descent - font->char_height);
    m.external_leading = to_logical_y(*dc, font->leading);
    m.ave_char_width = to_logical_x(*dc, font->ave_char_width);
    m.max_char_width = to_logical_x(*dc, font->max_char_width);
    m.weight = font->font.bold() ? FW_BOLD : FW_NORMAL;
    m.italic = f->font.italic;
    m.underlined = f->font.underline;
    m.struck_out = f->font.strike_out;
    m.char_set = f->font.char_set;
    // The high four bits, the family, come from the font object; the low ones are replaced by the
    // variable pitch flag.
    m.pitch_and_family = static_cast<uint8_t>(VARIABLE_PITCH | (f->font.pitch_and_family & 0xF0));
    out = m;
    return true;
}

int get_text_face(Hdc hdc, int size, char* out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return 0;
    const GdiObject* f = gdi_lookup(dc->state.font, GdiKind::font);
    if (!f) return 0;
    int length = static_cast<int>(std::strlen(f->font.face_name));
    // Without a usable buffer the answer is the size needed, terminator included; with one it is
    // the characters copied, terminator excluded. A five letter name gives 6 in the first case,
    // and in a buffer of 4 it is cut to three letters and returns 3.
    if (!out || size <= 0) return length + 1;
    int copied = std::min(length, size - 1);
    std::memcpy(out, f->font.face_name, static_cast<size_t>(copied));
    out[copied] = '\0';
    return copied;
}

bool get_char_width(Hdc hdc, uint32_t first, uint32_t last, int32_t* widths) {
    // Each code is measured as a single byte, hence the limit of 0xFF. `widths` must have room for
    // last - first + 1 values, the first of them for `first`.
    if (!widths || last < first || last > 0xFF) return false;
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    const FontRender* font = dc_font(*dc);
    if (!font) return false;
    for (uint32_t c = first; c <= last; ++c) {
        char byte = static_cast<char>(c);
        widths[c - first] = to_logical_x(*dc, text_width(*font, to_qstring(std::string_view(&byte, 1))));
    }
    return true;
}

}  // namespace plat
