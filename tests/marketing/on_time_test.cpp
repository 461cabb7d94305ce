// The On Time figure of a box: units shipped on time this month over everything that was due,
// shipped, late or lost; recomputed for every product still sold and redrawn.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

class OnTime : public MarketingTest {};

TEST_F(OnTime, PercentOfEverythingDue) {
    struct Case {
        int16_t on_time, shipped, late_order_units, on_time_order_units, lost;
        int16_t percent;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 100},     // nothing due yet
        {30, 40, 0, 0, 0, 75},
        {30, 40, 10, 0, 0, 60},   // late open orders count against it
        {30, 40, 0, 25, 0, 75},   // orders not yet due do not
        {30, 40, 5, 0, 5, 60},    // nor do lost units escape it
        {2, 3, 0, 0, 0, 66},      // whole percents, cut
        {0, 0, 0, 0, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on_time << "/" << c.shipped << " late " << c.late_order_units
                                        << " lost " << c.lost);
        load();
        MrkProduct& p = product(0, 0);
        p.month_on_time_units = c.on_time;
        p.month_units_shipped = c.shipped;
        if (c.late_order_units) add_order(0, 0, c.late_order_units, 20).days_late = 3;
        if (c.on_time_order_units) add_order(0, 0, c.on_time_order_units, 0);
        model->month_lost_units[0][0] = c.lost;
        model->update_on_time_percent(0, 0);
        EXPECT_EQ(p.on_time_percent, c.percent);
    }
}

TEST_F(OnTime, RefreshRecomputesAndRedrawsEveryProductStillSold) {
    load();
    RecordingDisplay display;
    model->set_display(&display);
    ASSERT_GE(model->families[0].product_count, 2);
    product(0, 0).month_on_time_units = 1;
    product(0, 0).month_units_shipped = 4;
    product(0, 1).withdrawn = 1;
    product(0, 1).month_units_shipped = 4;
    product(0, 1).on_time_percent = 100;
    model->refresh_product_boxes();
    EXPECT_EQ(product(0, 0).on_time_percent, 25);
    EXPECT_EQ(product(0, 1).on_time_percent, 100);
    for (const RecordingDisplay::Cell& cell : display.cells) {
        EXPECT_EQ(cell.cell, CELL_ON_TIME);
        EXPECT_FALSE(cell.family == 0 && cell.product == 1);
    }
    EXPECT_EQ(display.cells.front(), (RecordingDisplay::Cell{0, 0, CELL_ON_TIME}));
    model->set_display(nullptr);
}

}  // namespace
