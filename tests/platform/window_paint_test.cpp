// Update regions, WM_PAINT / WM_ERASEBKGND, the backing image and captures.
#include <gtest/gtest.h>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <string>
#include <vector>
#include "../../platform/src/window_surface.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using wintest::LogWnd;
using wintest::logged;
using wintest::message_log;

namespace {

// Checks the way from an invalidated rectangle to changed pixels. The tests invalidate, resize or
// scroll a window, let pending events deliver the paint, and then compare the update rectangle,
// the recorded paint data or the pixels of the backing image. Visible windows have their pending
// events processed first where creation's own paint would blur the result. Some tests write the
// backing image directly, which goes round the drawing calls, and the capture tests read a saved
// PNG back from a temporary directory.
class PaintTest : public wintest::WindowTest {};

// Records what each paint was asked to do.
class PaintRecorder : public LogWnd {
public:
    // Holds one copy for each WM_PAINT, so the size of the list is the number of paints.
    std::vector<PaintStruct> paints;
    // A paint is answered here without calling the base, so it has to be logged here too. The data
    // is copied before end_paint, which keeps what begin_paint reported.
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_PAINT) {
            message_log().push_back({hwnd(), m, w, l});
            PaintStruct ps;
            begin_paint(hwnd(), &ps);
            paints.push_back(ps);
            end_paint(hwnd(), &ps);
            return 0;
        }
        return LogWnd::window_proc(m, w, l);
    }
};

// QRect's bottom() and right() are the last row and column inside it, hence the <=: a QRect(0, 0,
// 10, 10) covers 0 to 9. Writing pixels this way tells the window nothing.
void fill(QImage* image, const QRect& r, QRgb colour) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) image->setPixel(x, y, colour);
    }
}

TEST_F(PaintTest, BackingImageHasTheClientSizeAndKeepsItsTopLeftOnResize) {
    // A plain popup has no frame, so the requested 100 x 80 is also the client size.
    const Hwnd h = wintest::make_top(nullptr, WS_POPUP, 100, 80);
    QImage* image = detail::window_backing_image(h);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(100, 80));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    fill(image, QRect(0, 0, 100, 80), qRgb(10, 20, 30));
    // Wider but lower: the area common to both sizes is 100 x 60, and (99, 59) is its last pixel.
    // The image is fetched again afterwards, so the checks do not rely on the pointer from before
    // the resize.
    move_window(h, 0, 0, 150, 60);
    image = detail::window_backing_image(h);
    EXPECT_EQ(image->size(), QSize(150, 60));
    EXPECT_EQ(image->pixel(99, 59), qRgb(10, 20, 30));
    EXPECT_EQ(detail::window_backing_image(0x7123), nullptr);
}

TEST_F(PaintTest, ResizeInvalidatesTheUncoveredAreaOrAllWithRedrawStyles) {
    WndClass wc;
    wc.class_name = "VoskTestRedraw";
    // With both styles a change of width or height invalidates the whole client area, even when
    // the window shrinks.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    register_class(wc);
    struct Case {
        const char* cls;
        int width;
        int height;
        bool invalid;
        // Right and bottom lie just outside the area. Growing from 100 to 120 wide uncovers
        // columns 100 to 119, written as {100, 0, 120, 80}.
        Rect update;
    };
    // From 100 x 80.
    const Case cases[] = {
        {"VoskTestWindow", 120, 80, true, Rect{100, 0, 120, 80}},
        {"VoskTestWindow", 100, 90, true, Rect{0, 80, 100, 90}},
        {"VoskTestWindow", 90, 70, false, Rect{}},
        {"VoskTestRedraw", 120, 80, true, Rect{0, 0, 120, 80}},
        {"VoskTestRedraw", 90, 70, true, Rect{0, 0, 90, 70}},
    };
    // The windows are created directly rather than through make_top, so the plain class has to be
    // registered here first.
    wintest::test_class();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const Hwnd h = create_window(0, c.cls, "", WS_POPUP, 0, 0, 100, 80, 0, 0, nullptr);
        // Drops whatever creation left invalid, so that the rectangle read below comes from the
        // resize alone.
        validate_rect(h, nullptr);
        move_window(h, 0, 0, c.width, c.height);
        Rect u;
        EXPECT_EQ(get_update_rect(h, &u), c.invalid);
        EXPECT_EQ(u, c.update);
        destroy_window(h);
    }
}

TEST_F(PaintTest, BeginPaintTakesTheUpdateRegionAndReportsWhetherToErase) {
    PaintRecorder w;
    const Hwnd h = wintest::make_top(&w, WS_POPUP | WS_VISIBLE, 100, 100);
    plat::testing::process_pending();
    w.paints.clear();
    const Rect a{10, 10, 20, 20};
    const Rect b{50, 40, 60, 70};
    invalidate_rect(h, &a, false);
    // Only the second call asks for erasing, yet the combined paint must report it. The paint
    // rectangle is the box around both areas: {10, 10, 20, 20} and {50, 40, 60, 70} give {10, 10,
    // 60, 70}.
    invalidate_rect(h, &b, true);
    plat::testing::process_pending();
    ASSERT_EQ(w.paints.size(), 1u) << "invalidations accumulate into one paint";
    EXPECT_EQ(w.paints[0].paint, (Rect{10, 10, 60, 70}));
    // No brush: nothing erased, so the handler is told to erase itself.
    EXPECT_TRUE(w.paints[0].erase);
    // begin_paint emptied the update region; a region left over would bring another paint.
    EXPECT_FALSE(get_update_rect(h, nullptr));
    invalidate_rect(h, &a, false);
    validate_rect(h, nullptr);
    plat::testing::process_pending();
    EXPECT_EQ(w.paints.size(), 1u) << "a validated window is not painted";
}

TEST_F(PaintTest, APaintContextDrawsOnlyWhatWasInvalid) {
    const Hwnd h = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 40, 40);
    plat::testing::process_pending();
    QImage* image = detail::window_backing_image(h);
    fill(image, QRect(0, 0, 40, 40), qRgb(0, 0, 200));
    const Hbrush red = create_solid_brush(rgb(255, 0, 0));
    const Rect all{0, 0, 40, 40};
    const Rect corner{0, 0, 10, 10};
    struct Case {
        const Rect* invalid;
        QRgb inside_corner;
        QRgb outside_corner;
    };
    const Case cases[] = {
        {nullptr, qRgb(0, 0, 200), qRgb(0, 0, 200)},  // nothing invalid: nothing drawn
        {&corner, qRgb(255, 0, 0), qRgb(0, 0, 200)},
    };
    for (const Case& c : cases) {
        if (c.invalid) invalidate_rect(h, c.invalid, false);
        PaintStruct ps;
        const Hdc dc = begin_paint(h, &ps);
        // Fills the whole client area in both rows, so the update region alone decides which
        // pixels turn red. With nothing invalid the clip is empty and both sample pixels stay
        // blue.
        fill_rect(dc, all, red);
        end_paint(h, &ps);
        EXPECT_EQ(image->pixel(5, 5), c.inside_corner);
        EXPECT_EQ(image->pixel(30, 30), c.outside_corner);
    }
    delete_object(red);
}

TEST_F(PaintTest, HiddenWindowsWaitForPaintAndUpdateWindowPaintsAtOnce) {
    PaintRecorder w;
    // Created without WS_VISIBLE, so the invalidation below has to wait even though events are
    // processed.
    const Hwnd h = wintest::make_top(&w, WS_POPUP, 60, 60);
    invalidate_rect(h, nullptr, false);
    plat::testing::process_pending();
    EXPECT_TRUE(w.paints.empty());
    show_window(h, SW_SHOW);
    EXPECT_TRUE(w.paints.empty()) << "showing schedules the paint";
    update_window(h);
    EXPECT_EQ(w.paints.size(), 1u) << "update_window paints before returning";
    update_window(h);
    EXPECT_EQ(w.paints.size(), 1u) << "nothing left to paint";
}

TEST_F(PaintTest, ErasingWithoutABrushKeepsThePixels) {
    const Hwnd h = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 40, 40);
    plat::testing::process_pending();
    QImage* image = detail::window_backing_image(h);
    fill(image, QRect(0, 0, 40, 40), qRgb(200, 0, 0));
    // Asks for an erase, but the window class has no background brush to do it with, so the red
    // pixels in both corners must survive.
    invalidate_rect(h, nullptr, true);
    plat::testing::process_pending();
    EXPECT_EQ(image->pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(image->pixel(39, 39), qRgb(200, 0, 0));
}

TEST_F(PaintTest, ErasingWithAClassBrushFillsTheUpdateArea) {
    WndClass wc;
    wc.class_name = "VoskTestGreenBackground";
    // The class erases with this brush for as long as its windows are painted, so the test does
    // not delete it.
    wc.background = create_solid_brush(rgb(0, 128, 0));
    register_class(wc);
    PaintRecorder w;
    const Hwnd h = create_window(0, "VoskTestGreenBackground", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, 0, 0, &w);
    plat::testing::process_pending();
    ASSERT_FALSE(w.paints.empty());
    EXPECT_FALSE(w.paints.back().erase) << "the brush erased it";
    QImage* image = detail::window_backing_image(h);
    EXPECT_EQ(image->pixel(20, 20), qRgb(0, 128, 0));
    // Red laid over the brush's green makes a second erase visible: (5, 5) lies in the invalid 10
    // x 10 part and turns green, and (15, 15) lies outside it and stays red.
    fill(image, QRect(0, 0, 40, 40), qRgb(200, 0, 0));
    const Rect part{0, 0, 10, 10};
    invalidate_rect(h, &part, true);
    plat::testing::process_pending();
    EXPECT_EQ(image->pixel(5, 5), qRgb(0, 128, 0));
    EXPECT_EQ(image->pixel(15, 15), qRgb(200, 0, 0)) << "only the update area is erased";
}

TEST_F(PaintTest, ContextDrawingOutsidePaintShowsInACapture) {
    const Hwnd h = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 30, 30);
    plat::testing::process_pending();
    // Nothing is invalid at this point. A context from get_dc is not limited to the update region
    // as one from begin_paint is, so the fill must still reach the image.
    const Hdc dc = get_dc(h);
    const Hbrush brush = create_solid_brush(rgb(255, 255, 0));
    fill_rect(dc, Rect{5, 5, 15, 15}, brush);
    release_dc(h, dc);
    delete_object(brush);
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/drawn.png").toStdString();
    ASSERT_TRUE(save_window_png(h, path.c_str()));
    const QImage png(QString::fromStdString(path));
    EXPECT_EQ(png.pixel(10, 10), qRgb(255, 255, 0));
    // The fill ended before column and row 15, so nothing in this test drew at this pixel.
    EXPECT_EQ(png.pixel(20, 20), qRgb(255, 255, 255));
}

TEST_F(PaintTest, DrawingOutsidePaintShowsInACaptureWithTheChildren) {
    const Hwnd top = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 60, 50);
    const Hwnd child = wintest::make_child(top, 1, nullptr, 30, 20, 20, 20, WS_VISIBLE | WS_BORDER);
    plat::testing::process_pending();
    fill(detail::window_backing_image(top), QRect(0, 0, 60, 50), qRgb(0, 0, 255));
    // The fill changed the image behind the window's back, so the window has to be told which area
    // is new.
    detail::window_pixels_changed(top, QRect(0, 0, 60, 50));
    // The border takes one pixel on each side, which leaves 18 x 18 of the child's 20 x 20. In the
    // capture (30, 20) is therefore the border's corner and (31, 21) the first client pixel.
    fill(detail::window_backing_image(child), QRect(0, 0, 18, 18), qRgb(0, 255, 0));
    detail::window_pixels_changed(child, QRect(0, 0, 18, 18));
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/capture.png").toStdString();
    ASSERT_TRUE(save_window_png(top, path.c_str()));
    QImage png(QString::fromStdString(path));
    ASSERT_EQ(png.size(), QSize(60, 50));
    EXPECT_EQ(png.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(png.pixel(30, 20), qRgb(0, 0, 0)) << "the child's border";
    EXPECT_EQ(png.pixel(31, 21), qRgb(0, 255, 0)) << "the child's client area";
    EXPECT_FALSE(save_window_png(0x7777, path.c_str()));
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredBand) {
    const Hwnd h = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 40, 30);
    const Hwnd child = wintest::make_child(h, 1, nullptr, 5, 5, 10, 10);
    plat::testing::process_pending();
    QImage* image = detail::window_backing_image(h);
    // Gives column x the red value x, so a pixel tells which column it came from. After scrolling
    // by -10, column 0 shows 10 and column 29 shows 39, and columns 30 to 39 are left to repaint.
    for (int x = 0; x < 40; ++x) fill(image, QRect(x, 0, 1, 30), qRgb(x, 0, 0));
    ASSERT_TRUE(scroll_window(h, -10, 0));
    EXPECT_EQ(image->pixel(0, 3), qRgb(10, 0, 0));
    EXPECT_EQ(image->pixel(29, 3), qRgb(39, 0, 0));
    Rect u;
    ASSERT_TRUE(get_update_rect(h, &u));
    EXPECT_EQ(u, (Rect{30, 0, 40, 30}));
    Rect cr;
    get_window_rect(child, &cr);
    Rect pr;
    get_window_rect(h, &pr);
    // Both rectangles are in screen coordinates, so the parent's left edge is subtracted. The
    // child began at 5, and 5 - 10 gives -5.
    EXPECT_EQ(cr.left - pr.left, -5) << "children move with the pixels";
}

}  // namespace
