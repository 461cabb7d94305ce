// The demo's contracts through the session's own step: offers on their days, each accepted
// by the stand-in's default answer, deliveries loaded and shipped into Finance's sales, the
// one-time contract ending after its delivery; then, with the finished goods taken away, the
// customer who cancels.
#include <gtest/gtest.h>

#include <filesystem>

#include "plat/capture.h"
#include "plat/app.h"
#include "shell/command_ids.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

// The demo's client orders take nearly every unit Production makes, so that every contract
// would be cancelled within weeks; each morning the finished goods are topped up to what is
// ordered and fifty more, so that the contract side can be followed as it runs.
class StockedSession : public WiredSession {
public:
    using WiredSession::WiredSession;
    void run_until_with_goods(SimTime until) {
        MarketingModel& m = company.marketing;
        SimTime day = clock.CurrentTime();
        while (compare_dates(clock.CurrentTime(), until) == 0) {
            m.for_each_active_product([&](int16_t f, int16_t p, MrkProduct& pr) {
                const int32_t wanted = pr.num_units_ordered + 50 - pr.stock;
                if (wanted > 0) m.update_stock(f, p, static_cast<int16_t>(wanted), 0);
            });
            day = clock.AddWorkingDays(day, 1);
            run_until(compare_dates(day, until) == 2 ? until : day);
        }
    }
};

class DemoContracts : public ShellFixture {
protected:
    static int count_captions(const char* caption) {
        int n = 0;
        for (const auto& box : plat::testing::shown_message_boxes()) n += box.caption == caption;
        return n;
    }
    static int32_t customer_sales(const MarketingModel& m) {
        int32_t sales = 0;
        m.for_each_active_product([&](int16_t, int16_t, const MrkProduct& p) { sales += p.month_customer_sales; });
        for (int16_t f = 0; f < m.family_count; ++f)
            for (int16_t p = 0; p < m.families[f].product_count; ++p)
                for (float v : m.product(f, p).customer_sales_series) sales += static_cast<int32_t>(v);
        return sales;
    }
};

TEST_F(DemoContracts, FourMonthsOfContractsThenACancellation) {
    plat::testing::clear_shown_message_boxes();
    StockedSession s("TOLLMERE.VKB");
    MarketingModel& m = s.company.marketing;
    const MrkContract& weekly = m.customers[0].contracts[0];
    const MrkContract& one_time = m.customers[1].contracts[0];
    const MrkContract& blanket = m.customers[1].contracts[1];
    const MrkContract& monthly = m.customers[2].contracts[0];
    const MrkContract& before_start = m.customers[2].contracts[2];
    const int32_t customer_sales_before = customer_sales(m);

    // The first morning offers the weekly contract alone.
    EXPECT_EQ(weekly.status, CONTRACT_ACCEPTED);
    EXPECT_EQ(weekly.id, 1);
    EXPECT_EQ(weekly.delivery_count, 53);
    EXPECT_EQ(one_time.id, 0);

    s.run_until_with_goods(SimTime{127, 3, 16, 8, 1});
    EXPECT_EQ(one_time.status, CONTRACT_ACCEPTED);
    EXPECT_EQ(one_time.id, 2);
    EXPECT_EQ(monthly.id, 0);
    s.run_until_with_goods(SimTime{127, 3, 23, 8, 1});
    EXPECT_EQ(monthly.id, 3);
    EXPECT_EQ(monthly.status, CONTRACT_ACCEPTED);

    s.run_until_with_goods(SimTime{127, 7, 1, 8, 1});
    EXPECT_EQ(before_start.offered, 1);  // dated before the start: never offered
    EXPECT_EQ(before_start.id, 0);
    EXPECT_EQ(m.customers[0].contracts[1].id, 0);  // the new product's contract waits for September
    // The blanket offer is the customer's to make: offered and accepted, or lost unseen.
    if (blanket.status == CONTRACT_ACCEPTED) {
        EXPECT_EQ(blanket.id, 4);
        EXPECT_GE(blanket.next_to_draw, 2);
        EXPECT_GE(count_captions("dlg_blanket_shipment"), 2);
    } else {
        EXPECT_EQ(blanket.status, CONTRACT_CLOSED);
        EXPECT_EQ(blanket.offered, 0);
    }
    // The weekly contract delivered week by week, the one-time contract once and ended.
    EXPECT_GE(weekly.next_to_load, 16);
    EXPECT_EQ(one_time.next_to_load, 1);
    EXPECT_EQ(one_time.status, CONTRACT_CLOSED);
    EXPECT_EQ(m.is_contract_active(1, 0), 0);
    EXPECT_GE(monthly.next_to_load, 3);
    EXPECT_GT(customer_sales(m), customer_sales_before);
    EXPECT_GT(s.company.finance.sales_year, 0);
    EXPECT_EQ(count_captions("Contract Cancled - Pass Max Period"), 0);

    // The marketing view after four months, kept as a picture.
    s.view.SwitchDepartment(static_cast<int32_t>(CMD_MARKETING));
    plat::testing::process_pending();
    const std::string png = (std::filesystem::temp_directory_path() / "vosk_contracts_marketing.png").string();
    EXPECT_TRUE(plat::save_window_png(plat::get_parent(s.view.hwnd()), png.c_str()));

    // No finished goods from now on: deliveries wait, grow late and a customer cancels.
    SimTime day = s.clock.CurrentTime();
    for (int i = 0; i < 30 && count_captions("Contract Cancled - Pass Max Period") == 0; ++i) {
        m.for_each_active_product([&](int16_t f, int16_t p, MrkProduct& pr) {
            if (pr.stock > 0) m.update_stock(f, p, static_cast<int16_t>(-pr.stock), 0);
        });
        day = s.clock.AddWorkingDays(day, 1);
        s.run_until(day);
    }
    EXPECT_EQ(count_captions("Contract Cancled - Pass Max Period"), 1);
    int16_t cancelled = 0;
    for (int16_t c = 0; c < m.customer_count; ++c)
        for (int16_t k = 0; k < m.customers[c].contract_count; ++k)
            if (m.customers[c].contracts[k].status == CONTRACT_CLOSED && m.customers[c].contracts[k].id != 0) ++cancelled;
    EXPECT_GE(cancelled, 2);  // the one-time contract and the cancelled one
    for (const MrkLoadedDelivery& d : m.loaded_deliveries)
        EXPECT_EQ(m.customers[d.customer].contracts[d.contract].status, CONTRACT_ACCEPTED);
}

// The first morning's offer put on Hold: the run waits, and Restore hold empties the held ids
// before the same offer comes back under the same id.
TEST_F(DemoContracts, AHeldOfferComesBackOnRestoreHold) {
    plat::testing::queue_message_box_answer(plat::IDCANCEL);
    WiredSession s("TOLLMERE.VKB");
    MarketingModel& m = s.company.marketing;
    EXPECT_EQ(s.run.RunState(), RUN_HOLD);
    EXPECT_EQ(m.held_contract_ids, std::vector<int16_t>{1});
    EXPECT_EQ(m.customers[0].contracts[0].status, CONTRACT_NOT_OFFERED);
    plat::testing::queue_message_box_answer(plat::IDYES);
    s.run.RestoreHold();
    EXPECT_NE(s.run.RunState(), RUN_HOLD);
    EXPECT_TRUE(m.held_contract_ids.empty());
    EXPECT_EQ(m.customers[0].contracts[0].status, CONTRACT_ACCEPTED);
    EXPECT_EQ(m.customers[0].contracts[0].id, 1);
    EXPECT_EQ(m.contract_id_counter, 1);
    EXPECT_EQ(count_captions("Select New Contracts"), 2);
}

}  // namespace
