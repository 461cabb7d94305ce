// The finance graphs' rules without a window: the profit graph's round maximum, the summary
// graph's slots and the Select graphs dialog's boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "finance/dialogs/select_graphs_dlg.h"
#include "finance/graph_slots.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

// Checks plain functions against tables of inputs and results, then drives a dialog window through
// button clicks. The dialog tests fill in the choice if they need one, create the window, click,
// and read the outcome from the boxes, m_choice or the shared list of message boxes.
TEST(ProfitGraphScale, NiceMaximumRoundsUpToAFittingStep) {
    const struct {
        double value;
        int32_t maximum;
    } cases[] = {
        {1234, 1300}, {1900, 2000}, {1600, 2000}, {250, 300},  {999, 1000}, {1000, 1100},
        {80, 90},     {3, 4},       {1, 2},       {9, 10},     {12.7, 13},  {45000, 50000},
    };
    // The maximum lies above the value even when that is already round: 1000 gives 1100. The step
    // widens within a decade, so 1234 goes to 1300 but 1600 goes up to 2000.
    for (const auto& c : cases) EXPECT_EQ(NiceMaximum(c.value), c.maximum) << c.value;
}

// Figures a saved session carries up to the 32-bit limit: the scale tops out at the limit.
TEST(ProfitGraphScale, NiceMaximumOfFiguresAtTheLimitIsTheLimit) {
    for (const double value : {2147483648.0, 2.1e9, 1e40})
        EXPECT_EQ(NiceMaximum(value), std::numeric_limits<int32_t>::max()) << value;
    EXPECT_EQ(NiceMaximum(std::nan("")), 1);
}

// Slots are numbered in the order of the boxes, not of the result's entries: in the third case
// boxes 3, 4 and 5, counted from 0, take slots 0, 1 and 2, which land in entries 4, 5 and 3. An
// unused entry holds -1. In the second case the last box makes entries 3 and 6 share slot 2.
TEST(SummarySlots, ChoicesBecomeSlotsInTheirOrder) {
    const struct {
        GraphChoice choice;
        SummarySlots slots;
    } cases[] = {
        {{1, 1, 1, 0, 0, 0, 0, 0}, kStartSlots},
        {{1, 1, 0, 0, 0, 1, 1, 1}, {0, 1, -1, 2, -1, -1, 2}},
        {{0, 0, 0, 1, 1, 1, 0, 0}, {-1, -1, -1, 2, 0, 1, -1}},
        {{0, 0, 0, 0, 0, 1, 1, 0}, {-1, -1, -1, 0, -1, -1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slots_from_choice(c.choice), c.slots);
        const GraphChoice back = choice_from_slots(c.slots);
        EXPECT_EQ(slots_from_choice(back), c.slots);
    }
    // The last box merges the two before it into one graph, so five ticks count as 3; without it
    // the remaining four count as 4.
    EXPECT_EQ(GraphChoice({1, 1, 0, 0, 0, 1, 1, 1}).count(), 3);
    EXPECT_EQ(GraphChoice({1, 1, 0, 0, 0, 1, 1, 0}).count(), 4);
}

class SelectGraphs : public ::testing::Test {
protected:
    SelectGraphs() {
        plat::testing::set_message_boxes_scripted(true);
        // The list outlives a single test, so it is emptied on both sides of each one.
        plat::testing::clear_shown_message_boxes();
    }
    ~SelectGraphs() override {
        plat::testing::clear_shown_message_boxes();
    }
    void click(uint32_t id) { plat::send_message(plat::get_dlg_item(dialog.hwnd(), id), plat::BM_CLICK); }
    bool checked(uint32_t id) { return plat::is_dlg_button_checked(dialog.hwnd(), id) == plat::BST_CHECKED; }
    bool enabled(uint32_t id) { return plat::is_window_enabled(plat::get_dlg_item(dialog.hwnd(), id)); }
    CSelectGraphsDlg dialog{nullptr, 0};
};

TEST_F(SelectGraphs, ThePairForcesAndLocksItsTwoBoxes) {
    ASSERT_TRUE(dialog.create());
    EXPECT_TRUE(enabled(IDC_GRAPH_THROUGHPUT));
    click(IDC_GRAPH_THROUGHPUT_OE);
    EXPECT_TRUE(checked(IDC_GRAPH_THROUGHPUT));
    EXPECT_TRUE(checked(IDC_GRAPH_OE));
    EXPECT_FALSE(enabled(IDC_GRAPH_THROUGHPUT));
    EXPECT_FALSE(enabled(IDC_GRAPH_OE));
    click(IDC_GRAPH_THROUGHPUT_OE);
    EXPECT_TRUE(enabled(IDC_GRAPH_OE));
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    plat::update_window(dialog.hwnd());
    EXPECT_TRUE(plat::save_window_png(dialog.hwnd(), (::testing::TempDir() + "select_graphs.png").c_str()));
    plat::destroy_window(dialog.hwnd());
}

TEST_F(SelectGraphs, MoreThanThreeAreRefused) {
    // Set before create(), which ticks the boxes from it; the pair then makes a fourth graph.
    dialog.m_choice = {1, 1, 1, 0, 0, 0, 0, 0};
    ASSERT_TRUE(dialog.create());
    click(IDC_GRAPH_THROUGHPUT_OE);
    dialog.on_ok();
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Please select up to 3 graphs");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Select Graphs");
    // Unticks one of the first three, leaving two graphs and the pair. The box count staying at 1
    // shows that this OK was accepted.
    click(IDC_GRAPH_BACKLOG);
    dialog.on_ok();
    EXPECT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(dialog.m_choice.count(), 3);
    plat::destroy_window(dialog.hwnd());
}

}  // namespace
