// One window painted with a bit of everything, saved as gdi_showcase.png in the working
// folder so that a person can look at it, and checked at a few telling pixels.
#include <gtest/gtest.h>
#include <QImage>
#include "gdi_surface.h"
#include "plat/capture.h"
#include "window_test_util.h"

using namespace plat;

namespace {

constexpr Colorref kPaper = rgb(255, 255, 240);
constexpr Colorref kTeal = rgb(0, 128, 128);
constexpr Colorref kOrange = rgb(255, 128, 0);

// A 16 x 16 picture of a diamond on black, with the mask that hides the black.
struct Sprite {
    Hbitmap image = create_bitmap(16, 16, 1, 32, nullptr);
    Hbitmap mask = create_bitmap(16, 16, 1, 1, nullptr);
    Sprite() {
        Hdc dc = create_compatible_dc(0);
        Hgdiobj old = select_object(dc, image);
        pat_blt(dc, 0, 0, 16, 16, BLACKNESS);
        Hbrush orange = create_solid_brush(kOrange);
        Hgdiobj old_brush = select_object(dc, orange);
        Hgdiobj old_pen = select_object(dc, get_stock_object(NULL_PEN));
        const Point diamond[] = {{8, 0}, {16, 8}, {8, 16}, {0, 8}};
        polygon(dc, diamond, 4);
        select_object(dc, old_pen);
        select_object(dc, old_brush);
        delete_object(orange);
        // White in the mask wherever the picture is black: those pixels are transparent.
        Hdc mask_dc = create_compatible_dc(0);
        Hgdiobj old_mask = select_object(mask_dc, mask);
        set_bk_color(dc, rgb(0, 0, 0));
        bit_blt(mask_dc, 0, 0, 16, 16, dc, 0, 0, SRCCOPY);
        select_object(mask_dc, old_mask);
        delete_dc(mask_dc);
        select_object(dc, old);
        delete_dc(dc);
    }
    ~Sprite() {
        delete_object(image);
        delete_object(mask);
    }
    void draw(Hdc target, int32_t x, int32_t y) const {
        Hdc dc = create_compatible_dc(target);
        Hgdiobj old = select_object(dc, mask);
        Colorref text = set_text_color(target, rgb(0, 0, 0));
        Colorref back = set_bk_color(target, rgb(255, 255, 255));
        bit_blt(target, x, y, 16, 16, dc, 0, 0, SRCAND);
        select_object(dc, image);
        bit_blt(target, x, y, 16, 16, dc, 0, 0, SRCPAINT);
        set_text_color(target, text);
        set_bk_color(target, back);
        select_object(dc, old);
        delete_dc(dc);
    }
};

class Showcase : public Wnd {
public:
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m != WM_PAINT) return Wnd::window_proc(m, w, l);
        PaintStruct ps;
        Hdc dc = begin_paint(hwnd(), &ps);
        paint(dc);
        end_paint(hwnd(), &ps);
        return 0;
    }

private:
    void paint(Hdc dc) {
        Hbrush paper = create_solid_brush(kPaper);
        fill_rect(dc, Rect{0, 0, 320, 200}, paper);
        delete_object(paper);

        // Lines: a fan of one-pixel lines, the four dash styles, a wide pen.
        for (int i = 0; i < 9; ++i) {
            move_to(dc, 40, 40, nullptr);
            line_to(dc, 40 + (i % 3 - 1) * 30, 40 + (i / 3 - 1) * 30);
        }
        const uint32_t styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
        for (int i = 0; i < 4; ++i) {
            Hpen pen = create_pen(styles[i], 1, kTeal);
            Hgdiobj old = select_object(dc, pen);
            move_to(dc, 90, 14 + i * 8, nullptr);
            line_to(dc, 190, 14 + i * 8);
            select_object(dc, old);
            delete_object(pen);
        }
        Hpen wide = create_pen(PS_SOLID, 5, rgb(128, 0, 128));
        Hgdiobj old_pen = select_object(dc, wide);
        move_to(dc, 100, 60, nullptr);
        line_to(dc, 180, 75);
        select_object(dc, old_pen);
        delete_object(wide);

        // Rectangles: outlined and filled, hatched, without a pen.
        Hbrush red = create_solid_brush(rgb(255, 0, 0));
        Hgdiobj old_brush = select_object(dc, red);
        rectangle(dc, 200, 10, 250, 40);
        Hbrush hatch = create_hatch_brush(HS_DIAGCROSS, rgb(0, 0, 255));
        select_object(dc, hatch);
        rectangle(dc, 260, 10, 310, 40);
        select_object(dc, get_stock_object(NULL_PEN));
        select_object(dc, red);
        rectangle(dc, 200, 50, 250, 70);

        // A pie with a quarter taken out, and its missing quarter beside it.
        select_object(dc, get_stock_object(BLACK_PEN));
        Hbrush yellow = create_solid_brush(rgb(255, 220, 0));
        select_object(dc, yellow);
        pie(dc, 10, 90, 90, 170, 50, 90, 90, 130);
        select_object(dc, red);
        pie(dc, 16, 84, 96, 164, 96, 124, 56, 84);
        select_object(dc, old_brush);
        delete_object(red);
        delete_object(hatch);
        delete_object(yellow);

        // Text in two faces, one bold, one on an opaque background.
        Hfont sans = create_font(font_height_from_points(8), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                 "MS Sans Serif");
        Hfont serif = create_font(font_height_from_points(12), 0, 0, 0, FW_NORMAL, 1, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                  0, "Times New Roman");
        Hgdiobj old_font = select_object(dc, sans);
        set_bk_mode(dc, TRANSPARENT);
        text_out(dc, 110, 100, "Sans bold, 8 points", 19);
        select_object(dc, serif);
        set_bk_mode(dc, OPAQUE);
        set_bk_color(dc, rgb(200, 230, 255));
        text_out(dc, 110, 120, "Serif italic \x80 12 pt", 20);
        select_object(dc, old_font);
        delete_object(sans);
        delete_object(serif);

        // The masked sprite on a striped band: the stripes show around the diamond.
        for (int i = 0; i < 6; ++i) {
            Hbrush stripe = create_solid_brush(i % 2 ? kTeal : rgb(255, 255, 255));
            fill_rect(dc, Rect{110 + i * 10, 150, 120 + i * 10, 190}, stripe);
            delete_object(stripe);
        }
        sprite_.draw(dc, 122, 162);
        sprite_.draw(dc, 150, 162);
    }
    Sprite sprite_;
};

QRgb qrgb(Colorref c) { return qRgb(get_r_value(c), get_g_value(c), get_b_value(c)); }

using GdiShowcase = wintest::WindowTest;

TEST_F(GdiShowcase, WindowIsSavedAsPng) {
    Showcase window;
    Hwnd top = wintest::make_top(&window, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 340, 240);
    ASSERT_NE(top, 0u);
    plat::testing::process_pending();
    ASSERT_TRUE(save_window_png(top, "gdi_showcase.png"));
    QImage shot = QImage(QStringLiteral("gdi_showcase.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    // The yellow pie lacks its upper right quarter; the red quarter sits out of it.
    EXPECT_EQ(shot.pixel(30, 140), qRgb(255, 220, 0));
    EXPECT_EQ(shot.pixel(70, 110), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(92, 160), qrgb(kPaper));
    // The sprite: its diamond is orange, its corners let the stripes through.
    EXPECT_EQ(shot.pixel(130, 170), qrgb(kOrange));
    EXPECT_EQ(shot.pixel(122, 162), qrgb(kTeal));
    EXPECT_EQ(shot.pixel(137, 177), qRgb(255, 255, 255));
    // The outlined rectangle's corner is the pen's, its inside the brush's.
    EXPECT_EQ(shot.pixel(200, 10), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(225, 25), qRgb(255, 0, 0));
}

}  // namespace
