// Package contracts: their shipment dates, the loading of shipments a QLT ahead, their
// receipt and payment, the question at a contract's end, and removing a contract.
#include <gtest/gtest.h>

#include "purchasing_fixture.h"

namespace {

// Takes the full year and stores it counted from 1900, as SimTime does. The cast is needed because
// the subtraction gives an int, which braces will not narrow to int16_t.
SimTime date(int16_t year, int16_t month, int16_t day) { return SimTime{static_cast<int16_t>(year - 1900), month, day, 8, 0}; }

class PackageContracts : public ::testing::Test, public LiveFixture {
protected:
    // "Packs" (QLT 5, lead 2, shipping 30) sells a weekly package (id 1, Wednesday) of MA at 4
    // and MB at 6, and a monthly one (id 2) of MA; "Other" a weekly Saturday package (id 3).
    void SetUp() override {
        // For a weekly package the first number is the weekday counted from Sunday as 1: 4 is
        // Wednesday and, for the package of "Other", 7 is Saturday. The second number is 1 for
        // weekly and 2 for monthly.
        PackageRow weekly{4, 1, 0, {{0, 0, 4}, {0, 1, 6}}};
        PackageRow monthly{15, 2, 0, {{0, 0, 5}}};
        PackageRow saturday{7, 1, 0, {{0, 1, 3}}};
        SupplierRow packs{"Packs", 5, 2, 30, {{0, 0, 4}, {0, 1, 6}}, {weekly, monthly}};
        SupplierRow other{"Other", 5, 2, 10, {{0, 1, 3}}, {saturday}};
        load({{'M', {MaterialRow{'A', 0, 0}, MaterialRow{'B', 0, 0}}}}, {packs, other});
        clock.date = date(2027, 3, 1);  // a Monday
        model.set_display(&display);
    }
    // The reference points into the contract list and goes stale when a contract is added or
    // removed, so call this again after either. at() throws on a bad index instead of reading past
    // the end.
    PackageContract& contract(size_t i) { return model.contracts.at(i); }
    // A contract of the package over the dates given, its dates made.
    int16_t dates_for(int16_t supplier, int16_t package, SimTime start, SimTime end) {
        model.contracts.clear();
        PackageContract c;
        c.supplier = supplier;
        c.package = package;
        // The contract carries its package with it, so its quantities and prices can be changed
        // without touching the supplier's offer.
        c.contract_package = model.suppliers[static_cast<size_t>(supplier)].packages[package];
        c.start_date = start;
        c.end_date = end;
        // Deliberately not the values of a new contract: make_shipment_dates has to set
        // first_loading to 1 and next_shipment to 0 itself, and the test checks both.
        c.first_loading = 0;
        c.next_shipment = 5;
        model.contracts.push_back(c);
        return model.make_shipment_dates(0);
    }
    // Moves one working day on, so in a five-day week Friday is followed by Monday.
    void next_day() { clock.date = clock.add_working_days(clock.date, 1); }
    TestDisplay display;
};

TEST_F(PackageContracts, ShipmentDatesFollowThePackage) {
    // Weekly dates fall on the package's weekday and stay there even on a Saturday. Monthly dates
    // follow the day of the start date, cut to the length of short months, and move to the next
    // working day: 15 May 2027 is a Saturday and becomes the 17th. The day is taken afresh each
    // month, so a start on the 31st gives 28 February and then 31 March, not 28 March.
    const struct {
        const char* what;
        int16_t supplier, package;
        bool seven_days;
        SimTime start, end;
        int16_t count;
        SimTime first, last;
        std::vector<SimTime> some;  // more dates the list holds
    } cases[] = {
        {"weekly, end inclusive over a 29 February", 0, 0, false, date(2027, 3, 3), date(2028, 3, 1), 53,
         date(2027, 3, 3), date(2028, 3, 1), {date(2028, 2, 23)}},
        {"weekly, from a Monday", 0, 0, false, date(2027, 3, 1), date(2027, 3, 16), 2, date(2027, 3, 3),
         date(2027, 3, 10), {}},
        {"weekly on Saturday in a five-day week", 1, 0, false, date(2027, 3, 1), date(2027, 3, 31), 4,
         date(2027, 3, 6), date(2027, 3, 27), {}},
        {"monthly, weekends moved", 0, 1, false, date(2027, 3, 15), date(2028, 3, 15), 13, date(2027, 3, 15),
         date(2028, 3, 15), {date(2027, 5, 17), date(2027, 8, 16), date(2028, 1, 17)}},
        {"monthly, every day a working day", 0, 1, true, date(2027, 3, 15), date(2028, 3, 15), 13,
         date(2027, 3, 15), date(2028, 3, 15), {date(2027, 5, 15), date(2027, 8, 15)}},
        {"monthly from the 31st", 0, 1, false, date(2027, 1, 31), date(2028, 1, 31), 13, date(2027, 2, 1),
         date(2028, 1, 31), {date(2027, 3, 1), date(2027, 4, 30), date(2027, 6, 30), date(2027, 8, 2)}},
        {"monthly from the 31st, seven days", 0, 1, true, date(2027, 1, 31), date(2028, 1, 31), 13,
         date(2027, 1, 31), date(2028, 1, 31), {date(2027, 2, 28), date(2027, 4, 30)}},
        {"monthly from the 29th over a leap February", 0, 1, true, date(2028, 1, 29), date(2028, 3, 29), 3,
         date(2028, 1, 29), date(2028, 3, 29), {date(2028, 2, 29)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With seven working days a week there is no weekend to avoid, and monthly dates stay
        // where they fall.
        clock.seven_days = c.seven_days;
        EXPECT_EQ(dates_for(c.supplier, c.package, c.start, c.end), c.count);
        const std::vector<SimTime>& dates = contract(0).dates;
        ASSERT_EQ(dates.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(compare_dates(dates.front(), c.first), 1) << format_date(dates.front(), 0);
        EXPECT_EQ(compare_dates(dates.back(), c.last), 1) << format_date(dates.back(), 0);
        // The extra dates are looked for anywhere in the list, because their position depends on
        // how many shipments come before them.
        for (const SimTime& d : c.some) {
            bool found = false;
            for (const SimTime& each : dates) found = found || compare_dates(each, d) == 1;
            EXPECT_TRUE(found) << format_date(d, 0);
        }
        EXPECT_EQ(contract(0).first_loading, 1);
        EXPECT_EQ(contract(0).next_shipment, 0);
    }
}

TEST_F(PackageContracts, AContractStartsALeadTimeAheadAndRunsAYear) {
    // The contract is made at 11:00, while the dates expected of it are built for 08:00.
    clock.date.hour = 11;
    model.add_package_contract(0, 0, {100, 50});
    ASSERT_EQ(model.contracts.size(), 1u);
    const PackageContract& c = contract(0);
    // The lead time of 2 working days moves the start from Monday 1 to Wednesday 3 March. The end
    // is a year from the day of signing, not from the start, which leaves 53 Wednesdays with both
    // ends included.
    EXPECT_EQ(compare_dates(c.start_date, date(2027, 3, 3)), 1);
    EXPECT_EQ(compare_dates(c.end_date, date(2028, 3, 1)), 1);
    EXPECT_EQ(c.dates.size(), 53u);
    EXPECT_EQ(c.contract_package.id, 1);
    // The quantities are given in the order of the package's items: MA first, then MB.
    EXPECT_EQ(c.contract_package.items[0].quantity, 100);
    EXPECT_EQ(c.contract_package.items[1].quantity, 50);
    EXPECT_EQ(c.end_asked, 0);
    // Made on 29 February, it ends on 28 February.
    clock.date = date(2028, 2, 29);
    model.add_package_contract(1, 0, {10});
    EXPECT_EQ(compare_dates(contract(1).end_date, date(2029, 2, 28)), 1);
    // The search goes by package id and returns the contract's place in the list, or -1 if no
    // contract has that package.
    EXPECT_EQ(model.find_contract_by_package(3), 1);
    EXPECT_EQ(model.find_contract_by_package(1), 0);
    EXPECT_EQ(model.find_contract_by_package(2), -1);
    // Bad supplier or package: nothing made.
    model.add_package_contract(5, 0, {1});
    // Supplier 1 exists but has one package, at index 0, so index 1 is refused just like the
    // unknown supplier 5.
    model.add_package_contract(1, 1, {1});
    EXPECT_EQ(model.contracts.size(), 2u);
}

TEST_F(PackageContracts, ShipmentsGoOnOrderAQltAhead) {
    model.add_package_contract(0, 0, {100, 50});  // Wednesdays from 3 March
    model.day_index = 0;
    // The days build on each other: the loaded count is a running total, and next_shipment
    // remembers how far the contract has got. A shipment is loaded once its date is within the
    // supplier's QLT of 5 working days.
    const struct {
        SimTime today;
        size_t loaded;  // in all, so far
    } days[] = {
        {date(2027, 3, 1), 1},  // the first loading: 3 March within five working days
        {date(2027, 3, 2), 1},  // 10 March is six working days away
        {date(2027, 3, 3), 2},  // and now five
        {date(2027, 3, 4), 2},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(format_date(d.today, 0));
        clock.date = d.today;
        model.load_contract_shipments();
        EXPECT_EQ(model.loaded_shipments.size(), d.loaded);
    }
    EXPECT_EQ(compare_dates(model.loaded_shipments[1].date, date(2027, 3, 10)), 1);
    EXPECT_EQ(model.loaded_shipments[1].contract, 0);
    // An index into the contract's dates: shipments 0 and 1 are loaded, so 2, on 17 March, is
    // next.
    EXPECT_EQ(contract(0).next_shipment, 2);
    // Two loaded shipments of 100 MA and 50 MB each, with nothing received in between.
    EXPECT_EQ(model.on_order[0][0], 200);
    EXPECT_EQ(model.on_order[0][1], 100);
    // The day index stayed at 0: the last loading day put nothing on order.
    EXPECT_EQ(model.material_at(0, 0)->daily_value(DAILY_CONTRACT_ON_ORDER, 0), 0);
}

TEST_F(PackageContracts, LoadingFillsTodaysArrayAndRedrawsOnOrder) {
    model.add_package_contract(0, 0, {100, 50});
    model.day_index = 4;
    // The old 9 must be replaced: loading ends with 50 in the slot, not 59.
    model.material_at(0, 1)->daily_value(DAILY_CONTRACT_ON_ORDER, 4) = 9;
    model.load_contract_shipments();
    EXPECT_EQ(model.material_at(0, 0)->daily_value(DAILY_CONTRACT_ON_ORDER, 4), 100);
    EXPECT_EQ(model.material_at(0, 1)->daily_value(DAILY_CONTRACT_ON_ORDER, 4), 50);
    // One redraw of the on-order display for each material in the shipment.
    EXPECT_EQ(display.log, (std::vector<std::string>{"part 2 00", "part 2 01"}));
}

TEST_F(PackageContracts, WeekendShipmentsGoOnOrderAndArriveOnTheNextWorkingDay) {
    model.add_package_contract(1, 0, {40});  // Saturdays from 6 March
    // Eleven working days: 1 to 5, 8 to 12 and 15 March. Loading runs before receiving each day,
    // and the clock never stands on a Saturday, so a Saturday shipment is received on the first
    // working day at or after its date.
    for (int i = 0; i < 11; ++i) {  // to Monday 15 March
        model.load_contract_shipments();
        model.receive_contract_shipments();
        next_day();
    }
    // Saturdays 6 and 13 March arrived on the Mondays after them.
    EXPECT_EQ(model.material_at(0, 1)->stock, 80);
    EXPECT_EQ(contract(0).next_shipment, 3);  // 20 March is on its way
    EXPECT_EQ(model.on_order[0][1], 40);
}

TEST_F(PackageContracts, AReceiptIsStockedAndPaid) {
    // The cost is posted as -730 in both rounds. Without credit days the second value is 0 and the
    // 730 also count as payments; with 10 credit days it is 1 and no payment is made yet.
    const struct {
        int16_t credit_days;
        std::pair<int32_t, int16_t> post;
        int32_t payments;
    } cases[] = {{0, {-730, 0}, 730}, {10, {-730, 1}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit_days);
        model.contracts.clear();
        model.loaded_shipments.clear();
        // Both rounds run in one fixture, so finance, orders, stock, average cost and shipping
        // cost are reset by hand. A leftover stock would weigh into the average unit cost and
        // change the 4.3.
        finance = TestFinance{};
        finance.credit_days = c.credit_days;
        for (auto& row : model.on_order) row[0] = row[1] = 0;
        model.material_at(0, 0)->stock = 0;
        model.material_at(0, 0)->average_unit_cost = 0.0f;
        model.shipping_cost_this_month = 0;
        clock.date = date(2027, 3, 1);
        model.add_package_contract(0, 0, {100, 50});
        model.day_index = 1;
        model.load_contract_shipments();
        // Loaded on Monday and received on Wednesday, the date of the first shipment. Receipt
        // takes the shipment off the loaded list and its units off on order.
        clock.date = date(2027, 3, 3);
        model.receive_contract_shipments();
        EXPECT_TRUE(model.loaded_shipments.empty());
        EXPECT_EQ(model.material_at(0, 0)->stock, 100);
        EXPECT_EQ(model.material_at(0, 0)->daily_value(DAILY_RECEIVED_CONTRACTS, 1), 100);
        EXPECT_EQ(model.material_at(0, 1)->daily_value(DAILY_RECEIVED_CONTRACTS, 1), 50);
        EXPECT_EQ(model.on_order[0][0], 0);
        EXPECT_EQ(model.on_order[0][1], 0);
        // 4 + 30 / 100 a unit into an empty store.
        EXPECT_FLOAT_EQ(model.material_at(0, 0)->average_unit_cost, 4.3f);
        // 400 + 20 + 300 + 10.
        EXPECT_EQ(finance.posts, (std::vector<std::pair<int32_t, int16_t>>{c.post}));
        EXPECT_EQ(finance.payments, c.payments);
        // The supplier's shipping cost is booked once per shipment, not once per material.
        EXPECT_EQ(model.shipping_cost_this_month, 30);
    }
}

TEST_F(PackageContracts, TheCostIsSummedInSinglePrecision) {
    // Shipping 10 over 3 units: 1 + 3.333.. + 3.333.. + 3.333.. in floats is 10.999999 or 11.
    model.suppliers[0].shipping_cost = 10;
    model.add_package_contract(0, 0, {1, 2});
    // The prices are changed in the contract's own package, which is the one the receipt pays by:
    // 1 for MA and 0 for MB.
    contract(0).contract_package.items[0].price = 1;
    contract(0).contract_package.items[1].price = 0;
    // Put on the list by hand with today's date and contract index 0, so the receipt needs no
    // loading first.
    model.loaded_shipments.push_back({date(2027, 3, 1), 0});
    model.receive_contract_shipments();
    // Repeats the sum in the same order and type as the receipt. The cast cuts off decimals, so
    // 10.999999 posts 10 where 11 posts 11; a sum in double or in another order could differ by a
    // whole unit.
    float total = 0.0f;
    total += static_cast<float>(1) + 1.0f * 10.0f / 3.0f;
    total += static_cast<float>(0) + 2.0f * 10.0f / 3.0f;
    ASSERT_EQ(finance.posts.size(), 1u);
    EXPECT_EQ(finance.posts[0].first, -static_cast<int32_t>(total));
}

TEST_F(PackageContracts, AContractOfNoUnitsReceivesAndPaysNothing) {
    // Shipping is shared out per unit, so a contract of no units has nothing to divide by. The
    // shipment must still leave the list, but with no post and no shipping cost.
    model.add_package_contract(0, 0, {0, 0});
    model.loaded_shipments.push_back({date(2027, 3, 1), 0});
    model.receive_contract_shipments();
    EXPECT_TRUE(model.loaded_shipments.empty());
    EXPECT_TRUE(finance.posts.empty());
    EXPECT_EQ(model.shipping_cost_this_month, 0);
}

TEST_F(PackageContracts, ARenewalRunsAnotherYearFromToday) {
    model.add_package_contract(0, 0, {100, 50});
    // The contract's end date itself, which already counts as ended.
    clock.date = date(2028, 3, 1);
    EXPECT_EQ(model.check_contract_ends(), 1);
    // The list of questions holds package ids. No answer is queued in this test, and the contract
    // is renewed.
    EXPECT_EQ(model.asked, (std::vector<int16_t>{1}));
    const PackageContract& c = contract(0);
    // A renewal starts today, without the lead time that a new contract waits. 1 March 2028 is a
    // Wednesday, so it is also the first shipment date.
    EXPECT_EQ(compare_dates(c.start_date, date(2028, 3, 1)), 1);
    EXPECT_EQ(compare_dates(c.end_date, date(2029, 3, 1)), 1);
    EXPECT_EQ(compare_dates(c.dates.front(), date(2028, 3, 1)), 1);
    EXPECT_EQ(c.first_loading, 1);
    EXPECT_EQ(c.next_shipment, 0);
    EXPECT_EQ(c.end_asked, 0);
    EXPECT_EQ(c.contract_package.items[0].quantity, 100);
    // Not asked again the next day.
    next_day();
    model.check_contract_ends();
    EXPECT_EQ(model.asked.size(), 1u);
    // A renewal's first date, already today, still arrives.
    model.load_contract_shipments();
    next_day();
    model.receive_contract_shipments();
    EXPECT_EQ(model.material_at(0, 0)->stock, 100);
    // Renewed on 29 February, it runs to 28 February.
    contract(0).end_date = date(2032, 2, 29);
    clock.date = date(2032, 2, 29);
    model.check_contract_ends();
    EXPECT_EQ(compare_dates(contract(0).end_date, date(2033, 2, 28)), 1);
}

// Cancelling removes contract 0 and moves the next one into its place. The check has to look at
// the same index again, or the contract of package 3 would be skipped.
TEST_F(PackageContracts, CancellingStillAsksAboutTheNextEndedContract) {
    model.add_package_contract(0, 0, {10, 10});
    model.add_package_contract(1, 0, {10});
    model.add_package_contract(0, 1, {10});
    // Moved beyond today, so the third contract is not asked about.
    contract(2).end_date = date(2029, 1, 1);
    clock.date = date(2028, 3, 2);
    model.answers = {CONTRACT_CANCEL, CONTRACT_RENEW};
    EXPECT_EQ(model.check_contract_ends(), 1);
    EXPECT_EQ(model.asked, (std::vector<int16_t>{1, 3}));
    ASSERT_EQ(model.contracts.size(), 2u);
    EXPECT_EQ(contract(0).contract_package.id, 3);
}

TEST_F(PackageContracts, HoldAsksAgainAfterTheHoldIsRestored) {
    model.add_package_contract(0, 0, {10, 10});
    clock.date = date(2028, 3, 2);
    model.answers = {CONTRACT_HOLD};
    // 0 means that a question was put on hold and the day cannot go on; 1 means every ended
    // contract has its answer.
    EXPECT_EQ(model.check_contract_ends(), 0);
    EXPECT_EQ(shell.log, (std::vector<std::string>{"hold 2"}));
    // The contract is not marked as asked, which is what lets the question come back after the
    // hold.
    EXPECT_EQ(contract(0).end_asked, 0);
    // Restore hold: the day resumes once the question is answered.
    model.ResumeFromHold();
    EXPECT_EQ(model.asked, (std::vector<int16_t>{1, 1}));
    EXPECT_EQ(shell.log, (std::vector<std::string>{"hold 2", "step 3"}));
}

TEST_F(PackageContracts, ADayHeldForAContractStopsAndResumes) {
    model.add_package_contract(0, 0, {10, 10});
    clock.date = date(2028, 3, 2);
    model.answers = {CONTRACT_HOLD};
    const int16_t day = model.day_index;
    EXPECT_EQ(model.OnNewDay(0), 0);
    // The day index must not move while the day is held. The resumed call finishes the day and
    // counts it once.
    EXPECT_EQ(model.day_index, day);
    EXPECT_EQ(model.OnNewDay(kResumePurchasingDay), 1);
    EXPECT_EQ(model.day_index, day + 1);
}

TEST_F(PackageContracts, RemovingAContractTakesItsShipmentsAlong) {
    model.add_package_contract(0, 0, {10, 20});
    model.add_package_contract(1, 0, {5});
    model.add_package_contract(0, 1, {7});
    // The number in each entry is the contract's index. Two shipments of contract 1 stand apart,
    // one of them last, so removal has to handle both places, and the entry of contract 2 has to
    // be renumbered to 1.
    model.loaded_shipments = {{date(2027, 3, 3), 0}, {date(2027, 3, 6), 1}, {date(2027, 3, 15), 2},
                              {date(2027, 3, 13), 1}};
    // 20 from contract 0 and 5 for each of contract 1's two loaded shipments. Removing contract 1
    // takes off 10, with one redraw per shipment.
    model.on_order[0][1] = 20 + 5 + 5;
    display.log.clear();
    model.remove_contract(1);
    ASSERT_EQ(model.contracts.size(), 2u);
    EXPECT_EQ(contract(1).contract_package.id, 2);
    ASSERT_EQ(model.loaded_shipments.size(), 2u);
    EXPECT_EQ(model.loaded_shipments[0].contract, 0);
    EXPECT_EQ(model.loaded_shipments[1].contract, 1);
    EXPECT_EQ(compare_dates(model.loaded_shipments[1].date, date(2027, 3, 15)), 1);
    EXPECT_EQ(model.on_order[0][1], 20);
    EXPECT_EQ(display.log, (std::vector<std::string>{"part 2 01", "part 2 01"}));
    model.remove_contract(5);  // no such contract
    EXPECT_EQ(model.contracts.size(), 2u);
}

TEST_F(PackageContracts, LoadingNeverEndsTheRun) {
    // Twelve contracts for the same package are allowed, and each gets its first shipment loaded
    // in a single call: 12 shipments of one MA each.
    for (int16_t i = 0; i < 12; ++i) model.add_package_contract(0, 0, {1, 1});
    model.load_contract_shipments();
    EXPECT_EQ(model.loaded_shipments.size(), 12u);
    EXPECT_EQ(model.on_order[0][0], 12);
}

}  // namespace
