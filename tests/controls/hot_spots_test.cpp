// Hot spots: the hand and the tooltip over the first spot holding the pointer, the first
// tooltip kept while the pointer stays on spots, and the click message with the spot's id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/hot_spots.h"
#include "plat/common_controls.h"
#include "plat/input.h"
#include "plat/window.h"

namespace {

// Records the clicks the spots send it.
class SpotOwner : public plat::Wnd {
public:
    // Both parameters are kept as they arrived, so a test can check the id in wparam and also that
    // lparam stays zero.
    struct Click {
        plat::WParam wparam;
        plat::LParam lparam;
    };
    std::vector<Click> clicks;
    // The message is recorded first and then still goes to the base class, so the window keeps its
    // default handling.
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message == WM_HOT_SPOT_CLICK) clicks.push_back({wparam, lparam});
        return plat::Wnd::window_proc(message, wparam, lparam);
    }
};

class HotSpots : public ::testing::Test {
protected:
    // The window is made before the spots because AddSpot needs its handle. The wait cursor is
    // neither the arrow nor the hand, so a later match with either one shows that the spots set
    // it.
    void SetUp() override {
        plat::WndClass wc;
        wc.class_name = "HotSpotsTestOwner";
        plat::register_class(wc);
        window = plat::create_window(0, "HotSpotsTestOwner", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 200, 100, 0,
                                     0, &owner);
        ASSERT_NE(window, 0u);
        // Two spots that overlap between x 40 and 50.
        spots.AddSpot(window, 5, plat::Rect{10, 10, 50, 30}, "Machine M1");
        spots.AddSpot(window, 6, plat::Rect{40, 20, 90, 60}, "Machine M2");
        plat::set_cursor(plat::load_cursor(plat::IDC_WAIT));
    }
    // The cursor outlives the fixture, so the arrow is put back for whichever test runs next.
    void TearDown() override {
        plat::set_cursor(plat::load_cursor(plat::IDC_ARROW));
        plat::destroy_window(window);
    }

    // The tool is looked up with the window handle as both hwnd and id. The message carries no
    // buffer size, so the 80 characters must hold the longest tip a test reads back.
    std::string tip_text() const {
        char shown[80] = {};
        plat::ToolInfo info;
        info.hwnd = window;
        info.id = window;
        info.text = shown;
        plat::send_message(spots.tooltip(), plat::TTM_GETTEXT, 0, reinterpret_cast<plat::LParam>(&info));
        return shown;
    }

    SpotOwner owner;
    plat::Hwnd window = 0;
    CHotSpots spots;
};

TEST_F(HotSpots, TheHandIsTheProgramsCursorOrTheStandardHandWithoutIt) {
    const plat::Hcursor drawn = plat::load_cursor_resource(HOT_SPOT_CURSOR_ID);
    EXPECT_EQ(spots.hand_cursor(), drawn != 0 ? drawn : plat::load_cursor(plat::IDC_HAND));
}

// The rows run in order on one set of spots, so each depends on the tooltip left by the row
// before. Point (70, 50) shows this: it gives M1 when reached from the first spot, but M2 after
// (90, 50) has removed the tooltip.
TEST_F(HotSpots, MovesShowTheHandAndKeepTheFirstSpotsTooltip) {
    struct Move {
        const char* what;
        plat::Point at;
        bool hand;
        const char* tip;  // null: no tooltip
    };
    const Move moves[] = {
        {"outside every spot", {5, 5}, false, nullptr},
        {"into the first spot", {20, 15}, true, "Machine M1"},
        {"where both overlap: the first added wins", {45, 25}, true, "Machine M1"},
        {"on into the second: the first tooltip stays", {70, 50}, true, "Machine M1"},
        {"right edge belongs outside", {90, 50}, false, nullptr},
        {"back into the second alone", {70, 50}, true, "Machine M2"},
        {"bottom edge belongs outside", {70, 60}, false, nullptr},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        spots.OnMouseMove(m.at.x, m.at.y);
        EXPECT_EQ(plat::get_cursor(), m.hand ? spots.hand_cursor() : plat::load_cursor(plat::IDC_ARROW));
        if (m.tip == nullptr) {
            EXPECT_EQ(spots.tooltip(), 0u);
        } else {
            ASSERT_NE(spots.tooltip(), 0u);
            EXPECT_EQ(tip_text(), m.tip);
        }
    }
}

TEST_F(HotSpots, AClickSendsTheSpotsIdAndTakesTheTooltipAway) {
    spots.OnMouseMove(20, 15);
    const plat::Hwnd tip = spots.tooltip();
    ASSERT_NE(tip, 0u);

    spots.OnClick(150, 80);
    EXPECT_TRUE(owner.clicks.empty()) << "a click outside every spot does nothing";
    EXPECT_EQ(spots.tooltip(), tip);
    EXPECT_EQ(plat::get_cursor(), spots.hand_cursor());

    // Point (45, 25) lies in both rectangles, so the click goes to the spot added first, id 5.
    spots.OnClick(45, 25);
    ASSERT_EQ(owner.clicks.size(), 1u);
    EXPECT_EQ(owner.clicks[0].wparam, 5u);
    EXPECT_EQ(owner.clicks[0].lparam, 0);
    EXPECT_EQ(spots.tooltip(), 0u);
    // The old handle must be dead too, not merely forgotten by the spots.
    EXPECT_FALSE(plat::is_window(tip));
    EXPECT_EQ(plat::get_cursor(), plat::load_cursor(plat::IDC_ARROW));

    // No move comes before this click, so OnClick has to find the spot from its own coordinates.
    spots.OnClick(80, 55);
    ASSERT_EQ(owner.clicks.size(), 2u);
    EXPECT_EQ(owner.clicks[1].wparam, 6u);
}

TEST_F(HotSpots, TextsAreCutAtTheirField) {
    spots.AddSpot(window, 7, plat::Rect{100, 0, 120, 20}, std::string(310, 'x'));
    // back() on an empty list is undefined, so the test stops here if nothing was added.
    ASSERT_FALSE(spots.spots().empty());
    EXPECT_EQ(spots.spots().back()->text.size(), HotSpot::TEXT_MAX);
    EXPECT_EQ(spots.spots().back()->id, 7);
}

}  // namespace
