#pragma once
// Device contexts and drawing: pens, brushes, fonts, bitmaps, regions and palettes as
// handles, drawn by the old pixel rules into a window's backing image, a bitmap or (later)
// a printer page. Texts are Windows-1252 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include "plat/types.h"
#include "plat/winmsg.h"

namespace plat {

// ---- numbers -----------------------------------------------------------------------------

// Stock objects
enum : int {
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
    NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
    OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14, DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17,
};

// Object types answered by get_object_type
enum : uint32_t {
    OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7,
    OBJ_REGION = 8, OBJ_MEMDC = 10,
};

// Pen styles
enum : uint32_t {
    PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
    PS_INSIDEFRAME = 6, PS_STYLE_MASK = 0x0000000F,
};

// Brush styles and hatches
enum : uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2, BS_PATTERN = 3 };
enum : int {
    HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

// Binary raster operations (set_rop2)
enum : int {
    R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
    R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
    R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16,
};

// Ternary raster operations: the truth table lies in bits 16-23, indexed by
// (pattern << 2) | (source << 1) | destination.
enum : uint32_t {
    SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
    MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09,
    PATINVERT = 0x005A0049, DSTINVERT = 0x00550009, BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Background modes, polygon fill modes, stretch modes
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int {
    BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4,
    STRETCH_ANDSCANS = BLACKONWHITE, STRETCH_ORSCANS = WHITEONBLACK,
    STRETCH_DELETESCANS = COLORONCOLOR, STRETCH_HALFTONE = HALFTONE,
};

// Text alignment
enum : uint32_t {
    TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
    TA_BOTTOM = 8, TA_BASELINE = 24,
};

// draw_text flags
enum : uint32_t {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
    DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000,
    DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000,
};

// Mapping modes
enum : int {
    MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
    MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8,
};

// Font weights, character sets, pitch and family, quality, precision
enum : int {
    FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300, FW_NORMAL = 400,
    FW_REGULAR = 400, FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_EXTRABOLD = 800,
    FW_HEAVY = 900,
};
enum : uint8_t {
    ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255,
    EASTEUROPE_CHARSET = 238, RUSSIAN_CHARSET = 204, GREEK_CHARSET = 161, TURKISH_CHARSET = 162,
    BALTIC_CHARSET = 186,
};
enum : uint8_t {
    DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_DONTCARE = 0x00, FF_ROMAN = 0x10,
    FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50,
};
enum : uint8_t {
    DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, OUT_DEFAULT_PRECIS = 0,
    OUT_STRING_PRECIS = 1, OUT_CHARACTER_PRECIS = 2, OUT_STROKE_PRECIS = 3, OUT_TT_PRECIS = 4,
    CLIP_DEFAULT_PRECIS = 0, CLIP_CHARACTER_PRECIS = 1, CLIP_STROKE_PRECIS = 2,
};

// get_device_caps indices and answers
enum : int {
    DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
    BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMFONTS = 22, NUMCOLORS = 24,
    RASTERCAPS = 38, ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, LOGPIXELSX = 88, LOGPIXELSY = 90,
    SIZEPALETTE = 104, NUMRESERVED = 106, COLORRES = 108, PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
};
enum : int { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
enum : int {
    RC_BITBLT = 0x0001, RC_BANDING = 0x0002, RC_SCALING = 0x0004, RC_BITMAP64 = 0x0008,
    RC_DI_BITMAP = 0x0080, RC_PALETTE = 0x0100, RC_DIBTODEV = 0x0200, RC_STRETCHBLT = 0x0800,
    RC_FLOODFILL = 0x1000, RC_STRETCHDIB = 0x2000,
};

// Flood fill kinds, region kinds and combine modes, clip results
enum : uint32_t { FLOODFILLBORDER = 0, FLOODFILLSURFACE = 1 };
enum : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Palette entry flags and colour forms
enum : uint8_t { PC_RESERVED = 0x01, PC_EXPLICIT = 0x02, PC_NOCOLLAPSE = 0x04 };
constexpr Colorref palette_rgb(int r, int g, int b) { return 0x02000000u | rgb(r, g, b); }
constexpr Colorref palette_index(uint16_t i) { return 0x01000000u | i; }

// ---- descriptions --------------------------------------------------------------------

struct LogPen {
    uint32_t style = PS_SOLID;
    int32_t width = 0;   // 0 and 1 both mean one device pixel
    Colorref color = 0;
};

struct LogBrush {
    uint32_t style = BS_SOLID;
    Colorref color = 0;
    uint32_t hatch = 0;   // hatch style for BS_HATCHED, the bitmap for BS_PATTERN
};

constexpr int LF_FACESIZE = 32;
struct LogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;    // tenths of a degree, counter-clockwise
    int32_t orientation = 0;
    int32_t weight = FW_NORMAL;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strike_out = 0;
    uint8_t char_set = ANSI_CHARSET;
    uint8_t out_precision = OUT_DEFAULT_PRECIS;
    uint8_t clip_precision = CLIP_DEFAULT_PRECIS;
    uint8_t quality = DEFAULT_QUALITY;
    uint8_t pitch_and_family = DEFAULT_PITCH | FF_DONTCARE;
    char face_name[LF_FACESIZE] = {};
};

struct TextMetric {
    int32_t height = 0;            // ascent + descent
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internal_leading = 0;  // height - character height
    int32_t external_leading = 0;
    int32_t ave_char_width = 0;
    int32_t max_char_width = 0;
    int32_t weight = 0;
    int32_t overhang = 0;
    int32_t digitized_aspect_x = 96;
    int32_t digitized_aspect_y = 96;
    uint8_t first_char = 0x20;
    uint8_t last_char = 0xFF;
    uint8_t default_char = 0x1F;
    uint8_t break_char = 0x20;
    uint8_t italic = 0;
    uint8_t underlined = 0;
    uint8_t struck_out = 0;
    uint8_t pitch_and_family = 0;
    uint8_t char_set = ANSI_CHARSET;
};

// A bitmap's description: colour bitmaps are 32 bits per pixel, monochrome ones 1.
struct BitmapInfo {
    int32_t type = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t width_bytes = 0;   // bytes per row of get_bitmap_bits' layout
    uint16_t planes = 1;
    uint16_t bits_pixel = 0;
    void* bits = nullptr;      // never set: the bits are reached through get_bitmap_bits
};

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

// ---- contexts ------------------------------------------------------------------------

// A window's context draws into its backing image at any time; get_dc(0) gives a context
// of the screen that measures text and answers device capabilities but draws nothing.
Hdc get_dc(Hwnd hwnd);
Hdc get_window_dc(Hwnd hwnd);
int release_dc(Hwnd hwnd, Hdc hdc);
// A memory context starts with a 1 x 1 monochrome bitmap selected, as the old one did; a
// bitmap "compatible" with a memory context has the format of the bitmap selected in it.
Hdc create_compatible_dc(Hdc hdc);
bool delete_dc(Hdc hdc);
int save_dc(Hdc hdc);                  // answers the new depth, 0 on failure
bool restore_dc(Hdc hdc, int saved);   // positive: that depth; negative: relative to the top
int get_device_caps(Hdc hdc, int index);
Hwnd window_from_dc(Hdc hdc);

// ---- objects -------------------------------------------------------------------------

Hgdiobj get_stock_object(int which);
Hpen create_pen(uint32_t style, int32_t width, Colorref color);
Hpen create_pen_indirect(const LogPen& pen);
Hbrush create_solid_brush(Colorref color);
Hbrush create_hatch_brush(int hatch, Colorref color);
Hbrush create_pattern_brush(Hbitmap bitmap);   // copies the bitmap's pixels
Hbrush create_brush_indirect(const LogBrush& brush);
Hfont create_font_indirect(const LogFont& font);
Hfont create_font(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, uint32_t italic, uint32_t underline, uint32_t strike_out,
                  uint32_t char_set, uint32_t out_precision, uint32_t clip_precision,
                  uint32_t quality, uint32_t pitch_and_family, const char* face);
// Point size to the negative height a font description wants: -(points x 96 / 72), halves
// away from zero.
int32_t font_height_from_points(double points);

// A new bitmap; bits (optional) in get_bitmap_bits' layout. Planes x bits 1 makes a
// monochrome bitmap, anything else a colour one.
Hbitmap create_bitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bits_per_pixel,
                      const void* bits);
Hbitmap create_compatible_bitmap(Hdc hdc, int32_t width, int32_t height);
// Rows top first. Colour: 4 bytes per pixel blue, green, red, 0. Monochrome: 1 bit per
// pixel, most significant first, 1 = white, rows padded to 16 bits. Both answer the bytes
// copied and never write beyond `size`.
int32_t get_bitmap_bits(Hbitmap bitmap, size_t size, void* bits);
int32_t set_bitmap_bits(Hbitmap bitmap, size_t size, const void* bits);

Hgdiobj select_object(Hdc hdc, Hgdiobj object);   // answers the previous one (regions: kind)
bool delete_object(Hgdiobj object);   // a selected object goes when it is deselected
uint32_t get_object_type(Hgdiobj object);
Hgdiobj get_current_object(Hdc hdc, uint32_t type);
bool get_object(Hgdiobj object, LogPen& out);
bool get_object(Hgdiobj object, LogBrush& out);
bool get_object(Hgdiobj object, LogFont& out);     // as requested, face included
bool get_object(Hgdiobj object, BitmapInfo& out);
bool get_object(Hpalette palette, uint16_t& entry_count);

// ---- state ---------------------------------------------------------------------------

Colorref set_text_color(Hdc hdc, Colorref color);
Colorref get_text_color(Hdc hdc);
Colorref set_bk_color(Hdc hdc, Colorref color);
Colorref get_bk_color(Hdc hdc);
int set_bk_mode(Hdc hdc, int mode);
int get_bk_mode(Hdc hdc);
int set_rop2(Hdc hdc, int mode);
int get_rop2(Hdc hdc);
uint32_t set_text_align(Hdc hdc, uint32_t align);
uint32_t get_text_align(Hdc hdc);
int set_poly_fill_mode(Hdc hdc, int mode);
int set_stretch_blt_mode(Hdc hdc, int mode);
int get_stretch_blt_mode(Hdc hdc);
bool set_brush_org(Hdc hdc, int32_t x, int32_t y, Point* previous);
bool move_to(Hdc hdc, int32_t x, int32_t y, Point* previous);
bool get_current_position(Hdc hdc, Point& out);

// ---- mapping -------------------------------------------------------------------------

int set_map_mode(Hdc hdc, int mode);
int get_map_mode(Hdc hdc);
bool set_window_ext(Hdc hdc, int32_t x, int32_t y, Size* previous);
bool set_viewport_ext(Hdc hdc, int32_t x, int32_t y, Size* previous);
bool set_window_org(Hdc hdc, int32_t x, int32_t y, Point* previous);
bool set_viewport_org(Hdc hdc, int32_t x, int32_t y, Point* previous);
bool offset_window_org(Hdc hdc, int32_t dx, int32_t dy, Point* previous);
bool offset_viewport_org(Hdc hdc, int32_t dx, int32_t dy, Point* previous);
bool get_window_ext(Hdc hdc, Size& out);
bool get_viewport_ext(Hdc hdc, Size& out);
bool get_window_org(Hdc hdc, Point& out);
bool get_viewport_org(Hdc hdc, Point& out);
bool lp_to_dp(Hdc hdc, Point* points, int count);
bool dp_to_lp(Hdc hdc, Point* points, int count);

// ---- clipping and regions (rectangles in device units) -------------------------------

Hrgn create_rect_rgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
Hrgn create_rect_rgn_indirect(const Rect& rect);
int combine_rgn(Hrgn destination, Hrgn a, Hrgn b, int mode);
bool set_rect_rgn(Hrgn region, int32_t left, int32_t top, int32_t right, int32_t bottom);
int offset_rgn(Hrgn region, int32_t dx, int32_t dy);
bool pt_in_region(Hrgn region, int32_t x, int32_t y);
int get_rgn_box(Hrgn region, Rect& out);
int select_clip_rgn(Hdc hdc, Hrgn region);   // a copy; 0 removes the clip
int intersect_clip_rect(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
int exclude_clip_rect(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
int get_clip_box(Hdc hdc, Rect& out);        // logical units
int get_clip_rgn(Hdc hdc, Hrgn region);      // 1 with a clip, 0 without, -1 on failure
bool pt_visible(Hdc hdc, int32_t x, int32_t y);

// ---- pixels, lines, shapes -----------------------------------------------------------

Colorref set_pixel(Hdc hdc, int32_t x, int32_t y, Colorref color);
Colorref get_pixel(Hdc hdc, int32_t x, int32_t y);   // CLR_INVALID outside image or clip
bool line_to(Hdc hdc, int32_t x, int32_t y);
bool polyline(Hdc hdc, const Point* points, int count);
bool polygon(Hdc hdc, const Point* points, int count);
bool rectangle(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool ellipse(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool round_rect(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                int32_t ellipse_width, int32_t ellipse_height);
bool arc(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
         int32_t y1, int32_t x2, int32_t y2);
bool pie(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
         int32_t y1, int32_t x2, int32_t y2);
bool chord(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
           int32_t y1, int32_t x2, int32_t y2);
int fill_rect(Hdc hdc, const Rect& rect, Hbrush brush);
int frame_rect(Hdc hdc, const Rect& rect, Hbrush brush);
bool invert_rect(Hdc hdc, const Rect& rect);
bool fill_rgn(Hdc hdc, Hrgn region, Hbrush brush);
bool flood_fill(Hdc hdc, int32_t x, int32_t y, Colorref border);
bool ext_flood_fill(Hdc hdc, int32_t x, int32_t y, Colorref color, uint32_t kind);

// ---- blits ---------------------------------------------------------------------------

bool bit_blt(Hdc destination, int32_t x, int32_t y, int32_t width, int32_t height, Hdc source,
             int32_t source_x, int32_t source_y, uint32_t rop);
bool stretch_blt(Hdc destination, int32_t x, int32_t y, int32_t width, int32_t height,
                 Hdc source, int32_t source_x, int32_t source_y, int32_t source_width,
                 int32_t source_height, uint32_t rop);
bool pat_blt(Hdc hdc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop);

// ---- text ----------------------------------------------------------------------------

bool text_out(Hdc hdc, int32_t x, int32_t y, const char* text, int32_t length);
// Answers the height of the text drawn (or measured with DT_CALCRECT, which widens or
// narrows `rect` to the text). length -1: up to the terminating zero.
int draw_text(Hdc hdc, const char* text, int32_t length, Rect& rect, uint32_t format);
// Tab stops in pixels, in increasing order; none: every 8 average character widths; one:
// every that many pixels. Answers height in the high word and width in the low word.
int32_t tabbed_text_out(Hdc hdc, int32_t x, int32_t y, const char* text, int32_t length,
                        int tab_count, const int32_t* tab_stops, int32_t tab_origin);
int32_t get_tabbed_text_extent(Hdc hdc, const char* text, int32_t length, int tab_count,
                               const int32_t* tab_stops);
bool get_text_extent_point(Hdc hdc, const char* text, int32_t length, Size& out);
bool get_text_metrics(Hdc hdc, TextMetric& out);
int get_text_face(Hdc hdc, int size, char* out);   // the face as requested
bool get_char_width(Hdc hdc, uint32_t first, uint32_t last, int32_t* widths);

// ---- system colours and palettes ----------------------------------------------------

Colorref get_sys_color(int index);
Hbrush get_sys_color_brush(int index);   // stock: deleting it does nothing

Hpalette create_palette(const PaletteEntry* entries, uint16_t count);
Hpalette select_palette(Hdc hdc, Hpalette palette, bool force_background);
uint32_t realize_palette(Hdc hdc);
uint32_t get_palette_entries(Hpalette palette, uint32_t start, uint32_t count, PaletteEntry* out);
uint32_t get_system_palette_entries(Hdc hdc, uint32_t start, uint32_t count, PaletteEntry* out);
uint32_t get_nearest_palette_index(Hpalette palette, Colorref color);

namespace testing {
// The installed family the font is drawn in at its own size, and its character height in
// pixels; "" and 0 for a dead handle.
std::string font_family_drawn(Hfont font);
int32_t font_char_height_drawn(Hfont font);
}  // namespace testing

}  // namespace plat
