// Changing a DIB's or a bitmap's depth and compression: which requests are taken, and the
// pixels surviving every form, run-length ones included.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "controls/dib_bytes.h"
#include "controls/dib_format.h"
#include "controls/dib_helpers.h"
#include "controls/gfx_palette.h"
#include "plat/dib.h"
#include "plat/gdi.h"

namespace {

using Pixels = std::vector<plat::Colorref>;

// A 24-bit DIB whose pixel (x, y), y from the top, is f(x, y).
Dib make_24(int32_t w, int32_t h, const std::function<plat::Colorref(int32_t, int32_t)>& f) {
    Dib dib = dib_create(w, h, 24);
    const size_t row = dib_row_bytes(w, 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Rows are stored bottom up and padded to four bytes. For a 6 x 3 picture a row takes
            // 20 bytes, not 18, and the top row starts at byte 40 of the bits.
            uint8_t* p = dib_bits(dib.bytes) + static_cast<size_t>(h - 1 - y) * row + static_cast<size_t>(x) * 3;
            const plat::Colorref c = f(x, y);
            // A Colorref keeps red in its low byte, while a 24-bit DIB stores blue first, so the
            // bytes go in reversed.
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
        }
    return dib;
}

// Gives the pixels as one list, top row first. The width and height are dropped, so comparing two
// results compares the colours only.
Pixels decoded(const Dib& dib) {
    int32_t w = 0, h = 0;
    Pixels out;
    EXPECT_TRUE(plat::dib_decode(dib.bytes, dib.size, w, h, out));
    return out;
}

// Byte 16 of the 40-byte header holds the compression and byte 20 the image size.
uint32_t compression_of(const Dib& dib) { return dib_bytes::get32(dib.bytes + 16); }
uint32_t image_size_of(const Dib& dib) { return dib_bytes::get32(dib.bytes + 20); }

// Runs of one colour and stretches where every pixel differs from the next, from the 16 colours.
plat::Colorref runs_and_stretches(int32_t x, int32_t y) {
    // Even rows start with nine equal pixels and then change at each step: 5, 1, 2, 3 from x = 9.
    // Odd rows step by 3 modulo 16, as in 1, 4, 7, 10, 13, 0 for y = 1, so neighbours never match.
    // Staying within 16 colours lets the 4-bit forms hold the picture without loss.
    if (y % 2 == 0) return gfx_color(x < 9 ? 4 : (x % 5) + 1);
    return gfx_color((x * 3 + y) % 16);
}

TEST(DibFormat, RequestsAreTakenOnlyForTheCompressionsADepthAllows) {
    Dib source24 = make_24(6, 3, runs_and_stretches);
    Dib source8 = change_dib_format(source24, 8, plat::BI_RGB);
    Dib source4 = change_dib_format(source24, 4, plat::BI_RGB);
    // The cases below read the depth out of these sources, so an empty one has to end the test
    // here.
    ASSERT_FALSE(source8.empty());
    ASSERT_FALSE(source4.empty());
    struct Case {
        const Dib* source;
        int32_t bits;
        uint32_t compression;
        int32_t depth;   // 0: refused
    };
    // Bits of 0 keep the source's own depth, so run-length 8 is taken from the 8-bit source but
    // refused from the 24-bit one. Each run-length form goes only with its own depth, and 16 bits,
    // 32 bits and bitfields are refused.
    const Case cases[] = {
        {&source24, 0, plat::BI_RGB, 24}, {&source24, 0, plat::BI_RLE8, 0}, {&source24, 0, plat::BI_RLE4, 0},
        {&source8, 0, plat::BI_RLE8, 8},  {&source8, 0, plat::BI_RLE4, 0},  {&source4, 0, plat::BI_RLE4, 4},
        {&source4, 0, plat::BI_RLE8, 0},  {&source24, 1, plat::BI_RGB, 1},  {&source24, 1, plat::BI_RLE8, 0},
        {&source24, 4, plat::BI_RLE4, 4}, {&source24, 4, plat::BI_RLE8, 0}, {&source24, 8, plat::BI_RLE8, 8},
        {&source24, 8, plat::BI_RLE4, 0}, {&source24, 24, plat::BI_RLE8, 0}, {&source24, 16, plat::BI_RGB, 0},
        {&source24, 32, plat::BI_RGB, 0}, {&source24, 8, plat::BI_BITFIELDS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(dib_bit_count(c.source->bytes)) + " to " + std::to_string(c.bits) + "/" +
                     std::to_string(c.compression));
        Dib out = change_dib_format(*c.source, c.bits, c.compression);
        EXPECT_EQ(out.empty(), c.depth == 0);
        if (!out.empty()) {
            EXPECT_EQ(dib_bit_count(out.bytes), c.depth);
            EXPECT_EQ(compression_of(out), c.compression);
        }
        dib_free(out);
    }
    // An empty source gives an empty result.
    EXPECT_TRUE(change_dib_format(Dib{}, 8, plat::BI_RGB).empty());
    dib_free(source24);
    dib_free(source8);
    dib_free(source4);
}

TEST(DibFormat, EveryFormKeepsThePixels) {
    struct Case {
        int32_t width;
        int32_t bits;
        uint32_t compression;
    };
    // Odd widths at 4 bits leave the last byte of a row half used: 13 pixels fill six and a half
    // bytes. At width 300 the stretches of differing pixels are 291 and 300 long, more than the
    // 255 that one run-length count byte can state, so they have to be split.
    const Case cases[] = {
        {13, 8, plat::BI_RLE8}, {7, 8, plat::BI_RLE8}, {13, 4, plat::BI_RLE4}, {7, 4, plat::BI_RLE4},
        {14, 4, plat::BI_RLE4}, {13, 8, plat::BI_RGB}, {13, 4, plat::BI_RGB},  {13, 24, plat::BI_RGB},
        {300, 8, plat::BI_RLE8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.bits) + "/" + std::to_string(c.compression));
        Dib source = make_24(c.width, 4, runs_and_stretches);
        Dib out = change_dib_format(source, c.bits, c.compression);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(decoded(out), decoded(source));
        if (c.compression != plat::BI_RGB) {
            // What remains after the header, whose size is its first field, and the colour table
            // is the stream itself.
            EXPECT_EQ(image_size_of(out), out.size - dib_bytes::get32(out.bytes) - dib_palette_size(out.bytes))
                << "a run-length DIB states its stream's length";
        }
        dib_free(source);
        dib_free(out);
    }

    // Black and white survive one bit per pixel.
    Dib mono = make_24(11, 3, [](int32_t x, int32_t y) { return (x + y) % 3 ? plat::rgb(255, 255, 255) : 0; });
    Dib out = change_dib_format(mono, 1, plat::BI_RGB);
    EXPECT_EQ(decoded(out), decoded(mono));
    dib_free(mono);
    dib_free(out);
}

TEST(DibFormat, RunsCompressAndTheSourceTableIsKept) {
    Dib flat = make_24(64, 8, [](int32_t, int32_t y) { return y < 4 ? plat::rgb(10, 20, 30) : plat::rgb(200, 0, 0); });
    // Each row of the picture is a single colour, so the 512 bytes of plain 8-bit rows leave
    // plenty to compress.
    Dib plain8 = change_dib_format(flat, 8, plat::BI_RGB);
    ASSERT_FALSE(plain8.empty());
    EXPECT_EQ(dib_num_colors(plain8.bytes), 2) << "a picture of two colours gets a table of two";
    // Bits of 0 keep the 8-bit depth, so only the compression changes and the colour table can be
    // carried over.
    Dib rle8 = change_dib_format(plain8, 0, plat::BI_RLE8);
    ASSERT_FALSE(rle8.empty());
    EXPECT_LT(rle8.size, plain8.size);
    EXPECT_EQ(dib_num_colors(rle8.bytes), 2);
    // Two table entries of four bytes each follow the 40-byte header.
    EXPECT_EQ(std::memcmp(rle8.bytes + 40, plain8.bytes + 40, 8), 0) << "the same table, in the same order";
    EXPECT_EQ(decoded(rle8), decoded(flat));
    dib_free(flat);
    dib_free(plain8);
    dib_free(rle8);
}

TEST(DibFormat, ABitmapIsReadAtTheRequestedFormWithTheGivenPalette) {
    // Four bytes for each pixel, blue first, with the top row of six pixels ahead of the bottom
    // one.
    std::vector<uint8_t> bits(4 * 6 * 2, 0);
    for (size_t i = 0; i < 6; ++i) bits[i * 4 + 2] = 250;           // top row: nearly red
    for (size_t i = 6; i < 12; ++i) bits[i * 4 + 0] = 240;          // bottom row: nearly blue
    const plat::Hbitmap bitmap = plat::create_bitmap(6, 2, 1, 32, bits.data());
    ASSERT_NE(bitmap, 0u);
    EXPECT_TRUE(change_bitmap_format(bitmap, 0, plat::BI_RGB, 0).empty()) << "depth 0 needs a run-length form";

    // With depth 0 the run-length form decides the depth, here 8.
    Dib own = change_bitmap_format(bitmap, 0, plat::BI_RLE8, 0);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(dib_bit_count(own.bytes), 8);
    EXPECT_EQ(compression_of(own), plat::BI_RLE8);
    dib_free(own);

    // Neither colour is in the bitmap exactly. The 250 red and the 240 blue have to come out as
    // these full ones, which shows that the given palette was used.
    const plat::PaletteEntry entries[] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
    const plat::Hpalette palette = plat::create_palette(entries, 2);
    Dib mapped = change_bitmap_format(bitmap, 4, plat::BI_RLE4, palette);
    ASSERT_FALSE(mapped.empty());
    EXPECT_EQ(dib_num_colors(mapped.bytes), 2);
    const Pixels px = decoded(mapped);
    // Checked before indexing: pixel 0 is the top left and pixel 11 the bottom right of the 6 x 2
    // picture.
    ASSERT_EQ(px.size(), 12u);
    EXPECT_EQ(px[0], plat::rgb(255, 0, 0));
    EXPECT_EQ(px[11], plat::rgb(0, 0, 255));
    dib_free(mapped);
    plat::delete_object(palette);
    plat::delete_object(bitmap);
}

}  // namespace
