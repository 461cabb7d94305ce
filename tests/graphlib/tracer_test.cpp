// The tracer: hair lines and a value box while a button is held over the graph, drawn over
// the window's pixels and taken off again without a trace.
#include <gtest/gtest.h>

#include <vector>

#include "graph_window.h"
#include "graphlib/graph_table.h"
#include "graphlib/tracer.h"
#include "paint_probe.h"
#include "plat/geometry.h"
#include "plat/input.h"

namespace {

using graphtest::BoundGraph;

// Drives the tracer with messages sent to a window and checks what it leaves behind: the tracer
// object's fields, the window's pixels, the mouse capture and the messages received. The fixture
// paints eleven points into a 300 by 200 window, so its tests start from finished pixels. A test
// sets visibility, activation and type through the Ktp calls, then presses, moves and releases
// with mouse() and reads the state between those steps. The order matters, because a release hides
// what a press showed while the capture can outlast it.
ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }
// Null while neither the lines nor the box are visible. Switching both off makes it null again, so
// don't keep the pointer across a visibility change.
ktp::TracerObject* tracer(const BoundGraph& b) { return model(b).tracer_object.get(); }

constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);

void mouse(const BoundGraph& b, plat::Uint message, int x, int y) {
    plat::send_message(b.hwnd, message, 0, plat::make_lparam(x, y));
}

// The pixels of a row and a column of the window, as one list.
std::vector<plat::Colorref> cross_pixels(plat::Hwnd hwnd, int column, int row) {
    std::vector<plat::Colorref> pixels;
    const plat::Hdc dc = plat::get_dc(hwnd);
    // The bounds are the fixture's window size, 200 pixels down the column and then 300 along the
    // row. Two lists can be compared only if taken for the same column and row.
    for (int y = 0; y < 200; ++y) pixels.push_back(plat::get_pixel(dc, column, y));
    for (int x = 0; x < 300; ++x) pixels.push_back(plat::get_pixel(dc, x, row));
    plat::release_dc(hwnd, dc);
    return pixels;
}

// The main program's settings: both lines and both values while the left button is held.
void program_settings(const BoundGraph& b, int activation = 0) {
    KtpSetTracerLineVisible(b.graph, 1);
    // Activation 0 waits for the left button, 1 for the right one, and 2 needs just a pointer
    // move. The box gets the same value, so lines and box come and go together.
    KtpSetTracerLineActive(b.graph, activation);
    KtpSetTracerLineType(b.graph, 2);
    KtpSetTracerLineColor(b.graph, kRed);
    KtpSetTracerValVisible(b.graph, 1);
    KtpSetTracerValActive(b.graph, activation);
    KtpSetTracerValType(b.graph, 2);
}

struct TracerTest : ::testing::Test {
    BoundGraph b{true, 300, 200};
    void SetUp() override {
        KtpAddEmptyGraphSet(b.graph, 1);
        for (int i = 0; i <= 10; ++i) {
            // y runs 0, 7, 4, 1, 8, 5, 2, 9, 6, 3, 0, so the curve swings across the graph and
            // gives the lines uneven pixels to cover.
            const double x = i, y = (i * 7) % 10;
            KtpAddPoint(b.graph, 1, &x, &y);
        }
        // The tracer gives back the window's own pixels, so the graph has to be painted before a
        // test presses.
        graphtest::paint_now(b.hwnd);
    }
    void TearDown() override {
        // A left release keeps the capture until the next move, so a test that ends on one would
        // hand the capture on to the next test.
        if (plat::get_capture()) plat::release_capture();
    }
};

TEST_F(TracerTest, NoTracerWhileNeitherLineNorBoxIsVisible) {
    EXPECT_EQ(tracer(b), nullptr);
    // A type alone creates no tracer. Making the value box visible does, and the box window comes
    // with it.
    KtpSetTracerLineType(b.graph, 2);
    EXPECT_EQ(tracer(b), nullptr);
    KtpSetTracerValVisible(b.graph, 1);
    ASSERT_NE(tracer(b), nullptr);
    EXPECT_NE(tracer(b)->box, 0u);
    KtpSetTracerValVisible(b.graph, 0);
    EXPECT_EQ(tracer(b), nullptr);
}

TEST_F(TracerTest, EachActivationShowsTheLinesOfItsTypeAtThePointer) {
    struct Case {
        int activation, type;
        plat::Uint press;
        int directions;
    };
    // line_directions holds two bits: 1 for the line in the pointer's column, 2 for the one in its
    // row. Type 0 gives 1, type 1 gives 2 and type 2 gives 3. Type 5 gives 0 and leaves column and
    // row at -1.
    const Case cases[] = {{0, 0, plat::WM_LBUTTONDOWN, 1}, {0, 1, plat::WM_LBUTTONDOWN, 2},
                          {1, 2, plat::WM_RBUTTONDOWN, 3}, {2, 2, plat::WM_MOUSEMOVE, 3},
                          {7, 2, plat::WM_LBUTTONDOWN, 3},  // an unknown activation is the left button's
                          {0, 5, plat::WM_LBUTTONDOWN, 0}};
    for (const Case& c : cases) {
        KtpSetTracerLineVisible(b.graph, 1);
        KtpSetTracerLineColor(b.graph, kRed);
        KtpSetTracerLineActive(b.graph, c.activation);
        KtpSetTracerLineType(b.graph, c.type);
        mouse(b, c.press, 100, 70);
        const ktp::TracerObject& t = *tracer(b);
        EXPECT_EQ(t.line_directions, c.directions) << c.activation << "/" << c.type;
        EXPECT_EQ(t.column, c.directions & 1 ? 100 : -1);
        EXPECT_EQ(t.row, c.directions & 2 ? 70 : -1);
        // Each probe lies on one line only, away from the crossing at (100, 70), so one line can't
        // pass for the other.
        if (c.directions & 1) { EXPECT_EQ(graphtest::pixel_of(b.hwnd, 100, 45), kRed); }
        if (c.directions & 2) { EXPECT_EQ(graphtest::pixel_of(b.hwnd, 65, 70), kRed); }
        // The other button does nothing.
        mouse(b, plat::WM_LBUTTONUP, 100, 70);
        mouse(b, plat::WM_RBUTTONUP, 100, 70);
        // Activation 2 has no button to let go, so the pointer leaves the graph to clear the lines
        // before the next case.
        mouse(b, plat::WM_MOUSEMOVE, 5, 5);
    }
}

TEST_F(TracerTest, APressOutsideTheGraphStartsNothing) {
    program_settings(b);
    mouse(b, plat::WM_LBUTTONDOWN, 20, 20);
    // Moving into the graph afterwards doesn't make up for a press that began outside it.
    mouse(b, plat::WM_MOUSEMOVE, 100, 70);
    EXPECT_EQ(tracer(b)->line_shown, 0);
    EXPECT_EQ(tracer(b)->box_shown, 0);
    EXPECT_EQ(plat::get_capture(), 0u);
}

TEST_F(TracerTest, CaptureIsTakenWhileSomethingShowsAndLeftOnTheNextMoveAfterRelease) {
    program_settings(b);
    mouse(b, plat::WM_LBUTTONDOWN, 100, 70);
    mouse(b, plat::WM_MOUSEMOVE, 110, 75);
    EXPECT_EQ(plat::get_capture(), b.hwnd);
    // Outside the graph with the button held: box and lines go, so does the capture.
    mouse(b, plat::WM_MOUSEMOVE, 10, 75);
    EXPECT_EQ(tracer(b)->box_shown, 0);
    EXPECT_EQ(tracer(b)->line_shown, 0);
    EXPECT_EQ(plat::get_capture(), 0u);
    mouse(b, plat::WM_MOUSEMOVE, 110, 75);
    EXPECT_EQ(plat::get_capture(), b.hwnd);
    mouse(b, plat::WM_LBUTTONUP, 110, 75);
    EXPECT_EQ(tracer(b)->line_shown, 0);
    EXPECT_EQ(plat::get_capture(), b.hwnd);  // until the next move
    mouse(b, plat::WM_MOUSEMOVE, 111, 75);
    EXPECT_EQ(plat::get_capture(), 0u);
    // The right button releases on its own up.
    KtpSetTracerLineActive(b.graph, 1);
    mouse(b, plat::WM_RBUTTONDOWN, 100, 70);
    mouse(b, plat::WM_MOUSEMOVE, 101, 70);
    EXPECT_EQ(plat::get_capture(), b.hwnd);
    mouse(b, plat::WM_RBUTTONUP, 101, 70);
    EXPECT_EQ(plat::get_capture(), 0u);
}

TEST_F(TracerTest, ErasingGivesBackExactlyTheEarlierPixels) {
    program_settings(b);
    KtpSetTracerLineWidth(b.graph, 3);
    // Column 101 and row 71 lie one pixel off the pointer, so the comparison covers the flank of a
    // three pixel wide line and not just its centre.
    const auto before = cross_pixels(b.hwnd, 101, 71);
    mouse(b, plat::WM_LBUTTONDOWN, 100, 70);
    EXPECT_NE(cross_pixels(b.hwnd, 101, 71), before);
    mouse(b, plat::WM_LBUTTONUP, 100, 70);
    EXPECT_EQ(cross_pixels(b.hwnd, 101, 71), before);
}

TEST_F(TracerTest, NoStalePixelsAfterARepaintOrASegmentUnderShownLines) {
    program_settings(b);
    mouse(b, plat::WM_LBUTTONDOWN, 150, 70);
    // New data drawn underneath while the lines show: a repaint, then a segment drawn at once.
    KtpSetItemColor(b.graph, 2, plat::rgb(0, 200, 0), 0);
    graphtest::paint_now(b.hwnd);
    EXPECT_EQ(graphtest::pixel_of(b.hwnd, 150, 45), kRed);  // the lines went back on
    const double x = 11, y = 9;
    KtpAddPoint(b.graph, 1, &x, &y);
    KtpRedrawGraph(b.graph, 5, 1);
    // The erase comes after both changes and has to put back pixels that include them. The repaint
    // without lines is the reference, so a pixel saved too early shows up as a difference.
    mouse(b, plat::WM_LBUTTONUP, 150, 70);
    const auto after_erase = cross_pixels(b.hwnd, 150, 70);
    graphtest::paint_now(b.hwnd);
    EXPECT_EQ(cross_pixels(b.hwnd, 150, 70), after_erase);
}

TEST_F(TracerTest, TheLinesFollowNewMarginsWithoutAResize) {
    program_settings(b);
    KtpSetGraphDisplaySpace(b.graph, 30, 20, 20, 80, 1);
    graphtest::paint_now(b.hwnd);
    mouse(b, plat::WM_LBUTTONDOWN, 40, 25);  // inside only the new rectangle
    ASSERT_EQ(tracer(b)->line_shown, 1);
    // Each strip starts where its line starts, so the near ends have to be the new left margin of
    // 30 and top margin of 20.
    EXPECT_EQ(tracer(b)->horizontal_strip.left, 30);
    EXPECT_EQ(tracer(b)->vertical_strip.top, 20);
    mouse(b, plat::WM_LBUTTONUP, 40, 25);
}

TEST_F(TracerTest, TheValueBoxStandsBesideThePointerWithXAndYInItsColours) {
    program_settings(b);
    KtpSetTracerValColor(b.graph, plat::rgb(0, 0, 255));
    KtpSetTracerValBkColor(b.graph, plat::rgb(255, 255, 0));
    mouse(b, plat::WM_LBUTTONDOWN, 170, 80);
    const ktp::TracerObject& t = *tracer(b);
    ASSERT_EQ(t.box_shown, 1);
    // The box has to agree with the window's own value messages for column 170 and row 80, joined
    // with a comma.
    char x_text[KTP_VALUE_TEXT_SIZE] = {}, y_text[KTP_VALUE_TEXT_SIZE] = {};
    plat::send_message(b.hwnd, KTP_GM_XVALUETEXT, 170, reinterpret_cast<plat::LParam>(x_text));
    plat::send_message(b.hwnd, KTP_GM_YVALUETEXT, 80, reinterpret_cast<plat::LParam>(y_text));
    EXPECT_EQ(t.box_text, std::string(x_text) + " , " + y_text);
    EXPECT_TRUE(plat::is_window_visible(t.box));
    EXPECT_NE(plat::get_window_long(t.box, plat::GWL_STYLE) & plat::WS_POPUP, 0);
    plat::Point anchor{170, 80};
    // The box is a popup, so its rectangle is in screen coordinates and the client point has to be
    // converted first.
    plat::client_to_screen(b.hwnd, &anchor);
    const plat::Rect box = plat::window_rect(t.box);
    EXPECT_EQ(box.left, anchor.x + 1 + 2);
    EXPECT_EQ(box.bottom, anchor.y - 2);
    EXPECT_EQ(graphtest::pixel_of(t.box, 0, 0), 0u);  // the outline
    EXPECT_EQ(graphtest::pixel_of(t.box, 2, 2), plat::rgb(255, 255, 0));
    graphtest::save_picture(t.box, "tracer_value_box");
    mouse(b, plat::WM_LBUTTONUP, 170, 80);
    EXPECT_FALSE(plat::is_window_visible(t.box));
}

TEST_F(TracerTest, ARowOutsideEverySlotReadsAsAQuestionMarkWithSeveralSlots) {
    KtpSetGraphSlots(b.graph, 2, 0);
    KtpSetGraphSlotSpace(b.graph, 20, 0);
    program_settings(b);
    KtpSetTracerValType(b.graph, 1);
    const plat::Rect top = [&] {
        plat::Rect r;
        KtpGetSlotRect(b.graph, 0, &r);
        return r;
    }();
    // Type 1 limits the text to Y, so the question mark is the whole text. Five rows below the top
    // slot is inside the gap of 20.
    EXPECT_EQ(ktp::tracer_value_text(model(b), {100, top.bottom + 5}), "?");
    EXPECT_NE(ktp::tracer_value_text(model(b), {100, top.top + 5}), "?");
}

TEST_F(TracerTest, TheValueTextsReachTheWindowBeforeTheMouseMessage) {
    program_settings(b);
    // Drops what the setup sent. The filter below ignores other traffic, so only the order of
    // these three counts: both texts are there when the window sees the press.
    b.window.messages.clear();
    mouse(b, plat::WM_LBUTTONDOWN, 120, 60);
    std::vector<plat::Uint> seen;
    for (plat::Uint m : b.window.messages)
        if (m == KTP_GM_XVALUETEXT || m == KTP_GM_YVALUETEXT || m == plat::WM_LBUTTONDOWN) seen.push_back(m);
    EXPECT_EQ(seen, (std::vector<plat::Uint>{KTP_GM_XVALUETEXT, KTP_GM_YVALUETEXT, plat::WM_LBUTTONDOWN}));
    mouse(b, plat::WM_LBUTTONUP, 120, 60);
}

TEST(TracerBox, TakesTheTextsExtentPlusRoomRightOfAndAboveTheAnchor) {
    // The box is 40 + 15 wide and 12 + 2 high with its bottom left corner on the anchor: 100 + 55
    // = 155 and 50 - 14 = 36.
    EXPECT_EQ(ktp::value_box_rect({100, 50}, {40, 12}), (plat::Rect{100, 36, 155, 50}));
}

}  // namespace
