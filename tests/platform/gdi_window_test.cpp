// Contexts of windows: drawing outside a paint reaches the screen, paint contexts keep to the
// update region, and a context outliving its window draws nothing.
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include "gdi_surface.h"
#include "plat/capture.h"
#include "window_test_util.h"

using namespace plat;
using gdi_test::kBlue;
using gdi_test::kRed;
using gdi_test::kWhite;

namespace {

// The tests draw into top-level windows through device contexts and then check what arrived,
// reading colours from a PNG of the window or from the context itself. Where a window's own
// painting could disturb the result, pending messages are run before drawing starts. GdiWindow
// supplies the capture and the colour conversion, and BluePainter supplies a window whose painting
// is easy to recognise.
class GdiWindow : public wintest::WindowTest {
protected:
    QImage capture(Hwnd hwnd) {
        // Each capture overwrites the same file in the fixture's temporary folder. The returned
        // image is already in memory, so an earlier one stays valid.
        QString path = dir_.filePath(QStringLiteral("capture.png"));
        EXPECT_TRUE(save_window_png(hwnd, path.toLocal8Bit().constData()));
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    // Colorref and QRgb order their channels differently, so the value is rebuilt channel by
    // channel. qRgb sets alpha to 255, which is also what pixel() gives for a Format_RGB32 image.
    static QRgb qrgb(Colorref c) { return qRgb(get_r_value(c), get_g_value(c), get_b_value(c)); }
    QTemporaryDir dir_;
};

// A window that fills its whole client area blue whenever it paints.
class BluePainter : public Wnd {
public:
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m != WM_PAINT) return Wnd::window_proc(m, w, l);
        PaintStruct ps;
        Hdc dc = begin_paint(hwnd(), &ps);
        Hbrush blue = create_solid_brush(kBlue);
        // Far larger than the 120 by 80 window, so any edge of the blue comes from the clipping of
        // the context.
        fill_rect(dc, Rect{0, 0, 1000, 1000}, blue);
        delete_object(blue);
        end_paint(hwnd(), &ps);
        ++paints;
        return 0;
    }
    int paints = 0;
};

TEST_F(GdiWindow, DrawingOutsidePaintShowsInACapture) {
    Hwnd top = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
    plat::testing::process_pending();
    Hdc dc = get_dc(top);
    ASSERT_NE(dc, 0u);
    Hbrush red = create_solid_brush(kRed);
    fill_rect(dc, Rect{10, 10, 30, 20}, red);
    text_out(dc, 40, 40, "Outside", 7);
    EXPECT_EQ(release_dc(top, dc), 1);
    delete_object(red);
    QImage shot = capture(top);
    ASSERT_FALSE(shot.isNull());
    // Right and bottom are exclusive: the fill covers x 10 to 29 and y 10 to 19, so (29, 19) is
    // red and (30, 19) is not.
    EXPECT_EQ(shot.pixel(10, 10), qrgb(kRed));
    EXPECT_EQ(shot.pixel(29, 19), qrgb(kRed));
    EXPECT_NE(shot.pixel(30, 19), qrgb(kRed));
    // One pure black pixel near the start of the text is enough, which keeps the check independent
    // of the font's glyph shapes.
    bool text_seen = false;
    for (int y = 40; y < 55 && !text_seen; ++y)
        for (int x = 40; x < 90 && !text_seen; ++x) text_seen = shot.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_TRUE(text_seen);
}

TEST_F(GdiWindow, PaintContextKeepsToTheUpdateRegion) {
    BluePainter painter;
    Hwnd top = wintest::make_top(&painter, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80);
    plat::testing::process_pending();
    Hdc dc = get_dc(top);
    Hbrush white = create_solid_brush(kWhite);
    // Covers the blue of the first paint, so blue seen later can only come from the second.
    fill_rect(dc, Rect{0, 0, 120, 80}, white);
    release_dc(top, dc);
    delete_object(white);

    // Covers x 20 to 39 and y 10 to 29, so (39, 29) turns blue while (40, 29) stays white.
    Rect part{20, 10, 40, 30};
    invalidate_rect(top, &part, false);
    update_window(top);
    QImage shot = capture(top);
    EXPECT_EQ(shot.pixel(20, 10), qrgb(kBlue));
    EXPECT_EQ(shot.pixel(39, 29), qrgb(kBlue));
    EXPECT_EQ(shot.pixel(40, 29), qrgb(kWhite));
    EXPECT_EQ(shot.pixel(5, 5), qrgb(kWhite));
}

TEST_F(GdiWindow, EachWindowContextStartsFresh) {
    Hwnd top = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40);
    Hdc first = get_dc(top);
    set_text_color(first, kRed);
    set_bk_mode(first, TRANSPARENT);
    release_dc(top, first);
    Hdc second = get_dc(top);
    EXPECT_EQ(get_text_color(second), 0u);
    EXPECT_EQ(get_bk_mode(second), OPAQUE);
    EXPECT_EQ(window_from_dc(second), top);
    release_dc(top, second);
}

TEST_F(GdiWindow, ContextOutlivingItsWindowDrawsNothing) {
    Hwnd top = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40);
    Hdc dc = get_dc(top);
    ASSERT_NE(dc, 0u);
    destroy_window(top);
    plat::testing::process_pending();
    // The handle itself survives the window: it can still be used and must still be released, but
    // a new context can't be had.
    EXPECT_EQ(get_pixel(dc, 1, 1), CLR_INVALID);
    EXPECT_TRUE(line_to(dc, 10, 10));   // accepted, and lands nowhere
    EXPECT_EQ(release_dc(top, dc), 1);
    EXPECT_EQ(get_dc(top), 0u);
}

TEST_F(GdiWindow, ErasingWithoutABackgroundBrushKeepsThePixels) {
    Hwnd top = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 60);   // no brush
    plat::testing::process_pending();
    Hdc dc = get_dc(top);
    Hbrush red = create_solid_brush(kRed);
    fill_rect(dc, Rect{0, 0, 80, 60}, red);
    release_dc(top, dc);
    delete_object(red);
    invalidate_rect(top, nullptr, true);
    update_window(top);
    QImage shot = capture(top);
    EXPECT_EQ(shot.pixel(5, 5), qrgb(kRed));
    EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() - 1), qrgb(kRed));
}

}  // namespace
