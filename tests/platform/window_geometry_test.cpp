// Frame metrics, desktop size, resolution and coordinates.
#include <gtest/gtest.h>
#include <QWidget>
#include "plat/app.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;

namespace {

class GeometryTest : public wintest::WindowTest {
protected:
    // The base class finishes first while the fixed desktop size still holds; clearing the size
    // afterwards keeps it from reaching the next test.
    void TearDown() override {
        WindowTest::TearDown();
        plat::testing::clear_desktop_size();
    }
};

TEST_F(GeometryTest, AFixedDesktopSizeAnswersEverySizeQuery) {
    plat::testing::set_desktop_size(1024, 768);
    EXPECT_EQ(desktop_size(), (Size{1024, 768}));
    EXPECT_EQ(get_system_metrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(get_system_metrics(SM_CYSCREEN), 768);
    EXPECT_EQ(get_system_metrics(SM_CXFULLSCREEN), 1024);
    // A second size replaces the first, so the metrics have to follow the current setting and not
    // one remembered from an earlier query.
    plat::testing::set_desktop_size(640, 480);
    EXPECT_EQ(get_system_metrics(SM_CXSCREEN), 640);
    EXPECT_EQ(kScreenDpi, 96);
}

TEST_F(GeometryTest, FixedFrameMetrics) {
    struct Case {
        int index;
        int32_t value;
    };
    const Case cases[] = {
        {SM_CYCAPTION, 19}, {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3}, {SM_CXFRAME, 4},
        {SM_CXBORDER, 1},   {SM_CXEDGE, 2},     {SM_CYMENU, 19},    {SM_CXVSCROLL, 16},
        {SM_CYHSCROLL, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(get_system_metrics(c.index), c.value) << c.index;
}

TEST_F(GeometryTest, OuterRectangleIsTheClientAreaPlusTheFrameMetrics) {
    struct Case {
        const char* what;
        uint32_t style;
        uint32_t ex_style;
        int32_t extra_width;
        int32_t extra_height;
    };
    // The extras add up the fixed metrics: a sizable frame takes 2 * 4 = 8 across and 8 + 19 = 27
    // down with the caption, a dialog frame 2 * 3 = 6 and 6 + 19 = 25. Border and client edge
    // count on both sides, a scroll bar on one side only.
    const Case cases[] = {
        {"captioned sizable", WS_OVERLAPPEDWINDOW, 0, 8, 27},
        {"captioned fixed (a modal dialog)", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 6, 25},
        {"bordered pop-up", WS_POPUP | WS_BORDER, 0, 2, 2},
        {"plain pop-up", WS_POPUP, 0, 0, 0},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, 4, 4},
        {"scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Hwnd h = create_window(c.ex_style, wintest::test_class(), "", c.style, 30, 40, 300, 200, 0, 0, nullptr);
        Rect outer, client;
        ASSERT_TRUE(get_window_rect(h, &outer));
        ASSERT_TRUE(get_client_rect(h, &client));
        EXPECT_EQ(outer, (Rect{30, 40, 330, 240}));
        EXPECT_EQ(client.width() + c.extra_width, 300);
        EXPECT_EQ(client.height() + c.extra_height, 200);
        // Growing the client rectangle has to lead back to the outer size, scroll bars included:
        // 284 by 184 becomes 300 by 200. Only width and height are compared, because the client
        // rectangle does not carry the window's place on the screen.
        Rect adjusted = client;
        adjust_window_rect_ex(&adjusted, c.style, false, c.ex_style);
        EXPECT_EQ(adjusted.width(), outer.width());
        EXPECT_EQ(adjusted.height(), outer.height());
        destroy_window(h);
    }
}

TEST_F(GeometryTest, ChildCoordinatesNestThroughTheirParentsClientAreas) {
    const Hwnd top = create_window(0, wintest::test_class(), "", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, 0, 0, nullptr);
    const Hwnd child = wintest::make_child(top, 1, nullptr, 10, 20, 100, 80, WS_VISIBLE | WS_BORDER);
    const Hwnd inner = wintest::make_child(child, 2, nullptr, 5, 6, 10, 10);
    Point p{0, 0};
    ASSERT_TRUE(client_to_screen(inner, &p));
    // top's client at (104, 73); child's client one border further in.
    EXPECT_EQ(p, (Point{104 + 10 + 1 + 5, 73 + 20 + 1 + 6}));
    ASSERT_TRUE(screen_to_client(child, &p));
    EXPECT_EQ(p, (Point{5, 6}));
    Rect r;
    get_window_rect(child, &r);
    EXPECT_EQ(r, (Rect{114, 93, 214, 173}));
    Point pts[2] = {{0, 0}, {1, 1}};
    // The origin of inner lies 10 + 1 + 5 = 16 across and 20 + 1 + 6 = 27 down from top's client
    // corner. The frame of top does not count, since both ends are client areas.
    map_window_points(inner, top, pts, 2);
    EXPECT_EQ(pts[0], (Point{16, 27}));
    EXPECT_EQ(pts[1], (Point{17, 28}));
}

TEST_F(GeometryTest, MovingSendsMoveAndSizeWithClientValues) {
    wintest::LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW, 300, 200);
    wintest::message_log().clear();
    // The outer 320 by 200 loses 8 across and 27 down, which leaves a client area of 312 by 173.
    // Its corner lies at 50 + 4 = 54 and 60 + 4 + 19 = 83.
    move_window(h, 50, 60, 320, 200);
    const auto sizes = wintest::logged({WM_SIZE});
    const auto moves = wintest::logged({WM_MOVE});
    ASSERT_EQ(sizes.size(), 1u);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(get_x_lparam(sizes[0].lparam), 312);
    EXPECT_EQ(get_y_lparam(sizes[0].lparam), 173);
    EXPECT_EQ(get_x_lparam(moves[0].lparam), 54) << "the client area's position";
    EXPECT_EQ(get_y_lparam(moves[0].lparam), 83);
    wintest::message_log().clear();
    // SWP_NOMOVE makes the position 0, 0 count for nothing, and the size is the present one, so
    // neither message may be sent.
    set_window_pos(h, 0, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(wintest::logged({WM_SIZE, WM_MOVE}).empty()) << "nothing changed";
}

TEST_F(GeometryTest, AWindowSizedFromOutsideFollowsWithSizeAndMove) {
    wintest::LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
    QWidget* widget = wintest::widget_of(h);
    ASSERT_NE(widget, nullptr);
    wintest::message_log().clear();
    // As the window manager would, after the user dragged the frame.
    widget->setGeometry(widget->geometry().x() + 5, widget->geometry().y(), 400, 250);
    const auto sizes = wintest::logged({WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    // The Qt widget covers the client area alone, so 400 by 250 arrives unchanged, and the outer
    // rectangle below adds the frame: 400 + 8 and 250 + 27. The last message is the one that
    // counts, as there may be several.
    EXPECT_EQ(get_x_lparam(sizes.back().lparam), 400);
    EXPECT_EQ(get_y_lparam(sizes.back().lparam), 250);
    EXPECT_FALSE(wintest::logged({WM_MOVE}).empty());
    Rect outer;
    get_window_rect(h, &outer);
    EXPECT_EQ(outer, (Rect{15, 10, 15 + 408, 10 + 277}));
    EXPECT_EQ(client_rect(h), (Rect{0, 0, 400, 250}));
}

TEST_F(GeometryTest, AMaximisedWindowCoversTheDesktopAndRestoresItsPlace) {
    plat::testing::set_desktop_size(800, 600);
    wintest::LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW, 300, 200);
    const Rect before = window_rect(h);
    wintest::message_log().clear();
    show_window(h, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(is_window_visible(h));
    // The frame width of 4 is added on all four sides, giving 808 by 608. Less 8 across and 27
    // down, the client area is 800 by 581.
    EXPECT_EQ(window_rect(h), (Rect{-4, -4, 804, 604})) << "the side frames lie off the desktop";
    EXPECT_EQ(client_rect(h), (Rect{0, 0, 800, 600 - 19}));
    const auto sizes = wintest::logged({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wparam, WParam{SIZE_MAXIMIZED});
    show_window(h, SW_RESTORE);
    EXPECT_EQ(window_rect(h), before);
}

}  // namespace
