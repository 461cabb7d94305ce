#pragma once
// Packed device-independent bitmaps: a header (40-byte information header or 12-byte core
// header), the colour table, then the pixel rows (bottom row first unless the height is
// negative, each padded to 4 bytes), plain or run-length encoded. Every size the header
// states is checked against the bytes given before anything is sized from it.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "plat/types.h"

namespace plat {

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
enum : uint32_t { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
constexpr uint32_t DIB_INFO_HEADER_SIZE = 40;
constexpr uint32_t DIB_CORE_HEADER_SIZE = 12;

// What a packed DIB's header says, once checked.
struct DibHeader {
    uint32_t header_size = 0;
    int32_t width = 0;
    int32_t height = 0;            // always positive
    bool top_down = false;         // the header's height was negative
    uint16_t bit_count = 0;
    uint32_t compression = BI_RGB;
    uint32_t size_image = 0;       // as stated (the compressed length for run-length DIBs)
    uint32_t colors_used = 0;      // as stated
    uint32_t color_count = 0;      // entries of the colour table
    uint32_t color_entry_size = 4; // 4 after an information header, 3 after a core header
    size_t bits_offset = 0;        // from the start of the DIB to the pixel rows
    size_t row_bytes = 0;          // of a plain row
};

// Reads and checks the header of a packed DIB of `size` bytes: false when the header is
// malformed, says the DIB needs more bytes than there are, or gives a run-length picture more
// pixels than its stream can place.
bool dib_read_header(const uint8_t* dib, size_t size, DibHeader& out);

// Decodes a packed DIB into colours, top row first. Pixels a run-length stream skips take
// colour 0 of the table; indices beyond the table are black.
bool dib_decode(const uint8_t* dib, size_t size, int32_t& width, int32_t& height, std::vector<Colorref>& pixels);

// Paints part of a DIB unstretched at (x, y): the source rectangle starts at source_x and
// at source_y counted from the DIB's bottom row. Answers the rows painted, 0 on failure.
int32_t set_dibits_to_device(Hdc hdc, int32_t x, int32_t y, int32_t width, int32_t height,
                             int32_t source_x, int32_t source_y, const uint8_t* dib, size_t size);

// Stretches part of a DIB (source y counted from the bottom row) onto the rectangle with a
// raster operation and the context's stretch mode. Answers the rows of the source used, 0 on
// failure.
int32_t stretch_dibits(Hdc hdc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x,
                       int32_t source_y, int32_t source_width, int32_t source_height, const uint8_t* dib,
                       size_t size, uint32_t rop);

// A colour bitmap with the DIB's pixels; 0 on failure.
Hbitmap create_dibitmap(Hdc hdc, const uint8_t* dib, size_t size);

// A packed DIB (information header, colour table, rows bottom first) of a bitmap's pixels at
// 1 (black and white), 24 or 32 bits per pixel; false for other depths or a dead bitmap.
bool get_dibits(Hbitmap bitmap, uint16_t bit_count, std::vector<uint8_t>& packed);

}  // namespace plat
