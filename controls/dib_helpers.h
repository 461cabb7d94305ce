#pragma once
// Packed device-independent bitmaps held in blocks of their own: sizes, creation, painting,
// palettes, conversion to and from bitmaps, and .BMP files. The decoding and painting of the
// pixels is the platform's; these helpers own the blocks and the file format.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "plat/types.h"

// A packed DIB: header, colour table, rows bottom first. Empty when bytes is null.
struct Dib {
    uint8_t* bytes = nullptr;
    size_t size = 0;
    bool empty() const { return bytes == nullptr; }
};

// Bytes of a row padded to 4: ((width x bits + 31) / 32) x 4.
size_t dib_row_bytes(int32_t width, int32_t bits_per_pixel);

// Read from either header form of the DIB's first bytes.
int32_t dib_width(const uint8_t* dib);
int32_t dib_height(const uint8_t* dib);
int32_t dib_bit_count(const uint8_t* dib);
// The colours-used field when set (information header), else 2, 16 or 256 by depth, 0 above.
int32_t dib_num_colors(const uint8_t* dib);
// The colour table's bytes: 4 an entry after an information header, 3 after a core header.
int32_t dib_palette_size(const uint8_t* dib);
uint8_t* dib_bits(uint8_t* dib);
const uint8_t* dib_bits(const uint8_t* dib);

// A zero-filled DIB with an information header; the depth becomes 1, 4, 8 or 24 (up to 1, up
// to 4, up to 8, up to 24; anything deeper 4). Empty on failure.
Dib dib_create(int32_t width, int32_t height, int32_t bits_per_pixel);
void dib_free(Dib& dib);

// A palette of the DIB's colour table; 0 when it has none.
plat::Hpalette dib_create_palette(const Dib& dib);
// The device's palette size, or its colour count when it has no palette.
int32_t palette_entries_on_device(plat::Hdc dc);
// The system palette's entries as a palette of their own.
plat::Hpalette system_palette();

// A screen-compatible bitmap of the DIB's pixels; the palette, when given, is selected and
// realised on the screen meanwhile. 0 on failure.
plat::Hbitmap dib_to_bitmap(const Dib& dib, plat::Hpalette palette);
// A DIB of the bitmap: 1 bit for a monochrome bitmap, 24 for a colour one. Empty on failure.
Dib bitmap_to_dib(plat::Hbitmap bitmap, plat::Hpalette palette);

// Reads a .BMP file (with the wait cursor); empty when it cannot be opened or is refused.
Dib dib_read_file(std::string_view path);
// Reads a .BMP file from its start: "BM", a 40-byte information header whose fields are
// checked before anything is sized from them, the colour table and the rows.
Dib dib_read(std::FILE* file);

// Results of dib_save_file.
enum : int32_t {
    DIB_SAVE_OK = 0,
    DIB_SAVE_CANNOT_LOCK = 3,
    DIB_SAVE_WRITE_FAILED = 4,
    DIB_SAVE_NO_DIB = 20,
    DIB_SAVE_CORE_HEADER = 21,   // old-form header: nothing written
};
// Writes the DIB as a .BMP file. A plain DIB's image size is computed and stored in its
// header; a run-length one keeps its own.
int32_t dib_save_file(Dib& dib, std::string_view path);

// Paints the source rectangle (source y counted from the top, as the caller sees the picture)
// onto the destination: rows copied straight when the sizes are equal, else stretched with
// eliminated rows and columns deleted. The palette, when given, is selected as a background
// palette and put back.
void dib_paint(plat::Hdc dc, const plat::Rect& destination, const Dib& dib, const plat::Rect& source,
               plat::Hpalette palette);
void bitmap_paint(plat::Hdc dc, const plat::Rect& destination, plat::Hbitmap bitmap, const plat::Rect& source,
                  plat::Hpalette palette);
// The whole DIB unstretched at (x, y).
void dib_paint_at(plat::Hdc dc, const Dib& dib, int32_t x, int32_t y, plat::Hpalette palette);

// The whole bitmap copied to (x, y) with the raster operation through a memory context.
void draw_bitmap(plat::Hbitmap bitmap, plat::Hdc dc, int32_t x, int32_t y, uint32_t rop);
int32_t bitmap_width(plat::Hbitmap bitmap);
int32_t bitmap_height(plat::Hbitmap bitmap);
