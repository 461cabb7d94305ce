// The daily-sales chart in the demo's marketing view, over the real charting library: fed by
// the day step, refilled by a session load, shown by "View graph".
#include <gtest/gtest.h>

#include "core/bin_file.h"
#include "plat/capture.h"
#include "plat/input.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

int32_t points_of(const CMarketingView& view, int32_t set) {
    KtpGraphSetInfo info{};
    if (KtpGetGraphSetInfoByID(const_cast<CMarketingView&>(view).sales_chart().graph(), set, &info) != 0) return -1;
    return info.point_count;
}

// A day of sales spread over the demo's first two products.
void sell(MarketingModel& m, int32_t value) {
    for (auto& family : m.today_sales_value)
        for (int32_t& v : family) v = 0;
    m.today_sales_value[0][0] = value / 3;
    m.today_sales_value[0][1] = value - value / 3;
}

using MarketingViewChart = MarketingViewTest;

TEST_F(MarketingViewChart, TheDayStepFeedsTheChartUnderChild304) {
    ASSERT_EQ(view.control(DAILY_SALES_WINDOW_ID), view.sales_chart().hwnd());
    ASSERT_NE(view.sales_chart().graph(), 0u);
    EXPECT_FALSE(plat::is_window_visible(view.sales_chart().hwnd()));
    EXPECT_EQ(points_of(view, CDailySalesWnd::DAILY_SET), 0);

    sell(model(), 1500);
    model().add_daily_sales_point();
    EXPECT_EQ(model().daily_sales.daily, (std::vector<int32_t>{1500}));
    EXPECT_DOUBLE_EQ(model().daily_sales.y_max, 1600);
    EXPECT_EQ(points_of(view, CDailySalesWnd::DAILY_SET), 1);

    clock.new_month = true;
    clock.date = SimTime{127, 4, 1, 8, 0};
    sell(model(), 500);
    model().add_daily_sales_point();
    clock.new_month = false;
    EXPECT_EQ(model().daily_sales.averages, (std::vector<int32_t>{1000, 1000}));
    EXPECT_EQ(points_of(view, CDailySalesWnd::AVERAGE_SET), 2);
}

// A demo quarter: daily sales around the demo's level with a rise in May, three month marks.
TEST_F(MarketingViewChart, AQuarterOfDaysIsDrawnAndASavedSessionRefillsTheChart) {
    int16_t month = 3, day_of_month = 1;
    for (int d = 0; d < 66; ++d) {
        if (d > 0 && d % 22 == 0) {
            ++month;
            day_of_month = 1;
        }
        clock.new_month = d > 0 && d % 22 == 0;
        clock.date = SimTime{127, month, day_of_month++, 8, 0};
        sell(model(), 9000 + (d % 5) * 900 + (month == 5 ? 4000 : 0) - (d % 7 == 3 ? 5000 : 0));
        model().add_daily_sales_point();
    }
    clock.new_month = false;
    EXPECT_EQ(points_of(view, CDailySalesWnd::DAILY_SET), 66);
    // March's 23 days, April's step point and its 22 days.
    EXPECT_EQ(points_of(view, CDailySalesWnd::AVERAGE_SET), 46);
    plat::testing::click(view.control(VIEW_GRAPH_BOX_ID), {4, 4});
    plat::testing::process_pending();
    ASSERT_TRUE(plat::is_window_visible(view.sales_chart().hwnd()));
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_daily_sales_chart.png"));

    // Saved and loaded into a fresh view of the same company: the same series, points and range.
    TempFolder folder;
    const std::string path = folder.file("S.MRK");
    BinFile out;
    ASSERT_TRUE(out.Create(path));
    view.save_state(out, kCurrentStateVersion);
    ASSERT_TRUE(out.Close());
    RecordingMarketingView other;
    other.connect_model(clock, shell, production, purchasing, finance);
    other.model()->load_data(demo);
    ASSERT_TRUE(other.CreateView(host, CMarketingView::kKeyName, "Marketing View"));
    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    other.load_state(in, kCurrentStateVersion);
    ASSERT_TRUE(in.Close());
    EXPECT_EQ(other.model()->daily_sales, model().daily_sales);
    EXPECT_EQ(points_of(other, CDailySalesWnd::DAILY_SET), 66);
    EXPECT_EQ(points_of(other, CDailySalesWnd::AVERAGE_SET), 45);  // no step points come back
    plat::destroy_window(other.hwnd());
}

}  // namespace
}  // namespace viewtest
