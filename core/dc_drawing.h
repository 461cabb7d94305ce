#pragma once
// Drawing primitives on a plain device context: lines, frames, 3-D bevels, buttons, the
// small down arrow, bitmaps with a raster operation, and saving and restoring a piece of the
// screen. Each creates the pens and brushes it needs and deletes them afterwards, and puts
// back what it selected. Rectangles' right and bottom lie outside the drawn area.
#include <cstdint>

#include "plat/types.h"

// Grey (128, 128, 128), silver (192, 192, 192) and white, the colours of every bevel.
constexpr plat::Colorref DRAW_GREY = plat::rgb(128, 128, 128);
constexpr plat::Colorref DRAW_SILVER = plat::rgb(192, 192, 192);
constexpr plat::Colorref DRAW_WHITE = plat::rgb(255, 255, 255);

// n nested rings, ring k running k pixels inside the rectangle: top and left edges in the
// first colour, right and bottom edges in the second, bottom-left and top-right corner pixels
// silver. Style 0 (sunken): grey then white; 1 (raised): white then grey; other: black both.
void draw_bevel_rect(plat::Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t n,
                     int32_t style);
void draw_bevel(plat::Hdc dc, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t n, int16_t style);

// The rectangle filled with a solid colour.
void fill_rect_color(plat::Hdc dc, const plat::Rect& rect, plat::Colorref color);

// An n-pixel frame in the colour inside the rectangle.
void draw_frame_rect(plat::Hdc dc, const plat::Rect& rect, plat::Colorref color, int32_t n);
void draw_frame(plat::Hdc dc, const plat::Rect& rect, plat::Colorref color, int16_t n);

// (x, y) to (x + w, y + h) outlined with a 1-pixel pen of pen_color and filled.
void draw_filled_rect(plat::Hdc dc, int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref fill_color,
                      plat::Colorref pen_color);
void draw_filled_rect_hdc(plat::Hdc dc, int16_t x, int16_t y, int16_t w, int16_t h, plat::Colorref fill_color,
                          plat::Colorref pen_color);

// A solid line of the pen width, end point excluded.
void draw_line(plat::Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref color, int32_t width);

// Every second pixel of a horizontal or vertical line, from the smaller coordinate up to the
// larger (excluded); nothing for a slanted line.
void draw_dotted_line(plat::Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref color);

// Type 0: sunken bevel of n pixels; 1: raised; 2: raised for n = 1, else an n-pixel silver
// frame with a raised bevel on its outer edge and a sunken one n - 1 pixels inside; other
// types draw nothing.
void draw_border(plat::Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t n, int32_t type);

// A two-pixel sunken border: outer top and left grey, outer bottom and right white, inner top
// and left in the system's window-frame colour, inner bottom and right silver.
void draw_sunken_field(plat::Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

// A push button's face: a 1-pixel frame in the window-frame colour; pressed, grey inner top
// and left lines; else white inner top and left, two grey lines at the bottom, and two grey
// lines at the right unless the window-frame colour is silver.
void draw_button_face(plat::Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool pressed);

// A 3-D box. Pressed: filled grey, black outline, black inner top and left lines. Otherwise
// filled silver, outlined in black when asked (else with the pen already selected), with a
// raised inner ring: white top and left, grey right and bottom, silver corners.
void draw_3d_box(plat::Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool pressed,
                 bool black_outline);

// A downward triangle of four rows: row i at y + i from x + i - 2 up to x - i + 5 (excluded).
void draw_down_arrow(plat::Hdc dc, int32_t x, int32_t y, plat::Colorref color);

// The whole bitmap copied to (x, y) with the raster operation; the destination's background
// colour is set to white and its text colour to black, so a monochrome mask maps 1 to white
// and 0 to black.
void draw_bitmap_rop(plat::Hdc dc, int32_t x, int32_t y, plat::Hbitmap bitmap, uint32_t rop);

// A new bitmap holding the rectangle's pixels; 0 when none can be made.
plat::Hbitmap save_screen_rect(plat::Hdc dc, const plat::Rect& rect);
// Copies the bitmap back to the rectangle's place and deletes it.
void restore_screen_rect(plat::Hbitmap bitmap, plat::Hdc dc, const plat::Rect& rect);
