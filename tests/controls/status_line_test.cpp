// The status line: its place in the view, pane rectangles, both pane styles, text updates and
// clipping at the right edge.
#include <gtest/gtest.h>

#include <string>

#include "chrome_test_fixture.h"
#include "controls/status_line.h"

using namespace chrometest;

namespace {

constexpr plat::Colorref kYellow = plat::rgb(255, 255, 0);
constexpr plat::Colorref kCyan = plat::rgb(0, 255, 255);

// ChromeTest::SetUp runs first because Create needs its window, top, as parent. If Create fails,
// the fatal assertion leaves SetUp before Place, and the test body is skipped, though TearDown
// still runs.
class StatusLineTest : public ChromeTest {
protected:
    void SetUp() override {
        ChromeTest::SetUp();
        ASSERT_TRUE(line.Create(top, 104));
        line.Place();
    }
    void TearDown() override {
        // The status line's window goes before the base teardown, while the fixture it was built
        // on still stands.
        plat::destroy_window(line.hwnd());
        ChromeTest::TearDown();
    }
    // Invalidating the whole window with erase and then updating it paints at once, so the pixel
    // checks that follow read finished output. It also leaves no pending update area behind.
    void paint_now() {
        plat::invalidate_rect(line.hwnd(), nullptr, true);
        plat::update_window(line.hwnd());
    }
    CStatusLine line;
};

// The parent starts 400 by 160, so the line sits at x 125, y 136 and is 275 wide. After the resize
// to 500 by 200 it must be 375 wide at y 176, which shows that Place reads the parent's size on
// each call.
TEST_F(StatusLineTest, PlacedAlongTheBottomRightOfThePanePanel) {
    const plat::Rect at = plat::window_rect(line.hwnd());
    const plat::Rect parent = plat::window_rect(top);
    EXPECT_EQ(at.left - parent.left, 125);
    EXPECT_EQ(at.top - parent.top, 160 - 24);
    EXPECT_EQ(at.right - at.left, 400 - 125);
    EXPECT_EQ(at.bottom - at.top, 24);
    plat::move_window(top, 0, 0, 500, 200);
    line.Place();
    const plat::Rect moved = plat::window_rect(line.hwnd());
    // The absolute top can be compared directly because the parent was just moved to the screen
    // origin.
    EXPECT_EQ(moved.top, 200 - 24);
    EXPECT_EQ(moved.right - moved.left, 500 - 125);
    EXPECT_EQ(plat::get_class_long(line.hwnd(), plat::GCL_HBRBACKGROUND), 0u) << "nothing erased before painting";
}

// A pane's left edge is 1 plus the widths added before it: 1, then 1 + 100 = 101, then 101 + 50 =
// 151, ending at 231. The three different styles make no difference to the rectangles.
TEST_F(StatusLineTest, PanesLieSideBySideFromXOne) {
    line.AddPane(1, "a", 100, 1, kYellow);
    line.AddPane(2, "b", 50, 0, kCyan);
    line.AddPane(3, "c", 80, 2, kCyan);
    struct Case {
        int32_t index;
        plat::Rect rect;
    };
    for (const Case& c : {Case{0, {1, 4, 101, 21}}, Case{1, {101, 4, 151, 21}}, Case{2, {151, 4, 231, 21}}}) {
        SCOPED_TRACE(c.index);
        const plat::Rect r = line.GetPaneRect(c.index);
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
    }
}

// The fourth argument of AddPane picks the style: 1 draws a bevel and centres the text, 0 draws
// neither bevel nor centring. The two panes cover x 1 to 241 of a 275 wide strip, so the probes at
// 260 and 270 hit bare background.
TEST_F(StatusLineTest, SunkenPanesCentreTheirTextAndFlatOnesAlignItRight) {
    line.AddPane(1, "Sunken", 120, 1, kYellow);
    line.AddPane(2, "Flat", 120, 0, kCyan);
    paint_now();
    const plat::Hwnd h = line.hwnd();
    // The strip: a grey top line, a raised bevel below it.
    EXPECT_EQ(pixel(h, 200, 0), grey);
    EXPECT_EQ(pixel(h, 0, 10), white);
    EXPECT_EQ(pixel(h, 270, 23), grey);
    EXPECT_EQ(pixel(h, 260, 10), silver);

    const plat::Rect sunken = line.GetPaneRect(0);
    // Grey on the top and left with white at the bottom makes the pane look pressed in. Right and
    // bottom are exclusive, hence the bottom - 1.
    EXPECT_EQ(pixel(h, sunken.left + 20, sunken.top), grey);
    EXPECT_EQ(pixel(h, sunken.left, sunken.top + 5), grey);
    EXPECT_EQ(pixel(h, sunken.left + 20, sunken.bottom - 1), white);
    EXPECT_EQ(pixel(h, sunken.left + 3, sunken.top + 3), kYellow);
    const plat::Rect text1 = box_of(h, black, sunken);
    ASSERT_GT(text1.right, text1.left);
    const int32_t centre = (sunken.left + sunken.right) / 2;
    // The pane spans 1 to 121, so its centre is 61. Two pixels of slack absorb integer halving and
    // uneven glyph edges.
    EXPECT_LE(std::abs((text1.left + text1.right) / 2 - centre), 2);

    const plat::Rect flat = line.GetPaneRect(1);
    EXPECT_EQ(pixel(h, flat.left, flat.top), kCyan) << "no bevel round a flat pane";
    EXPECT_EQ(pixel(h, flat.right - 1, flat.bottom - 1), kCyan);
    const plat::Rect text2 = box_of(h, black, flat);
    ASSERT_GT(text2.right, text2.left);
    // The flat pane ends at 241, so the text's right bound must fall between 234 and 237: a margin
    // of 4 plus at most 3 blank pixels. The check on the left bound rules out centred text.
    EXPECT_LE(text2.right, flat.right - 4);
    EXPECT_GE(text2.right, flat.right - 4 - 3);
    EXPECT_GT(text2.left, flat.left + 60);
}

// SetPaneText takes the position of a pane, not the id given to AddPane: index 1 is the pane added
// with id 2. With two panes, 2 and 3 lie past the end and -1 before the start.
TEST_F(StatusLineTest, SetPaneTextChangesOnlyAnExistingPane) {
    line.AddPane(1, "one", 60, 1, kYellow);
    line.AddPane(2, "two", 60, 0, kCyan);
    // Painting first empties the update area, so a dirty rectangle found in the loop could come
    // only from SetPaneText.
    paint_now();
    for (const int32_t index : {2, 3, -1}) {
        SCOPED_TRACE(index);
        line.SetPaneText(index, "changed", kCyan);
        EXPECT_STREQ(line.pane(0).text, "one");
        EXPECT_STREQ(line.pane(1).text, "two");
        EXPECT_EQ(line.pane(0).color, kYellow);
        plat::Rect dirty;
        EXPECT_FALSE(plat::get_update_rect(line.hwnd(), &dirty)) << "nothing is repainted";
    }
    line.SetPaneText(1, "new", kYellow);
    EXPECT_STREQ(line.pane(1).text, "new");
    EXPECT_EQ(line.pane(1).color, kYellow);
    plat::Rect dirty;
    ASSERT_TRUE(plat::get_update_rect(line.hwnd(), &dirty));
    const plat::Rect pane = line.GetPaneRect(1);
    // Only the changed pane's columns are invalidated, so its neighbour is not redrawn.
    EXPECT_EQ(dirty.left, pane.left);
    EXPECT_EQ(dirty.right, pane.right);
    plat::update_window(line.hwnd());
    EXPECT_EQ(pixel(line.hwnd(), pane.left + 2, pane.top + 2), kYellow);
}

// Both ways of setting a text cut it: AddPane gets 42 characters and SetPaneText 44, and 40
// remain. The text of exactly 40 shows that the limit itself still fits.
TEST_F(StatusLineTest, PaneTextsKeepFortyCharacters) {
    const std::string forty(40, 'x');
    line.AddPane(1, (forty + "yz").c_str(), 60, 1, kYellow);
    line.AddPane(2, forty.c_str(), 60, 1, kYellow);
    EXPECT_EQ(std::string(line.pane(0).text), forty);
    EXPECT_EQ(std::string(line.pane(1).text), forty);
    line.SetPaneText(1, (forty + "more").c_str(), kCyan);
    EXPECT_EQ(std::string(line.pane(1).text), forty);
}

// The first pane covers 1 to 201. The second would run to 601, but the client area is 275 wide, so
// its colour must reach column 274, the last visible one.
TEST_F(StatusLineTest, APaneBeyondTheRightEdgeIsClippedThere) {
    line.AddPane(1, "first", 200, 1, kYellow);
    line.AddPane(2, "far too wide", 400, 0, kCyan);
    paint_now();
    const int32_t right = plat::client_rect(line.hwnd()).right;
    EXPECT_EQ(pixel(line.hwnd(), right - 1, 10), kCyan);
    EXPECT_EQ(pixel(line.hwnd(), 150, 10), kYellow);
}

}  // namespace
