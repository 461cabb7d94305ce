// The finance view's control places and what shows with the statement or the summary graphs.
#include <gtest/gtest.h>

#include "core/scaling.h"
#include "finance/finance_view_layout.h"

namespace {

TEST(FinanceViewLayout, PlacesFollowTheScaleAndTheClientSize) {
    set_scale_factors(2.0f, 1.5f);
    // The two factors differ, so a place scaled along the wrong axis would miss: 190 and 690 are
    // 95 and 345 doubled.
    EXPECT_EQ(added_value_box_rect(), (plat::Rect{190, 82, 690, 112}));
    set_scale_factors(1.0f, 1.0f);
    EXPECT_EQ(select_button_rect(), (plat::Rect{152, 5, 207, 25}));
    EXPECT_EQ(profit_graph_rect(), (plat::Rect{10, 35, 280, 270}));
    // Anchored to the right edge: in a client 600 wide this box ends at 600, and "Show profit"
    // ends at 475, nine pixels before it begins.
    EXPECT_EQ(summary_graphs_box_rect(600), (plat::Rect{484, 5, 600, 27}));
    EXPECT_EQ(show_profit_box_rect(600), (plat::Rect{390, 5, 475, 27}));
    // Reaches one pixel past the client on the left and two on the right and bottom.
    EXPECT_EQ(summary_graph_window_rect(600, 400), (plat::Rect{-1, 29, 602, 402}));
}

TEST(FinanceViewLayout, SummaryGraphsReplaceTheStatement) {
    struct Case {
        bool checked, wanted;
        FinanceControlsShown shown;
    };
    // The second flag changes the outcome only while the first is set.
    const Case cases[] = {
        {false, false, {true, false, false, false, false}},
        {false, true, {true, false, false, false, false}},
        {true, false, {false, true, true, true, false}},
        {true, true, {false, true, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finance_controls_shown(c.checked, c.wanted), c.shown) << c.checked << c.wanted;
}

}  // namespace
