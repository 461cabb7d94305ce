// Packed DIBs: sizes, creation, .BMP files written and read back, refusals of damaged files,
// painting, bitmaps and the picture classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/dib_bytes.h"
#include "controls/dib_helpers.h"
#include "controls/picture.h"
#include "plat/dib.h"
#include "plat/gdi.h"

namespace {

using namespace dib_bytes;

constexpr plat::Colorref red = plat::rgb(255, 0, 0);
constexpr plat::Colorref green = plat::rgb(0, 255, 0);
constexpr plat::Colorref blue = plat::rgb(0, 0, 255);
constexpr plat::Colorref white = plat::rgb(255, 255, 255);
constexpr plat::Colorref black = plat::rgb(0, 0, 0);

// TempDir ends in a path separator, so the name can be appended directly.
std::string temp_path(const char* name) { return ::testing::TempDir() + name; }

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty vector.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Truncating matters because the damaged cases reuse one path, and a shorter file must not
    // keep the tail of a longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sets pixel (x, y), y counted from the top, of a 24-bit DIB.
void set_pixel24(Dib& dib, int32_t x, int32_t y, plat::Colorref c) {
    const size_t row = dib_row_bytes(dib_width(dib.bytes), 24);
    // Rows are stored bottom up, so y = 0 lands in the last stored row. A 10-pixel row is 30 bytes
    // padded to 32. Nothing checks x and y here, so the caller keeps them inside the picture.
    uint8_t* p = dib_bits(dib.bytes) + static_cast<size_t>(dib_height(dib.bytes) - 1 - y) * row + 3 * x;
    p[0] = static_cast<uint8_t>(plat::get_b_value(c));
    p[1] = static_cast<uint8_t>(plat::get_g_value(c));
    p[2] = static_cast<uint8_t>(plat::get_r_value(c));
}

// A 24-bit DIB whose rows, from the top, take the colours given.
Dib striped(int32_t width, const std::vector<plat::Colorref>& rows) {
    Dib dib = dib_create(width, static_cast<int32_t>(rows.size()), 24);
    for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y)
        for (int32_t x = 0; x < width; ++x) set_pixel24(dib, x, y, rows[static_cast<size_t>(y)]);
    return dib;
}

// A colour memory context over a white bitmap.
class Canvas {
public:
    // The bitmap is created without bits, so its contents are not defined until the white fill,
    // and tests rely on white meaning untouched. The object selected before is kept for the
    // destructor.
    Canvas(int32_t w, int32_t h) {
        dc_ = plat::create_compatible_dc(0);
        bitmap_ = plat::create_bitmap(w, h, 1, 32, nullptr);
        previous_ = plat::select_object(dc_, bitmap_);
        plat::pat_blt(dc_, 0, 0, w, h, plat::WHITENESS);
    }
    ~Canvas() {
        // The bitmap has to be out of the context before it is deleted, since GDI does not delete
        // a bitmap that is still selected.
        plat::select_object(dc_, previous_);
        plat::delete_object(bitmap_);
        plat::delete_dc(dc_);
    }
    plat::Hdc dc() const { return dc_; }
    plat::Colorref at(int32_t x, int32_t y) const { return plat::get_pixel(dc_, x, y); }

private:
    plat::Hdc dc_;
    plat::Hbitmap bitmap_;
    plat::Hgdiobj previous_;
};

// ---- sizes -------------------------------------------------------------------------------

TEST(DibSizes, RowsAndColourTablesForEachDepthAndHeaderForm) {
    const struct {
        int32_t bits;
        size_t row;
        int32_t colors;
    } cases[] = {{1, 4, 2}, {4, 8, 16}, {8, 12, 256}, {24, 32, 0}};
    // Ten pixels need 2, 5, 10 and 30 bytes at these depths, and rounding up to a multiple of four
    // gives 4, 8, 12 and 32. The 40-byte header is followed by four-byte colours, the older
    // 12-byte one by three-byte colours.
    for (const auto& c : cases) {
        EXPECT_EQ(dib_row_bytes(10, c.bits), c.row) << c.bits;
        uint8_t info[40] = {};
        put32(info, 40);
        put32(info + 4, 10);
        put32(info + 8, 3);
        put16(info + 14, static_cast<uint16_t>(c.bits));
        EXPECT_EQ(dib_num_colors(info), c.colors) << c.bits;
        EXPECT_EQ(dib_palette_size(info), c.colors * 4) << c.bits;
        EXPECT_EQ(dib_bits(info), info + 40 + c.colors * 4) << c.bits;
        // The older header has 16-bit fields: width at 4, height at 6 and depth at 10.
        uint8_t core[12] = {};
        put32(core, 12);
        put16(core + 4, 10);
        put16(core + 6, 3);
        put16(core + 10, static_cast<uint16_t>(c.bits));
        EXPECT_EQ(dib_width(core), 10);
        EXPECT_EQ(dib_height(core), 3);
        EXPECT_EQ(dib_num_colors(core), c.colors) << c.bits;
        EXPECT_EQ(dib_palette_size(core), c.colors * 3) << c.bits;
    }
    uint8_t used[40] = {};
    put32(used, 40);
    put16(used + 14, 8);
    // A colours-used field that is not zero replaces the 256 the depth would give, so the table is
    // 5 x 4 = 20 bytes.
    put32(used + 32, 5);
    EXPECT_EQ(dib_num_colors(used), 5);
    EXPECT_EQ(dib_palette_size(used), 20);
}

TEST(DibCreate, DepthBecomesOneOfFourAndTheBlockHoldsTableAndRows) {
    const struct {
        int32_t asked;
        int32_t made;
    } cases[] = {{0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 24}, {24, 24}, {32, 4}};
    // A depth goes up to the next of 1, 4, 8 and 24, so 2 makes 4 and 9 makes 24. A request above
    // 24, here 32, makes 4.
    for (const auto& c : cases) {
        Dib dib = dib_create(10, 3, c.asked);
        ASSERT_FALSE(dib.empty()) << c.asked;
        EXPECT_EQ(dib_bit_count(dib.bytes), c.made) << c.asked;
        EXPECT_EQ(dib_width(dib.bytes), 10);
        EXPECT_EQ(dib_height(dib.bytes), 3);
        // At 8 bits this is 40 + 1024 + 12 x 3 = 1100 bytes.
        EXPECT_EQ(dib.size, 40 + static_cast<size_t>(dib_palette_size(dib.bytes)) + dib_row_bytes(10, c.made) * 3);
        EXPECT_TRUE(std::all_of(dib.bytes + 40, dib.bytes + dib.size, [](uint8_t b) { return b == 0; }));
        plat::DibHeader checked;
        EXPECT_TRUE(plat::dib_read_header(dib.bytes, dib.size, checked)) << c.asked;
        dib_free(dib);
        // Freeing also resets the caller's Dib, so it reads as empty afterwards.
        EXPECT_TRUE(dib.empty());
    }
    // A zero or negative dimension gives an empty DIB.
    EXPECT_TRUE(dib_create(0, 3, 8).empty());
    EXPECT_TRUE(dib_create(3, -1, 8).empty());
}

// ---- files -------------------------------------------------------------------------------

// A 10 x 3, 8-bit DIB with a few colours and pixels set.
Dib sample_eight_bit() {
    Dib dib = dib_create(10, 3, 8);
    uint8_t* table = dib.bytes + 40;
    // Table entries take four bytes in the order blue, green, red, unused, so offset 2 is red and
    // offset 0 is blue.
    table[4 * 1 + 2] = 255;   // colour 1 red
    table[4 * 2 + 0] = 255;   // colour 2 blue
    uint8_t* rows = dib_bits(dib.bytes);
    rows[0] = 1;         // bottom-left
    // A 10-pixel row takes 12 bytes, so this is x = 9 in the second stored row.
    rows[12 + 9] = 2;    // middle row, right
    return dib;
}

TEST(DibFile, WrittenAndReadBackWithItsHeaderFields) {
    Dib dib = sample_eight_bit();
    const std::string path = temp_path("dib_round_trip.bmp");
    ASSERT_EQ(dib_save_file(dib, path), DIB_SAVE_OK);
    const std::vector<uint8_t> file = file_bytes(path);
    // File header, DIB header, 256 colours of four bytes, and three rows of 12 bytes make 1114.
    ASSERT_EQ(file.size(), 14u + 40 + 1024 + 36);
    EXPECT_EQ(get16(file.data()), 19778);                  // "BM"
    EXPECT_EQ(get32(file.data() + 2), file.size());        // file size
    EXPECT_EQ(get32(file.data() + 6), 0u);                 // reserved
    EXPECT_EQ(get32(file.data() + 10), 14u + 40 + 1024);   // rows offset
    EXPECT_EQ(get32(file.data() + 14 + 20), 36u);          // image size stored
    // After the save the DIB in memory states its image size too, so the comparison with the copy
    // read back can include that field.
    EXPECT_EQ(get32(dib.bytes + 20), 36u);

    Dib back = dib_read_file(path);
    ASSERT_FALSE(back.empty());
    ASSERT_EQ(back.size, dib.size);
    EXPECT_EQ(get32(back.bytes + 32), 256u);   // colours used filled in
    // The colours-used count is 256 in the copy read back but still 0 in the original, so it is
    // cleared before the two blocks are compared whole.
    put32(back.bytes + 32, 0);
    EXPECT_EQ(std::memcmp(back.bytes, dib.bytes, dib.size), 0);
    dib_free(back);
    dib_free(dib);
}

TEST(DibFile, SaveResults) {
    Dib none;
    EXPECT_EQ(dib_save_file(none, temp_path("dib_none.bmp")), DIB_SAVE_NO_DIB);

    // An old-form header is reported and nothing is written.
    Dib core;
    // The 12-byte header, two colours of three bytes, and one 1-bit row padded to four bytes.
    core.size = 12 + 6 + 4;
    core.bytes = static_cast<uint8_t*>(std::calloc(core.size, 1));
    put32(core.bytes, 12);
    put16(core.bytes + 4, 2);
    put16(core.bytes + 6, 1);
    put16(core.bytes + 8, 1);
    put16(core.bytes + 10, 1);
    const std::string core_path = temp_path("dib_core.bmp");
    // A file left by an earlier run would make the check that nothing was written fail.
    std::filesystem::remove(core_path);
    EXPECT_EQ(dib_save_file(core, core_path), DIB_SAVE_CORE_HEADER);
    EXPECT_FALSE(std::filesystem::exists(core_path));
    std::free(core.bytes);

    Dib dib = dib_create(4, 4, 24);
    // The folder does not exist, so the file cannot be opened for writing.
    EXPECT_EQ(dib_save_file(dib, temp_path("no_such_folder/x.bmp")), DIB_SAVE_WRITE_FAILED);
    dib_free(dib);
}

TEST(DibFile, DamagedFilesAreRefused) {
    Dib dib = sample_eight_bit();
    const std::string good_path = temp_path("dib_good.bmp");
    ASSERT_EQ(dib_save_file(dib, good_path), DIB_SAVE_OK);
    dib_free(dib);
    const std::vector<uint8_t> good = file_bytes(good_path);

    // Offsets count from the start of the file, so the DIB header begins at 14, its width is at
    // 18, height at 22, depth at 28, image size at 34 and colours used at 46. Several values miss
    // by one: 257 colours where 256 fit, an image size of 35 where the rows need 36. The cut file
    // keeps 20 of its 36 row bytes.
    const struct {
        const char* what;
        size_t offset;   // into the file; SIZE_MAX cuts the file instead
        uint32_t value;
        int width;       // bytes written: 2 or 4
    } cases[] = {
        {"not BM", 0, 0x4D42 + 1, 2},
        {"core header", 14, 12, 4},
        {"zero width", 18, 0, 4},
        {"negative height", 22, 0xFFFFFFFF, 4},
        {"depth 16", 28, 16, 2},
        {"depth 32", 28, 32, 2},
        {"more colours than the depth has", 14 + 32, 257, 4},
        {"image size below its rows", 14 + 20, 35, 4},
        {"rows offset beyond the file", 10, 100000, 4},
        {"rows offset inside the header", 10, 20, 4},
        {"width too large for the file", 18, 5000, 4},
        {"file too short for its rows", SIZE_MAX, 14 + 40 + 1024 + 20, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from the intact bytes, so just one thing is wrong at a time.
        std::vector<uint8_t> bytes = good;
        if (c.offset == SIZE_MAX)
            bytes.resize(c.value);
        else if (c.width == 2)
            put16(bytes.data() + c.offset, static_cast<uint16_t>(c.value));
        else
            put32(bytes.data() + c.offset, c.value);
        const std::string path = temp_path("dib_damaged.bmp");
        write_bytes(path, bytes);
        Dib read = dib_read_file(path);
        EXPECT_TRUE(read.empty()) << c.what;
        dib_free(read);
    }
    EXPECT_TRUE(dib_read_file(temp_path("dib_missing.bmp")).empty());
    // The undamaged file still loads, so the refusals above come from the damage and not from the
    // sample.
    Dib fine = dib_read_file(good_path);
    EXPECT_FALSE(fine.empty());
    dib_free(fine);
}

// ---- painting ------------------------------------------------------------------------

TEST(DibPaint, SourceRowsCountFromTheTopOfThePicture) {
    Dib dib = striped(4, {red, green, blue, white});
    Canvas canvas(16, 16);
    // Equal sizes: the second row of the picture lands on one row.
    dib_paint(canvas.dc(), plat::Rect{0, 0, 4, 1}, dib, plat::Rect{0, 1, 4, 2}, 0);
    // Row 1 from the top is green. Counted from the bottom it would be blue, so this check tells
    // the two directions apart.
    EXPECT_EQ(canvas.at(0, 0), green);
    EXPECT_EQ(canvas.at(3, 0), green);
    EXPECT_EQ(canvas.at(0, 1), white);
    // Stretched: the top two rows doubled over 8 x 4.
    dib_paint(canvas.dc(), plat::Rect{0, 4, 8, 8}, dib, plat::Rect{0, 0, 4, 2}, 0);
    // Each source row covers two canvas rows: red on 4 and 5, green on 6 and 7. Column 8 is just
    // past the right edge and stays white.
    EXPECT_EQ(canvas.at(7, 4), red);
    EXPECT_EQ(canvas.at(7, 5), red);
    EXPECT_EQ(canvas.at(7, 6), green);
    EXPECT_EQ(canvas.at(0, 7), green);
    EXPECT_EQ(canvas.at(8, 6), white);
    dib_free(dib);
}

TEST(DibPaint, WholeTallPictureUnstretched) {
    std::vector<plat::Colorref> rows(300, blue);
    // The end rows have colours of their own, so a picture that is shifted, flipped or cut short
    // shows up.
    rows.front() = red;
    rows.back() = green;
    Dib dib = striped(100, rows);
    Canvas canvas(110, 310);
    dib_paint_at(canvas.dc(), dib, 5, 5, 0);
    // Painted at (5, 5), the 100 x 300 picture covers columns 5 to 104 and rows 5 to 304. The
    // points checked lie on its edges and just outside them.
    EXPECT_EQ(canvas.at(5, 5), red);
    EXPECT_EQ(canvas.at(104, 150), blue);
    EXPECT_EQ(canvas.at(50, 304), green);   // the 300th row
    EXPECT_EQ(canvas.at(50, 305), white);
    EXPECT_EQ(canvas.at(105, 150), white);
    dib_free(dib);
}

TEST(DibPaint, PaletteOfTheColourTable) {
    Dib dib = sample_eight_bit();
    const plat::Hpalette palette = dib_create_palette(dib);
    ASSERT_NE(palette, 0u);
    plat::PaletteEntry entries[3];
    ASSERT_EQ(plat::get_palette_entries(palette, 0, 3, entries), 3u);
    EXPECT_EQ(entries[1].red, 255);
    EXPECT_EQ(entries[1].blue, 0);
    EXPECT_EQ(entries[2].blue, 255);
    uint16_t count = 0;
    ASSERT_TRUE(plat::get_object(palette, count));
    EXPECT_EQ(count, 256);
    // Painting with the palette selected changes nothing on a true-colour screen.
    Canvas canvas(12, 4);
    dib_paint_at(canvas.dc(), dib, 0, 0, palette);
    // These are the two pixels the sample sets: index 1 at the bottom left and index 2 at the
    // right of the middle row.
    EXPECT_EQ(canvas.at(0, 2), red);
    EXPECT_EQ(canvas.at(9, 1), blue);
    plat::delete_object(palette);

    Dib true_colour = dib_create(2, 2, 24);
    // A 24-bit DIB has no colour table, so there is no palette to make.
    EXPECT_EQ(dib_create_palette(true_colour), 0u);
    dib_free(true_colour);
    dib_free(dib);
}

// ---- bitmaps -------------------------------------------------------------------------

TEST(DibBitmaps, ToABitmapAndBack) {
    Dib dib = striped(3, {red, green});
    const plat::Hbitmap bitmap = dib_to_bitmap(dib, 0);
    ASSERT_NE(bitmap, 0u);
    EXPECT_EQ(bitmap_width(bitmap), 3);
    EXPECT_EQ(bitmap_height(bitmap), 2);
    Dib back = bitmap_to_dib(bitmap, 0);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(dib_bit_count(back.bytes), 24);
    ASSERT_EQ(back.size, dib.size);
    // Only the rows are compared: two of 9 bytes padded to 12. The padding is part of the
    // comparison and has to be zero on both sides.
    EXPECT_EQ(std::memcmp(dib_bits(back.bytes), dib_bits(dib.bytes), dib_row_bytes(3, 24) * 2), 0);
    plat::delete_object(bitmap);
    dib_free(back);
    dib_free(dib);
    // A null bitmap handle measures 0 wide and converts to an empty DIB.
    EXPECT_EQ(bitmap_width(0), 0);
    EXPECT_TRUE(bitmap_to_dib(0, 0).empty());
}

TEST(DibBitmaps, DrawBitmapWithARasterOperation) {
    // A picture of 2 x 1 pixels drawn at (1, 1) covers only (1, 1) and (2, 1), so the points to
    // the right and above must keep the ground colour.
    Dib dib = striped(2, {plat::rgb(0xF0, 0x0F, 0x00)});
    const plat::Hbitmap bitmap = dib_to_bitmap(dib, 0);
    const struct {
        uint32_t rop;
        // Worked out for each channel against the ground 33 3C 0C in hex. For red, F0 and 33 give
        // 30 under AND and F3 under OR; for green, 0F and 3C give 0C and 3F.
        plat::Colorref expected;
    } cases[] = {
        {plat::SRCCOPY, plat::rgb(0xF0, 0x0F, 0x00)},
        {plat::SRCAND, plat::rgb(0x30, 0x0C, 0x00)},
        {plat::SRCPAINT, plat::rgb(0xF3, 0x3F, 0x0C)},
    };
    for (const auto& c : cases) {
        // A new canvas for each operation, because AND and OR mix with whatever is already there.
        Canvas canvas(4, 2);
        const plat::Hbrush ground = plat::create_solid_brush(plat::rgb(0x33, 0x3C, 0x0C));
        plat::fill_rect(canvas.dc(), plat::Rect{0, 0, 4, 2}, ground);
        plat::delete_object(ground);
        draw_bitmap(bitmap, canvas.dc(), 1, 1, c.rop);
        EXPECT_EQ(canvas.at(1, 1), c.expected) << std::hex << c.rop;
        EXPECT_EQ(canvas.at(2, 1), c.expected) << std::hex << c.rop;
        EXPECT_EQ(canvas.at(3, 1), plat::rgb(0x33, 0x3C, 0x0C)) << std::hex << c.rop;
        EXPECT_EQ(canvas.at(1, 0), plat::rgb(0x33, 0x3C, 0x0C)) << std::hex << c.rop;
    }
    plat::delete_object(bitmap);
    dib_free(dib);
}

// ---- pictures ------------------------------------------------------------------------

TEST(Pictures, LoadPaintAndFrames) {
    // Three 4 x 3 frames side by side over a taller picture: red, green, blue.
    Dib dib = dib_create(12, 5, 24);
    const plat::Colorref frames[3] = {red, green, blue};
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 12; ++x) set_pixel24(dib, x, y, y < 3 ? frames[x / 4] : black);
    // In the top three rows x / 4 picks the frame, so columns 4 to 7 are green. The two black rows
    // below belong to no frame.
    const std::string path = temp_path("dib_strip.bmp");
    ASSERT_EQ(dib_save_file(dib, path), DIB_SAVE_OK);
    dib_free(dib);

    Picture picture;
    EXPECT_TRUE(picture.Load(path));   // no colour table, yet read
    EXPECT_EQ(picture.palette(), 0u);
    int32_t w = 0, h = 0;
    picture.Size(w, h);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 5);
    Canvas canvas(20, 10);
    picture.Paint(canvas.dc(), 1, 1);
    EXPECT_EQ(canvas.at(1, 1), red);
    // With the picture at (1, 1), this is its last pixel, (11, 4), in the black rows.
    EXPECT_EQ(canvas.at(12, 5), black);
    Canvas about(20, 10);
    EXPECT_EQ(paint_record_dib(picture.dib(), about.dc(), 2, 0), 1);
    // Painted at x = 2, the last column of the top row lands on 13 and belongs to the blue frame.
    EXPECT_EQ(about.at(2 + 11, 0), blue);
    picture.Free();
    picture.Size(w, h);
    // After Free the picture reports a width of 0, replacing the 12 still held in w.
    EXPECT_EQ(w, 0);

    SpriteStrip strip;
    ASSERT_TRUE(strip.Init(path, 4, 3));
    Canvas frame(10, 10);
    strip.PaintFrame(frame.dc(), 1, 2, 2);
    // Frame 1 covers columns 2 to 5 and rows 2 to 4. White at (6, 2) shows that the blue frame
    // beside it was not drawn, and white at (2, 5) that the black rows were not.
    EXPECT_EQ(frame.at(2, 2), green);
    EXPECT_EQ(frame.at(5, 4), green);
    EXPECT_EQ(frame.at(6, 2), white);
    EXPECT_EQ(frame.at(2, 5), white);
    strip.PaintFrame(frame.dc(), 2, 0, 0);
    EXPECT_EQ(frame.at(0, 0), blue);

    SpriteStrip missing;
    // A strip whose file does not exist reports failure from Init.
    EXPECT_FALSE(missing.Init(temp_path("dib_no_strip.bmp"), 4, 3));
}

}  // namespace
