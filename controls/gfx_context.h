#pragma once
// The one shared drawing context of the program's custom painting: bound to one window at a
// time, it holds the colours and the current position that the gfx_* operations use. Every
// operation does nothing and answers 0 while no context is current. Colours are COLORREFs.
#include <cstdint>
#include <string_view>

#include "plat/types.h"

struct GfxContext {
    plat::Hwnd window = 0;
    plat::Hdc dc = 0;
    int32_t fill_pattern = 0;   // kept for callers; nothing draws with it
    plat::Colorref fill_color = plat::rgb(0, 0, 0);
    plat::Colorref line_color = plat::rgb(255, 255, 255);
    plat::Colorref text_color = plat::rgb(0, 0, 0);
    plat::Colorref text_back = plat::rgb(255, 255, 255);
    plat::Hfont saved_font = 0;   // what the first font selected replaced; put back on release
};

// ---- binding -------------------------------------------------------------------------

// A new context over the window's device context, made current with font 0 selected. On
// failure a "Graphics" error box says why and no context is current.
GfxContext* gfx_create_context(plat::Hwnd window);
// The current context when it is the window's; otherwise the current one is released and a
// context is made for the window.
GfxContext* gfx_use_window(plat::Hwnd window);
// Releases the current context when it belongs to the window.
void gfx_drop_window(plat::Hwnd window);
// Puts the saved font back, releases the device context and frees the context.
void gfx_release_context(GfxContext* context);
GfxContext* gfx_current();
// Points the current context at another device context (a painter's paint context) and
// answers the one it drew on before, to be put back the same way; 0 without a context.
plat::Hdc gfx_swap_dc(plat::Hdc dc);

// ---- the three shared fonts ----------------------------------------------------------

// Font 0: face 0 at 8 points bold; font 1: face 1 at 8 points; font 2: face 2 at 6 points.
void gfx_create_fonts(std::string_view face0, std::string_view face1, std::string_view face2);
void gfx_delete_fonts();
// Font 0, 1 or 2; 0 for another index.
plat::Hfont gfx_font(int32_t index);
// A handle stands for itself.
plat::Hfont gfx_font(plat::Hfont font);
// Selects the font into the current device context; the first selection into a context saves
// the font it replaces.
int32_t gfx_select_font(int32_t index);
int32_t gfx_select_font(plat::Hfont font);

// ---- colours and position ------------------------------------------------------------

int32_t gfx_set_line_color(plat::Colorref color);
int32_t gfx_set_text_color(plat::Colorref color);
int32_t gfx_set_text_back(plat::Colorref color);
int32_t gfx_set_fill(int32_t pattern, plat::Colorref color);
int32_t gfx_move_to(int32_t x, int32_t y);
int32_t gfx_get_x();
int32_t gfx_get_y();
// Width and height of the text in the selected font.
plat::Size gfx_text_size(std::string_view text);

// ---- drawing: each makes its pen or brush for the call --------------------------------

// 1-pixel lines in the line colour, end point excluded; the position ends at the end point.
int32_t gfx_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t gfx_line_to(int32_t x, int32_t y);
int32_t gfx_line_to_width(int32_t x, int32_t y, int32_t width);
// left..right-1 by top..bottom-1, filled and outlined in the fill colour.
int32_t gfx_bar(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The outline alone, in the line colour.
int32_t gfx_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The top-left of the text's cell at (x, y), in the text colour on the text background; the
// background mode of the device context is left as it is.
int32_t gfx_text(int32_t x, int32_t y, std::string_view text);
// An ellipse in the square of half-side diameter / 2 around (x, y), with the pen and brush
// already selected.
int32_t gfx_circle(int32_t x, int32_t y, int32_t diameter);
// Fills around (x, y) up to the border colour with the fill colour.
int32_t gfx_flood_fill(int32_t x, int32_t y, plat::Colorref border);
