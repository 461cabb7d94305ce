// The tab strip: tab rectangles from the right, trapezoids on pixels, and clicks that select
// and then tell the parent.
#include "controls/tab_strip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_host.h"
#include "plat/app.h"

namespace {

using hosttest::HostDialog;
using hosttest::pixel;
using hosttest::Received;

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kFamily = plat::rgb(0, 128, 128);
constexpr int32_t kStripId = 2100;

// The dialog is the strip's parent and records the messages sent to it. Members are destroyed in
// reverse order, so the frame scope ends before the frame it points to.
class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<HostDialog>(&view);
        ASSERT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        // Messages caused by showing the dialog are handled here, before a strip exists.
        plat::testing::process_pending();
    }
    void TearDown() override {
        // The strip goes first, while its parent window is still there.
        strip.reset();
        plat::destroy_window(dialog->hwnd());
    }
    // Builds a strip 16 pixels high with two tabs, Home at index 0 and Export at index 1. A second
    // call replaces the strip and ends the life of the object the earlier reference named.
    CTabStrip& make(int32_t width) {
        strip = std::make_unique<CTabStrip>(dialog->hwnd(), plat::Rect{20, 20, 20 + width, 36}, kStripId, kFamily);
        strip->AddTab("Home");
        strip->AddTab("Export");
        // Paints at once so that tests can read pixels straight away.
        plat::update_window(strip->hwnd());
        return *strip;
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    hosttest::FrameScope frame_scope{&frame};
    std::unique_ptr<HostDialog> dialog;
    std::unique_ptr<CTabStrip> strip;
};

// Tab 0 is the rightmost. A tab's width is the strip width divided by the tab count, rounded down:
// 121 / 2 gives 60, so the tabs start at 61 and 1, and column 0 is left over.
TEST_F(TabStripTest, TabsLaidOutFromTheRightWithTheRemainderAtTheLeft) {
    struct Case {
        int32_t width;
        plat::Rect tab0, tab1;
    };
    for (const Case c : {Case{120, {60, 0, 120, 16}, {0, 0, 60, 16}}, Case{121, {61, 0, 121, 16}, {1, 0, 61, 16}}}) {
        SCOPED_TRACE(c.width);
        CTabStrip& s = make(c.width);
        plat::Rect r;
        s.GetTabRect(0, r);
        EXPECT_EQ(r, c.tab0);
        s.GetTabRect(1, r);
        EXPECT_EQ(r, c.tab1);
        EXPECT_EQ(plat::get_dlg_ctrl_id(s.hwnd()), static_cast<uint32_t>(kStripId));
        EXPECT_TRUE(plat::is_window_visible(s.hwnd()));
    }
    // 121 wide: column 0 belongs to no tab.
    EXPECT_EQ(pixel(strip->hwnd(), 0, 15), pixel(strip->hwnd(), 0, 0));
    EXPECT_EQ(pixel(strip->hwnd(), 1, 15), kWhite) << "tab 1 starts at x 1";
}

TEST_F(TabStripTest, TrapezoidsInTheirColoursWithABlackOutline) {
    CTabStrip& s = make(120);
    const plat::Hwnd w = s.hwnd();
    // This point is inside tab 0's rectangle, 60 to 120, but outside its slanted side, so it
    // yields the strip's background colour for the comparisons below.
    const plat::Colorref back = pixel(w, 61, 0);
    // Height 16: the sides step in by one pixel every two rows, 9 pixels at the top.
    EXPECT_EQ(pixel(w, 63, 15), kFamily) << "tab 0 selected";
    EXPECT_EQ(pixel(w, 3, 15), kWhite) << "tab 1 in white";
    EXPECT_EQ(pixel(w, 90, 0), kBlack) << "top outline";
    EXPECT_EQ(pixel(w, 60 + 9, 0), kBlack) << "the top edge starts 9 in";
    // The same column is tested near the top and near the bottom: the slant leaves x 62 outside
    // the tab at row 1 and inside it at row 14.
    EXPECT_EQ(pixel(w, 60 + 2, 1), back) << "outside the slanted side";
    EXPECT_EQ(pixel(w, 60 + 2, 14), kFamily) << "inside it near the bottom";
    EXPECT_NE(back, kFamily);
    EXPECT_NE(back, kWhite);
}

// At width 120, x 30 falls in tab 1 and x 119 in tab 0. The point 119, 15 is also the last pixel
// of the strip, so it checks the edge.
TEST_F(TabStripTest, AClickSelectsRepaintsAndThenSends1206EvenForTheSelectedTab) {
    CTabStrip& s = make(120);
    std::vector<plat::Colorref> at_send;
    // The pixel is read while the parent is handling the message. It lies inside tab 1, so finding
    // the selected colour there proves that the repaint came before the send.
    dialog->on_message = [&](const Received& r) {
        if (r.message == MSG_TAB_CHOSEN) at_send.push_back(pixel(s.hwnd(), 3, 15));
    };
    plat::testing::click(s.hwnd(), plat::Point{30, 8});
    plat::testing::click(s.hwnd(), plat::Point{30, 8});
    plat::testing::click(s.hwnd(), plat::Point{119, 15});
    // A fatal check, since the lines below index three entries.
    ASSERT_EQ(dialog->count(MSG_TAB_CHOSEN), 3u);
    const auto& got = dialog->received;
    // The message carries the tab index in wparam and the strip's control id in lparam.
    EXPECT_EQ(got[0].wparam, 1u);
    EXPECT_EQ(got[0].lparam, kStripId);
    EXPECT_EQ(got[1].wparam, 1u) << "the selected tab again";
    EXPECT_EQ(got[2].wparam, 0u);
    EXPECT_EQ(at_send[0], kFamily) << "painted selected before the parent heard";
    EXPECT_EQ(s.selected_tab(), 0);
}

// At width 121 the point 0, 8 lies in the leftover column. No message is sent and the initial
// selection, tab 0, stays.
TEST_F(TabStripTest, AClickOutsideEveryTabDoesNothing) {
    CTabStrip& s = make(121);
    plat::testing::click(s.hwnd(), plat::Point{0, 8});
    EXPECT_EQ(dialog->count(MSG_TAB_CHOSEN), 0u);
    EXPECT_EQ(s.selected_tab(), 0);
}

// make has already added two tabs, so the long names land at indexes 2 and 3 and "Fifth" at 4.
// "Sixth" is dropped, leaving the count at 5. The name of 43 characters is cut to 40.
TEST_F(TabStripTest, NamesKeptToFortyCharactersAndFiveTabs) {
    CTabStrip& s = make(200);
    const std::string forty(40, 'n');
    s.AddTab(forty);
    s.AddTab(forty + "cut");
    s.AddTab("Fifth");
    s.AddTab("Sixth");
    EXPECT_EQ(s.tab_count(), 5);
    EXPECT_EQ(std::string(s.tab_name(2)), forty);
    EXPECT_EQ(std::string(s.tab_name(3)), forty);
    EXPECT_EQ(std::string(s.tab_name(4)), "Fifth");
}

}  // namespace
