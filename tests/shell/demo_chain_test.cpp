// The whole company on the demo through the session's own step: a month of client orders,
// production, purchasing and money, and one working day of each variant scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "plat/capture.h"
#include "plat/app.h"
#include "shell/command_ids.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

int32_t total_in_process(WiredCompany& c) {
    int32_t units = 0;
    for (const std::string& code : c.marketing.product_codes()) {
        int16_t f = -1, p = -1;
        c.marketing.find_product(code, f, p);
        units += c.production.get_quantity_in_process(f, p);
    }
    return units;
}

// A month from the demo's start (Monday 1 March) to the first step of April. Marketing's
// client orders become Production's work, raw materials leave Purchasing's stores, a purchase
// order placed on the first morning is received and paid after the suppliers' credit days,
// sales on credit settle after the clients', and the close of March books the interest.
class DemoChain : public ShellFixture {};

TEST_F(DemoChain, AMonthOfTheWholeCompany) {
    WiredSession s("TOLLMERE.VKB");
    WiredCompany& c = s.company;
    const int32_t cash = c.finance.cash;
    const int16_t first_work_order = c.production.next_wo_number;

    int16_t f = -1, m = -1;
    c.purchasing.find_material("MB", f, m);
    c.purchasing.place_rm_order(f, m, 300);
    ASSERT_FALSE(c.purchasing.orders.empty());
    const PurchaseOrder order = c.purchasing.orders.back();

    s.run_until(order.arrival_date);
    s.run.Step(0);
    // The order is received (purchase to stock may have placed others since).
    for (const PurchaseOrder& other : c.purchasing.orders)
        EXPECT_FALSE(other.family == order.family && other.material == order.material &&
                     other.order_date == order.order_date && other.quantity == order.quantity);
    // Deferred: no payment counted until its due day.
    EXPECT_EQ(c.finance.payments_total, 0);
    EXPECT_GT(c.finance.pending_count(), 0);

    s.run_until(SimTime{127, 4, 1, 8, 1});
    EXPECT_EQ(s.run.RunState(), RUN_PAUSE);
    EXPECT_GT(c.production.next_wo_number - first_work_order, 1);
    EXPECT_GT(total_in_process(c), 0);
    EXPECT_GT(c.finance.raw_materials_consumed_total, 0);
    EXPECT_GT(c.finance.sales_year, 0);
    // Only sales older than the clients' credit days have reached cash.
    EXPECT_GT(c.finance.receipts_total, 0);
    EXPECT_LT(c.finance.receipts_total, c.finance.sales_year);
    EXPECT_GT(c.finance.pending_count(), 0);
    EXPECT_GT(c.finance.payments_total, 0);
    EXPECT_EQ(c.finance.last_closed_month, 127 * 12 + 3);
    EXPECT_GT(c.finance.interest_earned_total, 0.0f);
    EXPECT_EQ(c.finance.cash, cash + c.finance.receipts_total - c.finance.payments_total +
                                  static_cast<int32_t>(c.finance.interest_earned_total) -
                                  c.finance.expenses_paid_total);
}

// After the month, each department in turn is made current and the main window is kept as a
// picture (in the temporary folder, named after the department) to look at.
TEST_F(DemoChain, AfterAMonthEachDepartmentViewShows) {
    WiredSession s("TOLLMERE.VKB");
    s.run_until(SimTime{127, 4, 1, 8, 1});
    const std::pair<uint32_t, const char*> departments[] = {
        {CMD_MARKETING, "marketing"}, {CMD_PRODUCTION, "production"}, {CMD_PURCHASING, "purchasing"}, {CMD_FINANCE, "finance"}};
    for (const auto& [command, name] : departments) {
        SCOPED_TRACE(name);
        s.view.SwitchDepartment(static_cast<int32_t>(command));
        CDepartmentView* current = s.view.current_department();
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(plat::is_window_visible(current->hwnd()));
        plat::testing::process_pending();
        const std::string png =
            (std::filesystem::temp_directory_path() / (std::string("vosk_month_") + name + ".png")).string();
        EXPECT_TRUE(plat::save_window_png(plat::get_parent(s.view.hwnd()), png.c_str()));
    }
}

struct VariantCase {
    const char* file;
    int16_t shift_mode;
    SimTime first_day;
    SimTime next_day;
    bool jobshop;
};

class DemoVariant : public ShellFixture, public ::testing::WithParamInterface<VariantCase> {};

// Each variant opens and runs its first working day into the next one's morning.
TEST_P(DemoVariant, RunsOneWorkingDay) {
    const VariantCase& v = GetParam();
    WiredSession s(v.file);
    WiredCompany& c = s.company;
    // Opening the session has run the first day's 08:00 minute.
    EXPECT_EQ(compare_dates(s.clock.CurrentTime(), v.first_day), 1);
    EXPECT_EQ(s.clock.ShiftMode(), v.shift_mode);
    EXPECT_EQ(c.links.shell_link.is_jobshop(), v.jobshop);

    s.run_until(v.next_day);
    EXPECT_EQ(compare_dates(s.clock.CurrentTime(), v.next_day), 1);
    EXPECT_EQ(s.run.RunState(), RUN_PAUSE);
    EXPECT_EQ(s.clock.WorkingDaysThisMonth(), 2);
    // The day's client demand reached the company: sold, in production, or waiting as orders
    // (a job shop's jobs among them).
    EXPECT_GT(c.finance.sales_year + total_in_process(c) + c.marketing.open_orders.count() +
                  c.marketing.jobshop_orders.count(),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, DemoVariant,
    ::testing::Values(VariantCase{"TOLL16H.VKB", SHIFT_16_HOURS, {127, 3, 8, 8, 0}, {127, 3, 9, 8, 0}, false},
                      VariantCase{"TOLL24H.VKB", SHIFT_24_HOURS, {127, 3, 6, 8, 0}, {127, 3, 7, 8, 0}, false},
                      VariantCase{"TOLLJOB.VKB", SHIFT_8_HOURS, {127, 3, 1, 8, 0}, {127, 3, 2, 8, 0}, true}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.file).substr(0, 7); });

}  // namespace
