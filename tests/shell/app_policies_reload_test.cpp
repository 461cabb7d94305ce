// Save policies and Load policies at once through the real application, at the minute a day
// step leaves (08:00) and at the minute a Run stops at (08:01): the load rebuilds every
// product's supply-days table, silently, with every open order's and loaded delivery's units in it.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "department/clock_calendar.h"
#include "marketing/marketing_model.h"
#include "marketing/marketing_view.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"
#include "temp_folder.h"

namespace {

using ProductKey = std::pair<int16_t, int16_t>;

// The demo's first two months: March and April 2027.
constexpr int16_t kLastMonth = 4;

bool same_day_or_before(SimTime date, SimTime today) {
    date.hour = today.hour;
    date.minute = today.minute;
    return compare_dates(date, today) != 2;
}

class AppPoliciesReload : public AppSessionFixture {
protected:
    MarketingModel& marketing() { return *view().marketing()->model(); }
    SimTime now() { return view().clock()->CurrentTime(); }

    // Idle passes of the running day until the clock reads `time`.
    void run_to(SimTime time) {
        for (int passes = 0; passes < kPassLimit && now() != time && view().run_state() == RUN_RUN; ++passes)
            m_app->on_idle(0);
        ASSERT_EQ(now(), time);
    }

    // The trainee's Save policies under a new name and then Load policies of that file; the
    // boxes they raised.
    std::vector<std::string> save_and_load() {
        const std::string file = m_files.file("P" + std::to_string(++m_saved) + ".PLC");
        plat::testing::clear_shown_message_boxes();
        plat::testing::queue_file_dialog_answer(file);
        command(CMD_SAVE_POLICIES);
        plat::testing::queue_file_dialog_answer(file);
        command(CMD_LOAD_POLICIES);
        plat::testing::process_pending();
        std::vector<std::string> boxes;
        for (const auto& box : plat::testing::shown_message_boxes()) boxes.push_back(box.caption + ": " + box.text);
        return boxes;
    }

    // Every product's table holds the units of its open orders and loaded deliveries, none
    // dropped, and those whose date is reached are due now, at index 0.
    void expect_every_unit_booked() {
        MarketingModel& m = marketing();
        std::map<ProductKey, int32_t> owed, due_now;
        for (int16_t i = 0; i < m.open_orders.count(); ++i) {
            const MrkOpenOrder& o = *m.open_orders.Get(i);
            owed[{o.family, o.product}] += o.units;
            if (o.days_late > 0 || same_day_or_before(o.due_date, now())) due_now[{o.family, o.product}] += o.units;
        }
        for (const MrkLoadedDelivery& d : m.loaded_deliveries)
            for (int16_t l = 0; l < d.line_count; ++l) owed[{d.lines[l].family, d.lines[l].product}] += d.lines[l].units;
        for (int16_t f = 0; f < m.family_count; ++f)
            for (int16_t p = 0; p < m.families[f].product_count; ++p) {
                SCOPED_TRACE(testing::Message() << "product " << f << "," << p);
                const std::vector<int16_t>& days = m.product(f, p).supply_days;
                ASSERT_FALSE(days.empty());
                const ProductKey key{f, p};
                EXPECT_EQ(std::accumulate(days.begin(), days.end(), int32_t{0}), owed[key]);
                EXPECT_GE(days[0], due_now[key]);
            }
    }

    std::map<ProductKey, std::vector<int16_t>> tables() {
        std::map<ProductKey, std::vector<int16_t>> all;
        for (int16_t f = 0; f < marketing().family_count; ++f)
            for (int16_t p = 0; p < marketing().families[f].product_count; ++p) all[{f, p}] = marketing().product(f, p).supply_days;
        return all;
    }

    TempFolder m_files;
    int m_saved = 0;
};

TEST_F(AppPoliciesReload, EveryMorningOfTwoMonthsNoBoxAndNoUnitDropped) {
    start_app();
    open_from_about(place_own_scenario(read_demo()));
    for (;;) {
        const SimTime morning = view().clock()->AddWorkingDays(SimTime{now().year, now().month, now().day, 8, 0}, 1);
        if (morning.month > kLastMonth) break;
        const std::string day = format_date(morning, 0);
        SCOPED_TRACE(day);
        command(CMD_RUN_ON_DAY);
        run_to(morning);
        command(CMD_STOP);
        EXPECT_EQ(save_and_load(), std::vector<std::string>{});
        expect_every_unit_booked();
        const auto booked_at_eight = tables();

        command(CMD_CONTINUE);
        run_until_paused();
        ASSERT_EQ(now(), (SimTime{morning.year, morning.month, morning.day, 8, 1}));
        EXPECT_EQ(save_and_load(), std::vector<std::string>{});
        expect_every_unit_booked();
        // The minute moves no order to another day.
        EXPECT_EQ(tables(), booked_at_eight);
    }
    EXPECT_EQ(now().month, kLastMonth);
}

}  // namespace
