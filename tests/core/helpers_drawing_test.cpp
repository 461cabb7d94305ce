// Drawing primitives on a device context, pixel by pixel at their ends and edges.
#include <gtest/gtest.h>

#include <string>

#include "core/dc_drawing.h"
#include "plat/gdi.h"

namespace {

using plat::Colorref;

// Draws each primitive at small, countable coordinates and reads single pixels back. A test makes
// a Canvas, hands its dc() to the drawing calls and then gives expect_pixels a list of points:
// some on the shape, and some just beside or inside it that must still show the background. The
// neighbours matter as much as the shape, since they catch an edge that is one pixel off. Canvases
// share nothing, so a new one gives a clean background wherever earlier drawing would disturb the
// result.
constexpr Colorref white = plat::rgb(255, 255, 255);
constexpr Colorref black = plat::rgb(0, 0, 0);
constexpr Colorref grey = plat::rgb(128, 128, 128);
constexpr Colorref silver = plat::rgb(192, 192, 192);
constexpr Colorref red = plat::rgb(255, 0, 0);
constexpr Colorref blue = plat::rgb(0, 0, 255);
constexpr Colorref paper = plat::rgb(10, 200, 30);   // never drawn by any primitive

// A colour bitmap selected in a memory context, filled with `paper`.
class Canvas {
public:
    explicit Canvas(int32_t size = 40) {
        // The screen context serves only as the model for the memory context and is given back at
        // once.
        const plat::Hdc screen = plat::get_dc(0);
        m_dc = plat::create_compatible_dc(screen);
        plat::release_dc(0, screen);
        m_bitmap = plat::create_bitmap(size, size, 1, 32, nullptr);
        // The object selected before is kept because the destructor has to put it back.
        m_old = plat::select_object(m_dc, m_bitmap);
        const plat::Hbrush brush = plat::create_solid_brush(paper);
        plat::fill_rect(m_dc, plat::Rect{0, 0, size, size}, brush);
        plat::delete_object(brush);
    }
    // The order matters: as in GDI, a bitmap should not be deleted while it is selected in a
    // context, so the old object goes back first, then the bitmap and last the context are
    // deleted.
    ~Canvas() {
        plat::select_object(m_dc, m_old);
        plat::delete_object(m_bitmap);
        plat::delete_dc(m_dc);
    }
    plat::Hdc dc() const { return m_dc; }
    Colorref at(int32_t x, int32_t y) const { return plat::get_pixel(m_dc, x, y); }

private:
    plat::Hdc m_dc = 0;
    plat::Hbitmap m_bitmap = 0;
    plat::Hgdiobj m_old = 0;
};

struct Pixel {
    int32_t x;
    int32_t y;
    Colorref color;
};

// EXPECT rather than ASSERT lets the loop go on, so one run reports every wrong pixel of the list
// with its place.
void expect_pixels(const Canvas& canvas, std::initializer_list<Pixel> pixels, const std::string& what) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(canvas.at(p.x, p.y), p.color) << what << " at (" << p.x << ", " << p.y << ")";
    }
}

TEST(Drawing, BevelRingsAndCorners) {
    // For each style, the first colour is that of the top and left lines, the second that of the
    // right and bottom ones. Style 7 stands for a value other than 0 and 1, which draws both in
    // black.
    const struct {
        int32_t style;
        Colorref first;
        Colorref second;
    } styles[] = {{0, grey, white}, {1, white, grey}, {7, black, black}};
    for (const auto& s : styles) {
        Canvas c;
        // Right and bottom are exclusive: with 20 the last column is 19. Two rings are drawn
        // inwards, ring 0 on 10 and 19 and ring 1 on 11 and 18, so 12 to 17 stays untouched. Where
        // the two colours meet, at top right and bottom left, each ring has a silver pixel.
        draw_bevel(c.dc(), 10, 10, 20, 20, 2, static_cast<int16_t>(s.style));
        const std::string what = "style " + std::to_string(s.style);
        expect_pixels(c,
                      {
                          {10, 10, s.first}, {10, 15, s.first}, {15, 10, s.first},      // ring 0 top and left
                          {19, 15, s.second}, {15, 19, s.second}, {19, 19, s.second},   // right and bottom
                          {19, 10, silver}, {10, 19, silver},                           // the two corners
                          {11, 11, s.first}, {17, 11, s.first}, {18, 14, s.second},     // ring 1
                          {14, 18, s.second}, {18, 11, silver}, {11, 18, silver},
                          {12, 12, paper}, {17, 17, paper},                             // inside untouched
                          {9, 9, paper}, {20, 15, paper}, {15, 20, paper}, {20, 20, paper},
                      },
                      what);
    }
    Canvas none;
    draw_bevel_rect(none.dc(), 10, 10, 20, 20, 0, 0);
    expect_pixels(none, {{10, 10, paper}, {19, 19, paper}}, "no rings");
}

TEST(Drawing, FramesAndFilledRectangles) {
    Canvas c;
    // The frame grows inwards from the rectangle: width 2 covers 10 and 11 on one side, 18 and 19
    // on the other.
    draw_frame(c.dc(), plat::Rect{10, 10, 20, 20}, red, 2);
    expect_pixels(c,
                  {{10, 10, red}, {11, 11, red}, {19, 19, red}, {18, 18, red}, {10, 19, red}, {19, 10, red},
                   {15, 11, red}, {12, 12, paper}, {17, 17, paper}, {20, 20, paper}, {9, 15, paper}},
                  "frame");

    Canvas f;
    // Here the numbers after the corner are width and height, not right and bottom: 5 by 4 from
    // (10, 10) ends at column 14 and row 13. The blue outline lies within that size and the red
    // fill inside it.
    draw_filled_rect(f.dc(), 10, 10, 5, 4, red, blue);
    expect_pixels(f,
                  {{10, 10, blue}, {14, 10, blue}, {10, 13, blue}, {14, 13, blue}, {11, 11, red}, {13, 12, red},
                   {15, 10, paper}, {10, 14, paper}, {15, 14, paper}, {9, 9, paper}},
                  "filled rect");
    Canvas h;
    // At 3 by 3 the outline leaves a single filled pixel, (3, 4).
    draw_filled_rect_hdc(h.dc(), 2, 3, 3, 3, red, blue);
    expect_pixels(h, {{2, 3, blue}, {4, 5, blue}, {3, 4, red}, {5, 3, paper}, {2, 6, paper}}, "16-bit form");
}

TEST(Drawing, LinesExcludeTheirEnd) {
    Canvas c;
    // From 0 to 10 the pixels 0 to 9 are drawn; a caller who wants the end point too must pass one
    // further.
    draw_line(c.dc(), 0, 5, 10, 5, red, 1);
    draw_line(c.dc(), 20, 0, 20, 6, blue, 1);
    expect_pixels(c, {{0, 5, red}, {9, 5, red}, {10, 5, paper}, {20, 0, blue}, {20, 5, blue}, {20, 6, paper}},
                  "solid");

    Canvas d;
    // Every second pixel is set, counted from the start: 2, 4, 6 and 8.
    draw_dotted_line(d.dc(), 2, 3, 9, 3, red);
    // Counting from 2 sets the even rows. Had it begun at 9, the dots would fall on odd rows and
    // the check of row 3 would fail.
    draw_dotted_line(d.dc(), 30, 9, 30, 2, blue);   // drawn from the smaller end
    draw_dotted_line(d.dc(), 0, 20, 10, 30, red);   // slanted: nothing
    expect_pixels(d,
                  {{2, 3, red}, {3, 3, paper}, {4, 3, red}, {8, 3, red}, {9, 3, paper}, {30, 2, blue},
                   {30, 3, paper}, {30, 8, blue}, {30, 9, paper}, {0, 20, paper}, {5, 25, paper}},
                  "dotted");
}

TEST(Drawing, DownArrowRows) {
    Canvas c;
    // The given point is not the arrow's left edge: the top row runs from x - 2 to x + 4, here 8
    // to 14, and the tip lies at x + 1, three rows down.
    draw_down_arrow(c.dc(), 10, 10, black);
    expect_pixels(c,
                  {{8, 10, black}, {14, 10, black}, {7, 10, paper}, {15, 10, paper},    // 7 wide
                   {9, 11, black}, {13, 11, black}, {8, 11, paper}, {14, 11, paper},    // 5
                   {10, 12, black}, {12, 12, black}, {9, 12, paper}, {13, 12, paper},   // 3
                   {11, 13, black}, {10, 13, paper}, {12, 13, paper}, {11, 14, paper}}, // 1
                  "arrow");
}

TEST(Drawing, BordersByType) {
    Canvas sunken;
    draw_border(sunken.dc(), 0, 0, 10, 10, 1, 0);
    expect_pixels(sunken, {{0, 0, grey}, {9, 9, white}, {9, 0, silver}, {1, 1, paper}}, "type 0");

    Canvas raised;
    // Type 2 turns the colours of type 0 round: white at top left, grey at bottom right.
    draw_border(raised.dc(), 0, 0, 10, 10, 1, 2);
    expect_pixels(raised, {{0, 0, white}, {9, 9, grey}, {1, 1, paper}}, "type 2, n 1");

    Canvas wide;
    // With width 3 the outer ring is white then grey, the ring between is plain silver, and the
    // inner ring is reversed, grey at (2, 2) and white at (17, 17). The drawing ends there, so (3,
    // 3) keeps the background.
    draw_border(wide.dc(), 0, 0, 20, 20, 3, 2);
    expect_pixels(wide,
                  {{0, 0, white}, {19, 19, grey}, {19, 0, silver}, {1, 1, silver}, {2, 2, grey}, {17, 17, white},
                   {10, 2, grey}, {17, 10, white}, {3, 3, paper}, {1, 10, silver}},
                  "type 2, n 3");

    Canvas other;
    // A type that has no drawing leaves the canvas alone, whatever the width.
    draw_border(other.dc(), 0, 0, 10, 10, 2, 5);
    expect_pixels(other, {{0, 0, paper}, {9, 9, paper}}, "type 5");
}

TEST(Drawing, SunkenFieldAndBoxes) {
    // The frame colour is asked for at run time, so the checks hold for whatever colour the system
    // gives.
    const Colorref frame = plat::get_sys_color(plat::COLOR_WINDOWFRAME);
    Canvas field;
    // Two rings: grey and white outside, the frame colour and silver inside. The field within them
    // is not filled.
    draw_sunken_field(field.dc(), 0, 0, 10, 10);
    expect_pixels(field,
                  {{0, 0, grey}, {0, 5, grey}, {5, 0, grey}, {9, 5, white}, {5, 9, white}, {9, 9, white},
                   {1, 1, frame}, {1, 5, frame}, {8, 5, silver}, {5, 8, silver}, {2, 2, paper}},
                  "sunken field");

    Canvas up;
    draw_3d_box(up.dc(), 0, 0, 10, 10, false, true);
    expect_pixels(up,
                  {{0, 0, black}, {9, 9, black}, {1, 1, white}, {1, 5, white}, {5, 1, white}, {8, 5, grey},
                   {5, 8, grey}, {8, 1, silver}, {1, 8, silver}, {5, 5, silver}, {10, 10, paper}},
                  "3-D box up");

    Canvas down;
    // Both flags differ from the call above, so the test fixes these two pairs and not the effect
    // of either flag alone. Here a second black line runs along the top and left, and the rest of
    // the face is grey instead of silver.
    draw_3d_box(down.dc(), 0, 0, 10, 10, true, false);
    expect_pixels(down,
                  {{0, 0, black}, {9, 9, black}, {1, 1, black}, {1, 8, black}, {8, 1, black}, {5, 5, grey},
                   {8, 8, grey}, {1, 9, black}},
                  "3-D box down");
}

TEST(Drawing, ButtonFaces) {
    const Colorref frame = plat::get_sys_color(plat::COLOR_WINDOWFRAME);
    Canvas up;
    // Two grey lines close the bottom and right sides. The outer one covers (1, 10) while the
    // inner one starts at (2, 9), which leaves (1, 9) white. The face itself is not painted.
    draw_button_face(up.dc(), 0, 0, 12, 12, false);
    expect_pixels(up,
                  {{0, 0, frame}, {11, 11, frame}, {1, 1, white}, {9, 1, white}, {1, 9, white}, {1, 10, grey},
                   {10, 10, grey}, {2, 9, grey}, {9, 9, grey}, {5, 5, paper}},
                  "up");
    if (frame != silver) {
        expect_pixels(up, {{10, 1, grey}, {10, 5, grey}, {9, 2, grey}, {9, 5, grey}}, "up, right lines");
    }

    Canvas down;
    // Pressed, only one grey line is left, along the top and left; (5, 10) and (10, 5) show that
    // the other two sides have none.
    draw_button_face(down.dc(), 0, 0, 12, 12, true);
    expect_pixels(down,
                  {{0, 0, frame}, {1, 1, grey}, {1, 10, grey}, {10, 1, grey}, {5, 5, paper}, {5, 10, paper},
                   {10, 5, paper}},
                  "down");
}

TEST(Drawing, BitmapsWithRasterOperations) {
    // A monochrome 2 x 1 picture: 1 is white, 0 black, whatever the colours of the context.
    const uint8_t bits[2] = {0x80, 0x00};
    // The highest bit is the leftmost pixel, so 0x80 gives 1 and then 0. The row takes two bytes
    // because rows of such bitmaps are padded to 16 bits.
    const plat::Hbitmap mono = plat::create_bitmap(2, 1, 1, 1, bits);
    Canvas c;
    // GDI paints a monochrome source in the context's text and background colours. Setting these
    // to red and blue shows that the call does not let them through.
    plat::set_text_color(c.dc(), red);
    plat::set_bk_color(c.dc(), blue);
    draw_bitmap_rop(c.dc(), 5, 5, mono, plat::SRCCOPY);
    expect_pixels(c, {{5, 5, white}, {6, 5, black}, {7, 5, paper}, {4, 5, paper}}, "copy");
    draw_bitmap_rop(c.dc(), 5, 6, mono, plat::SRCAND);   // white keeps the background
    expect_pixels(c, {{5, 6, paper}, {6, 6, black}}, "and");
    plat::delete_object(mono);
}

TEST(Drawing, ScreenRectangleSavedAndRestored) {
    Canvas c;
    draw_filled_rect(c.dc(), 4, 4, 6, 6, red, blue);
    // The area reaches one pixel beyond the square on each side and excludes 11, so the restore
    // brings back pixels 3 to 10 and (11, 11) stays black.
    const plat::Rect area{3, 3, 11, 11};
    const plat::Hbitmap saved = save_screen_rect(c.dc(), area);
    ASSERT_NE(saved, 0u);
    draw_filled_rect(c.dc(), 0, 0, 20, 20, black, black);
    restore_screen_rect(saved, c.dc(), area);
    expect_pixels(c, {{3, 3, paper}, {4, 4, blue}, {6, 6, red}, {9, 9, blue}, {10, 10, paper}, {11, 11, black}},
                  "restored");
    // Restoring also deletes the saved bitmap: a handle from save_screen_rect serves for one
    // restore, and the caller must not use or delete it afterwards.
    EXPECT_EQ(plat::get_object_type(saved), 0u);   // the copy is gone
}

}  // namespace
