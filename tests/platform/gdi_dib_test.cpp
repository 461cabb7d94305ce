// Device-independent bitmaps: decoding every depth and encoding, refusing lying headers,
// painting with source rows counted from the bottom.
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "gdi_surface.h"
#include "plat/dib.h"

using namespace plat;
using gdi_test::Surface;

namespace {

// Feeds packed bitmaps, a header followed by colour table and pixel data in one buffer, to the
// header reader, the decoder and the drawing calls, and compares the results with pixels written
// out by hand. Input comes from fixture files, from copies of them with single header fields
// overwritten, or from a small builder for the 16 and 32-bit layouts. Decoded pixels run from the
// top row down whatever order the file stores, whereas source rows passed to the drawing calls
// count from the bottom. Refusal must be consistent: where the header reader says no, decoding,
// bitmap creation and drawing say no too.
constexpr Colorref K = rgb(0, 0, 0), R = rgb(255, 0, 0), G = rgb(0, 255, 0), B = rgb(0, 0, 255),
                   W = rgb(255, 255, 255), Y = rgb(255, 255, 0), C = rgb(0, 255, 255), M = rgb(255, 0, 255);

// The whole file in a buffer of exactly its size, so that reading past it is caught.
std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(VOSK_FIXTURES) + "/dib/" + name, std::ios::binary);
    // A missing file is reported here, but the function goes on and returns an empty vector, so
    // the caller's own checks fail as well.
    EXPECT_TRUE(in.good()) << name;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores the value low byte first, as the format requires, whatever the host's byte order: 300
// becomes 2C 01 00 00. The four bytes must already exist in the vector; nothing is grown.
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}
void put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}

struct DecodeCase {
    const char* file;
    int32_t width, height;
    std::vector<Colorref> pixels;   // top row first
};

TEST(GdiDib, EveryDepthAndEncodingDecodesToItsPixels) {
    const DecodeCase cases[] = {
        {"mono_bottom_up.dib", 4, 2, {R, B, B, R, B, R, R, B}},
        {"four_bit_bottom_up.dib", 4, 2, {R, G, B, W, K, Y, C, M}},
        {"eight_bit_top_down.dib", 3, 2, {R, G, B, K, Y, C}},
        {"true_colour_bottom_up.dib", 3, 2, {R, G, B, W, K, Y}},
        {"rle8.dib", 4, 3, {K, K, Y, Y, R, R, B, W, K, Y, C, M}},
        {"rle4.dib", 4, 2, {R, G, R, G, K, Y, C, M}},
        {"core_header.dib", 2, 2, {Y, C, M, R}},
    };
    // Comparing whole vectors checks the number of pixels as well as their order, so row padding
    // leaking into the result would fail too.
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> dib = fixture(c.file);
        int32_t w = 0, h = 0;
        std::vector<Colorref> pixels;
        ASSERT_TRUE(dib_decode(dib.data(), dib.size(), w, h, pixels));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(pixels, c.pixels);
    }
}

TEST(GdiDib, HeaderFacts) {
    DibHeader h;
    std::vector<uint8_t> rle = fixture("rle8.dib");
    ASSERT_TRUE(dib_read_header(rle.data(), rle.size(), h));
    EXPECT_EQ(h.compression, BI_RLE8);
    EXPECT_EQ(h.color_count, 8u);
    // The pixel data begins after the 40-byte header and 8 colours of 4 bytes, at offset 72.
    EXPECT_EQ(h.bits_offset, 40u + 8 * 4);
    std::vector<uint8_t> core = fixture("core_header.dib");
    ASSERT_TRUE(dib_read_header(core.data(), core.size(), h));
    EXPECT_EQ(h.header_size, DIB_CORE_HEADER_SIZE);
    EXPECT_EQ(h.color_entry_size, 3u);
    // The core header has no field for a colour count, so it follows from the depth: 16 entries of
    // 3 bytes each.
    EXPECT_EQ(h.color_count, 16u);
    std::vector<uint8_t> top = fixture("eight_bit_top_down.dib");
    ASSERT_TRUE(dib_read_header(top.data(), top.size(), h));
    EXPECT_TRUE(h.top_down);
    // A top-down picture stores its height as a negative number; the header reader turns that into
    // a flag and a positive height. Its rows of 3 one-byte pixels are padded to 4 bytes.
    EXPECT_EQ(h.height, 2);
    EXPECT_EQ(h.row_bytes, 4u);
}

TEST(GdiDib, HeaderThatLiesAboutItsSizesIsRefused) {
    std::vector<uint8_t> dib = fixture("lying_sizes.dib");
    DibHeader h;
    EXPECT_FALSE(dib_read_header(dib.data(), dib.size(), h));
    int32_t w, ht;
    std::vector<Colorref> pixels;
    EXPECT_FALSE(dib_decode(dib.data(), dib.size(), w, ht, pixels));
    EXPECT_EQ(create_dibitmap(0, dib.data(), dib.size()), 0u);
    Surface s(8, 8);
    // The return value counts rows drawn, so 0 is the refusal, and the surface must be left
    // unmarked.
    EXPECT_EQ(set_dibits_to_device(s.dc(), 0, 0, 3, 1, 0, 0, dib.data(), dib.size()), 0);
    EXPECT_EQ(s.ink_box(), Rect{});
}

TEST(GdiDib, MalformedHeadersAreRefused) {
    const std::vector<uint8_t> good = fixture("true_colour_bottom_up.dib");
    const std::vector<uint8_t> rle = fixture("rle8.dib");
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // Each edit breaks one rule in an otherwise valid file. The offsets are those of the 40-byte
    // header: 4 width, 8 height, 12 planes, 14 bits per pixel, 16 compression, 20 stated data
    // length, 32 colours used. The huge case would overflow a 32-bit size computation, and 300
    // colours exceed the 256 that 8 bits can index.
    const struct { const char* name; const std::vector<uint8_t>* base; Edit edit; } cases[] = {
        {"one byte short", &good, [](auto& v) { v.pop_back(); }},
        {"header cut", &good, [](auto& v) { v.resize(30); }},
        {"zero width", &good, [](auto& v) { put32(v, 4, 0); }},
        {"zero height", &good, [](auto& v) { put32(v, 8, 0); }},
        {"two planes", &good, [](auto& v) { put16(v, 12, 2); }},
        {"three bits", &good, [](auto& v) { put16(v, 14, 3); }},
        {"unknown header size", &good, [](auto& v) { put32(v, 0, 41); }},
        {"unknown compression", &good, [](auto& v) { put32(v, 16, 7); }},
        {"run-length at 24 bits", &good, [](auto& v) { put32(v, 16, BI_RLE8); }},
        {"huge", &good, [](auto& v) { put32(v, 4, 0x7FFFFFFF); put32(v, 8, 0x7FFFFFFF); }},
        {"more colours than the depth has", &rle, [](auto& v) { put32(v, 32, 300); }},
        {"run-length top down", &rle, [](auto& v) { put32(v, 8, static_cast<uint32_t>(-3)); }},
        {"run-length longer than the data", &rle, [](auto& v) { put32(v, 20, 200); }},
        {"literal run cut by the stated length", &rle, [](auto& v) { put32(v, 20, 4); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> dib = *c.base;
        c.edit(dib);
        // Removes spare capacity after an edit that shortened the data, so that a read beyond the
        // end is not hidden by leftover room.
        dib.shrink_to_fit();
        int32_t w, h;
        std::vector<Colorref> pixels;
        EXPECT_FALSE(dib_decode(dib.data(), dib.size(), w, h, pixels)) << c.name;
    }
}

// A run-length picture is sized before its stream is read, so its pixels are bounded by what
// the stream can place: 255 for each two-byte code. The fixture is a 212-byte file that claims
// 8192 x 8192 pixels over a stream of 82 line ends.
TEST(GdiDib, RunLengthPicturesClaimNoMorePixelsThanTheirStreamPlaces) {
    std::vector<uint8_t> claims = fixture("rle_larger_than_its_stream.dib");
    ASSERT_EQ(claims.size(), 212u);
    DibHeader h;
    // 82 codes at 255 pixels each bound the stream to 20,910 pixels, while the header claims over
    // 67 million.
    EXPECT_FALSE(dib_read_header(claims.data(), claims.size(), h));
    int32_t w = 0, ht = 0;
    std::vector<Colorref> pixels;
    EXPECT_FALSE(dib_decode(claims.data(), claims.size(), w, ht, pixels));
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(create_dibitmap(0, claims.data(), claims.size()), 0u);

    // The 24-byte stream of rle8.dib runs at most 12 x 255 pixels. A picture of up to a million
    // pixels is taken whatever its stream (an end-of-bitmap code leaves the rest to the first
    // colour); a larger one is refused, with its stated length or the rest of the file; with a
    // stream that could run them all, it is read.
    const std::vector<uint8_t> rle = fixture("rle8.dib");
    // The widest picture of 3 rows within the limit: 349,525 x 3 is 1,048,575, one below 2^20. One
    // column more gives 1,048,578 and is refused.
    const uint32_t whole = (1u << 20) / 3;
    const struct {
        uint32_t width;
        uint32_t stream_claimed;  // the stated length, 0 for the rest of the file
        bool taken;
    } cases[] = {
        {12 * 255 / 3 + 1, 24, true}, {whole, 24, true},  {whole, 0, true},
        {whole + 1, 24, false},       {whole + 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x 3, stated length " + std::to_string(c.stream_claimed));
        std::vector<uint8_t> dib = rle;
        put32(dib, 4, c.width);
        put32(dib, 20, c.stream_claimed);
        EXPECT_EQ(dib_read_header(dib.data(), dib.size(), h), c.taken);
    }
    // A picture left wholly to its first colour by an end-of-bitmap code is drawn.
    std::vector<uint8_t> blank = rle;
    put32(blank, 4, 64);
    put32(blank, 8, 64);
    DibHeader original;
    ASSERT_TRUE(dib_read_header(rle.data(), rle.size(), original));
    // Taken from the unedited header, since the new width and height do not move the pixel data.
    const size_t bits = original.bits_offset;
    blank.resize(bits + 2);
    // The pair 0, 1 is the end-of-bitmap code. It becomes the entire stream, and the stated length
    // is cut to 2 to match.
    blank[bits] = 0;
    blank[bits + 1] = 1;
    put32(blank, 20, 2);
    int32_t bw = 0, bh = 0;
    std::vector<Colorref> blank_pixels;
    ASSERT_TRUE(dib_decode(blank.data(), blank.size(), bw, bh, blank_pixels));
    EXPECT_EQ(bw, 64);
    EXPECT_EQ(bh, 64);
    EXPECT_EQ(blank_pixels.size(), 64u * 64u);
}

// Builds a one-row picture whose width is the number of values. The layout is the 40-byte header,
// then 12 bytes of masks when bitfields is set, then the row padded to 4 bytes. Only 16 and 32
// make sense for bits, because any value other than 16 is written as 32-bit pixels.
std::vector<uint8_t> sixteen_or_thirty_two(uint16_t bits, bool bitfields, const std::vector<uint32_t>& values) {
    size_t masks = bitfields ? 12 : 0;
    size_t row = (values.size() * bits / 8 + 3) / 4 * 4;
    std::vector<uint8_t> v(40 + masks + row, 0);
    put32(v, 0, 40);
    put32(v, 4, static_cast<uint32_t>(values.size()));
    put32(v, 8, 1);
    put16(v, 12, 1);
    put16(v, 14, bits);
    put32(v, 16, bitfields ? BI_BITFIELDS : BI_RGB);
    if (bitfields) {   // 5-6-5
        put32(v, 40, 0xF800);
        put32(v, 44, 0x07E0);
        put32(v, 48, 0x001F);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (bits == 16) put16(v, 40 + masks + i * 2, static_cast<uint16_t>(values[i]));
        else put32(v, 40 + masks + i * 4, values[i]);
    }
    return v;
}

TEST(GdiDib, SixteenAndThirtyTwoBitPixels) {
    // A channel at full strength must reach 255 whether it has 5 bits or 6, so 0x03E0 without
    // masks and 0x07E0 with them both decode to pure green. At 32 bits blue is the lowest byte:
    // 0x00102030 is rgb(0x10, 0x20, 0x30).
    const struct { const char* name; std::vector<uint8_t> dib; std::vector<Colorref> pixels; } cases[] = {
        {"16 bits 5-5-5", sixteen_or_thirty_two(16, false, {0x7C00, 0x03E0, 0x001F, 0x7FFF}), {R, G, B, W}},
        {"16 bits 5-6-5", sixteen_or_thirty_two(16, true, {0xF800, 0x07E0, 0x001F, 0x0000}), {R, G, B, K}},
        {"32 bits", sixteen_or_thirty_two(32, false, {0x00FF0000, 0x0000FF00, 0x00102030}), {R, G, rgb(0x10, 0x20, 0x30)}},
    };
    for (const auto& c : cases) {
        int32_t w, h;
        std::vector<Colorref> pixels;
        ASSERT_TRUE(dib_decode(c.dib.data(), c.dib.size(), w, h, pixels)) << c.name;
        EXPECT_EQ(pixels, c.pixels) << c.name;
    }
}

TEST(GdiDib, SourceRowsAreCountedFromTheBottom) {
    std::vector<uint8_t> dib = fixture("rle8.dib");   // rows: K K Y Y / R R B W / K Y C M
    Surface s(10, 10);
    // Two pixels from column 1 of the row one above the bottom: R B.
    EXPECT_EQ(set_dibits_to_device(s.dc(), 5, 5, 2, 1, 1, 1, dib.data(), dib.size()), 1);
    EXPECT_EQ(s.at(5, 5), R);
    EXPECT_EQ(s.at(6, 5), B);
    EXPECT_EQ(s.ink_box(), (Rect{5, 5, 7, 6}));

    // The whole picture doubled.
    Surface big(8, 6);
    // The result counts source rows, 3, and not the 6 rows covered. Each source pixel becomes a 2
    // x 2 block, so (7, 5) shows source column 3 of the last row.
    EXPECT_EQ(stretch_dibits(big.dc(), 0, 0, 8, 6, 0, 0, 4, 3, dib.data(), dib.size(), SRCCOPY), 3);
    EXPECT_EQ(big.at(7, 0), Y);
    EXPECT_EQ(big.at(0, 2), R);
    EXPECT_EQ(big.at(7, 5), M);
}

TEST(GdiDib, BitmapsToDibsAndBack) {
    // At 24 bits a row of 5 pixels is 15 bytes and needs one of padding, so the marks in opposite
    // corners would come back misplaced if writer and reader disagreed about it.
    Surface s(5, 3);
    set_pixel(s.dc(), 0, 0, R);
    set_pixel(s.dc(), 4, 2, rgb(1, 2, 3));
    for (uint16_t bits : {uint16_t{24}, uint16_t{32}}) {
        std::vector<uint8_t> packed;
        ASSERT_TRUE(get_dibits(s.bitmap(), bits, packed));
        Hbitmap copy = create_dibitmap(s.dc(), packed.data(), packed.size());
        Hdc dc = create_compatible_dc(0);
        Hgdiobj old = select_object(dc, copy);
        EXPECT_EQ(get_pixel(dc, 0, 0), R) << bits;
        EXPECT_EQ(get_pixel(dc, 4, 2), rgb(1, 2, 3)) << bits;
        EXPECT_EQ(get_pixel(dc, 2, 1), W) << bits;
        select_object(dc, old);
        delete_dc(dc);
        delete_object(copy);
    }
    std::vector<uint8_t> mono;
    ASSERT_TRUE(get_dibits(s.bitmap(), 1, mono));
    int32_t w, h;
    std::vector<Colorref> pixels;
    ASSERT_TRUE(dib_decode(mono.data(), mono.size(), w, h, pixels));
    // At one bit per pixel the red mark becomes black and the untouched white stays white. A depth
    // of 8 is refused.
    EXPECT_EQ(pixels[0], K);
    EXPECT_EQ(pixels[1], W);
    std::vector<uint8_t> unused;
    EXPECT_FALSE(get_dibits(s.bitmap(), 8, unused));
}

}  // namespace
