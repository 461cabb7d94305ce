// Each contract's calendar as the scenario is read: line prices, delivery dates, the renewal
// decision date, offers already gone, and the limits that stop the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/params_expect_stop.h"
#include "core/calendar.h"
#include "model_fixture.h"

namespace {

// Years are held as an offset from 1900, so on(1, 3) becomes {127, 3, 1, 8, 0}. The arguments run
// day, month, year, the reverse of SimTime's own order, and the hour is fixed at 08:00; a case
// that needs another minute has to spell out its SimTime.
SimTime on(int16_t day, int16_t month, int16_t year = 2027) {
    return SimTime{static_cast<int16_t>(year - 1900), month, day, 8, 0};
}

enum : int16_t { WEEKLY = 0, MONTHLY = 1 };
// Weekdays count from Sunday as 1. Only the weekly rows use them: monthly rows pass 0 as their day
// and take the day number from the start date.
enum : int16_t { SUNDAY = 1, MONDAY = 2, TUESDAY = 3 };

class ContractSchedule : public MarketingTest {
protected:
    void SetUp() override { load(); }
    // Looked up through the model on each call, so after a further load() it yields the contract
    // of the scenario just read.
    MrkContract& contract() { return model->customers[0].contracts[0]; }
    // Sets the five fields that shape the calendar and nothing else. The offer date, decision
    // date, indexes and flags keep what loading or an earlier row left in them, so a test that
    // depends on one sets it itself.
    void set_contract(int16_t kind, int16_t period, int16_t day, SimTime start, SimTime end) {
        MrkContract& k = contract();
        k.kind = kind;
        k.period = period;
        k.day = day;
        k.start_date = start;
        k.end_date = end;
    }
};

// Monthly dates repeat the start's day number. The end is compared with the unmoved date: 31 July
// 2027 is a Saturday, within an end of 31 July, and only then moves to Monday 2 August. The next
// date again counts from the 31st, giving 31 August. Months without the day are skipped, and
// weekly dates are not moved at all.
TEST_F(ContractSchedule, DeliveryDatesByKindPeriodAndShiftMode) {
    const struct {
        const char* name;
        int16_t shift, kind, period, day;
        SimTime start, end;
        std::vector<SimTime> dates;
    } cases[] = {
        {"weekly Monday, ends on the Friday after", SHIFT_8_HOURS, CONTRACT_PERIODIC, WEEKLY, MONDAY, on(1, 3),
         on(12, 3), {on(1, 3), on(8, 3)}},
        {"weekly, the end day itself delivers", SHIFT_8_HOURS, CONTRACT_PERIODIC, WEEKLY, TUESDAY, on(1, 3), on(9, 3),
         {on(2, 3), on(9, 3)}},
        {"weekly on a day off is kept", SHIFT_8_HOURS, CONTRACT_PERIODIC, WEEKLY, SUNDAY, on(1, 3), on(14, 3),
         {on(7, 3), on(14, 3)}},
        {"monthly on the 1st, a Saturday moves to Monday", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(1, 3),
         on(1, 6), {on(1, 3), on(1, 4), on(3, 5), on(1, 6)}},
        {"monthly on the 31st skips short months", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(31, 3),
         on(31, 8), {on(31, 3), on(31, 5), on(2, 8), on(31, 8)}},
        {"a moved last date may pass the end", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(31, 3), on(31, 7),
         {on(31, 3), on(31, 5), on(2, 8)}},
        {"16-hour shifts keep the five-day week", SHIFT_16_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(31, 3),
         on(31, 7), {on(31, 3), on(31, 5), on(2, 8)}},
        {"24-hour shifts deliver on Saturday", SHIFT_24_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(31, 3), on(31, 8),
         {on(31, 3), on(31, 5), on(31, 7), on(31, 8)}},
        {"the 29th in a common February", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(29, 1), on(31, 3),
         {on(29, 1), on(29, 3)}},
        {"the 29th in a leap year", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(29, 2, 2028), on(29, 4, 2028),
         {on(29, 2, 2028), on(29, 3, 2028), on(1, 5, 2028)}},
        {"the 30th moved into the next month", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(30, 9),
         on(30, 11), {on(30, 9), on(1, 11), on(30, 11)}},
        {"blanket by the month", SHIFT_8_HOURS, CONTRACT_BLANKET, MONTHLY, 0, on(3, 5), on(28, 2, 2028),
         {on(3, 5), on(3, 6), on(5, 7), on(3, 8), on(3, 9), on(4, 10), on(3, 11), on(3, 12), on(3, 1, 2028),
          on(3, 2, 2028)}},
        {"one time: its start alone", SHIFT_8_HOURS, CONTRACT_ONE_TIME, MONTHLY, -1, on(12, 4), on(13, 4),
         {on(12, 4)}},
        {"weekly ending before its start", SHIFT_8_HOURS, CONTRACT_PERIODIC, WEEKLY, TUESDAY, on(9, 3), on(2, 3),
         {}},
        {"monthly ending on its start", SHIFT_8_HOURS, CONTRACT_PERIODIC, MONTHLY, 0, on(9, 3), on(9, 3),
         {on(9, 3)}},
    };
    for (const auto& c : cases) {
        // Has to precede the build, since the shift mode decides whether a Saturday counts as a
        // working day: 31 July stays put only in the 24-hour rows.
        clock.set_shift_mode(c.shift);
        set_contract(c.kind, c.period, c.day, c.start, c.end);
        // Wrong values go in first, so the checks below prove that the build itself resets both
        // indexes and sets the flag, and that they were not right beforehand.
        contract().next_to_load = contract().next_to_draw = 4;
        contract().dates_built = 0;
        // The returned number, the list and the stored count must agree. A contract that ends
        // before its start gives 0 and an empty list, yet still counts as built.
        EXPECT_EQ(model->make_delivery_dates(0, 0), static_cast<int16_t>(c.dates.size())) << c.name;
        EXPECT_EQ(contract().delivery_dates, c.dates) << c.name;
        EXPECT_EQ(contract().delivery_count, static_cast<int16_t>(c.dates.size())) << c.name;
        EXPECT_EQ(contract().next_to_load, 0) << c.name;
        EXPECT_EQ(contract().next_to_draw, 0) << c.name;
        EXPECT_EQ(contract().dates_built, 1) << c.name;
    }
}

// The notice is the time from offer to start, taken back from the end. Offered on 1 March for 9
// March gives 8 days, so an end of 7 March 2028 is decided on 28 February 2028. A day off then
// moves to the next working day. The result is held to the day after the start at the earliest: 12
// March less 8 days is 4 March, so 10 March is used. An end on or before the start gives the
// start.
TEST_F(ContractSchedule, DecisionDateGivesTheNoticeOfTheOffer) {
    const struct {
        const char* name;
        int16_t shift, kind;
        SimTime offer, start, end, decision;
    } cases[] = {
        {"eight days' notice, eight days before the end", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(1, 3), on(9, 3),
         on(7, 3, 2028), on(28, 2, 2028)},
        {"a Sunday moves to Monday", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(22, 3), on(6, 4), on(6, 9), on(23, 8)},
        {"24-hour shifts decide on Sunday", SHIFT_24_HOURS, CONTRACT_PERIODIC, on(22, 3), on(6, 4), on(6, 9),
         on(22, 8)},
        {"blanket contracts decide too", SHIFT_8_HOURS, CONTRACT_BLANKET, on(5, 4), on(3, 5), on(28, 2, 2028),
         on(31, 1, 2028)},
        {"never before the day after the start", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(1, 3), on(9, 3), on(12, 3),
         on(10, 3)},
        {"offered on its start: the end", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(9, 3), on(9, 3), on(6, 9), on(6, 9)},
        {"offered after its start: the end", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(12, 3), on(9, 3),
         on(6, 3, 2028), on(6, 3, 2028)},
        {"no notice, an end on Saturday", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(9, 3), on(9, 3), on(6, 11),
         on(8, 11)},
        {"an end on the start: the start", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(1, 3), on(9, 3), on(9, 3), on(9, 3)},
        {"an end before the start: the start", SHIFT_8_HOURS, CONTRACT_PERIODIC, on(1, 3), on(9, 3), on(2, 3),
         on(9, 3)},
    };
    for (const auto& c : cases) {
        clock.set_shift_mode(c.shift);
        set_contract(c.kind, MONTHLY, 0, c.start, c.end);
        // Set separately because set_contract leaves the offer date alone; without it each row
        // would reckon its notice from the previous row's offer.
        contract().offer_date = c.offer;
        model->set_decision_date(0, 0);
        EXPECT_EQ(contract().decision_date, c.decision) << c.name;
    }
}

TEST_F(ContractSchedule, OneTimeContractsHaveNoDecisionDate) {
    set_contract(CONTRACT_ONE_TIME, MONTHLY, -1, on(12, 4), on(13, 4));
    contract().offer_date = on(15, 3);
    // Loading has already given this contract a decision date, so it is blanked first; a blank
    // date afterwards shows that the call wrote none for a one-time contract.
    contract().decision_date = SimTime{};
    model->set_decision_date(0, 0);
    EXPECT_EQ(contract().decision_date, SimTime{});
}

// Nothing is called here beyond the load() in SetUp, so these values show that reading a scenario
// runs the pricing, the delivery dates and the decision date by itself.
TEST_F(ContractSchedule, LoadingPricesDatesAndDecides) {
    const MrkContract& weekly = model->customers[0].contracts[0];
    // 92 % of 260 is 239.2 and is cut to 239; the next two prices come from 193.2 and 197.4 in the
    // same way.
    EXPECT_EQ(weekly.lines[0].line_price, 239);  // 92 % of 260
    EXPECT_EQ(weekly.lines[1].line_price, 193);  // 92 % of 210
    // From 9 March 2027 to 7 March 2028 is 364 days, or 52 weeks, and both end days deliver, which
    // makes 53.
    EXPECT_EQ(weekly.delivery_count, 53);
    EXPECT_EQ(weekly.delivery_dates.front(), on(9, 3));
    ASSERT_FALSE(weekly.delivery_dates.empty());
    EXPECT_EQ(weekly.delivery_dates.back(), on(7, 3, 2028));
    EXPECT_EQ(weekly.decision_date, on(28, 2, 2028));
    EXPECT_EQ(weekly.dates_built, 1);
    const MrkContract& blanket = model->customers[0].contracts[1];
    EXPECT_EQ(blanket.lines[0].line_price, 197);  // 94 % of 210
    EXPECT_EQ(blanket.delivery_count, 10);
    EXPECT_EQ(blanket.decision_date, on(31, 1, 2028));
}

// A line's price is the undiscounted share of the reference price, truncated to a whole unit:
// 84 % of 75 is 63 exactly, not a hair below it.
TEST_F(ContractSchedule, LinePricesAreTheUndiscountedShareInWholeUnits) {
    // 95 % of 245 is 232.75 and gives 232, so the price is cut and not rounded. The last row
    // guards the width of the sum: 97 times 30000 is 2,910,000, far past an int16_t, although the
    // resulting 29100 fits in one.
    const struct {
        int16_t discount, ref_price, line_price;
    } cases[] = {{16, 75, 63}, {8, 260, 239}, {5, 245, 232}, {0, 210, 210}, {100, 210, 0}, {3, 30000, 29100}};
    MrkContractLine& line = contract().lines[0];
    for (const auto& c : cases) {
        line.discount = c.discount;
        // The reference price belongs to the product that the line names, not to the line, so both
        // the discount and this price must be in place before the prices are worked out.
        product(line.family, line.product).ref_price = c.ref_price;
        model->set_line_prices(0, 0);
        EXPECT_EQ(line.line_price, c.line_price) << c.discount << " % off " << c.ref_price;
    }
}

// An offer whose time has passed before the session opens is marked as already offered. The
// comparison goes down to the minute, hence the row at 07:59 next to the one at 08:00.
TEST_F(ContractSchedule, AnOfferBeforeTheStartIsNeverMade) {
    // The session starts on 1 March 2027 at 08:00: an offer at that very minute is still made.
    const struct {
        SimTime offer;
        int16_t offered;
    } cases[] = {
        {on(1, 3), 0},
        {SimTime{127, 3, 1, 7, 59}, 1},
        {on(15, 2), 1},
        {on(2, 3), 0},
    };
    for (const auto& c : cases) {
        // Cleared for each row, because a 1 left from the row before would hide whether this build
        // had set it.
        contract().offered = 0;
        contract().offer_date = c.offer;
        model->build_contract_schedule(0, 0);
        EXPECT_EQ(contract().offered, c.offered) << format_date(c.offer, 0) << ' ' << format_time(c.offer);
    }
}

TEST_F(ContractSchedule, ALongListStopsTheRun) {
    // The 68th Tuesday from 9 March 2027 is 20 June 2028.
    const std::string original = company.sections["MARKET_CUSTOMERS"];
    // The ends are written as day, month and year in two digits each. 20 June 2028 fills the list
    // exactly to MAX_SUPPLY_LIST; a week later asks for one date more, and that stops the run.
    const struct {
        const char* end;
        bool stops;
    } cases[] = {{"200628", false}, {"270628", true}};
    for (const auto& c : cases) {
        // The text is restored for each row because the replacement looks for 070328, which the
        // row before has overwritten. Without this, find would return npos and replace would
        // throw.
        company.sections["MARKET_CUSTOMERS"] = original;
        std::string& text = company.sections["MARKET_CUSTOMERS"];
        text.replace(text.find("070328"), 6, c.end);
        if (c.stops) {
            // The dates are built while the scenario is read, so the stop comes out of load()
            // itself and the whole call has to run inside expect_stop.
            Stop stop = expect_stop([&] { load(); });
            EXPECT_EQ(stop.box.text, "Index Overflow MAX_SUPPLY_LIST - Press ENTER To Terminate");
        } else {
            load();
            EXPECT_EQ(contract().delivery_count, MAX_SUPPLY_LIST);
        }
    }
}

class OfferWindows : public ContractSchedule {
protected:
    // Contracts of the first customer, each with its offer date and line count.
    void set_offers(const std::vector<std::pair<SimTime, int16_t>>& offers) {
        // Only the count, offer dates and line counts change. The contracts are not created here,
        // so the customer must already have room for as many as are passed, up to four in these
        // tests.
        MrkCustomer& c = model->customers[0];
        c.contract_count = static_cast<int16_t>(offers.size());
        for (size_t i = 0; i < offers.size(); ++i) {
            c.contracts[i].offer_date = offers[i].first;
            c.contracts[i].line_count = offers[i].second;
        }
    }
    // True when the check stopped the run with its message.
    bool stops() {
        // Boxes shown earlier would otherwise be counted with those of this check.
        plat::testing::clear_shown_message_boxes();
        // Must be alive while the check runs, so that the stop arrives as a ProcessExit exception
        // that can be caught here.
        plat::testing::ExitTrap trap;
        try {
            model->check_offer_windows();
        } catch (const plat::testing::ProcessExit& e) {
            EXPECT_EQ(e.code, 1);
            const auto& boxes = plat::testing::shown_message_boxes();
            EXPECT_EQ(boxes.size(), 1u);
            // EXPECT_EQ lets the test go on after a failure, so back() is guarded against an empty
            // list.
            if (!boxes.empty()) {
                EXPECT_EQ(boxes.back().text, "Too many contract lines in same new contracts window");
            }
            return true;
        }
        return false;
    }
};

// Lines are added up over the contracts that share an offer date and time. 5 + 5 + 4 is 14 and
// passes; 5 + 5 + 5 stops. In the third row the 08:00 contracts stand on either side of the 09:00
// one and hold 10 lines against 5, so neither window is too full. The last row's first window
// holds a single line, so the check has to go on to the later date.
TEST_F(OfferWindows, MoreThanFourteenLinesAtOneDateAndTimeStop) {
    const SimTime morning = on(1, 3);
    const SimTime later = SimTime{127, 3, 1, 9, 0};
    const struct {
        const char* name;
        std::vector<std::pair<SimTime, int16_t>> offers;
        bool stops;
    } cases[] = {
        {"fourteen lines", {{morning, 5}, {morning, 5}, {morning, 4}}, false},
        {"fifteen lines", {{morning, 5}, {morning, 5}, {morning, 5}}, true},
        {"another hour is another window", {{morning, 5}, {later, 5}, {morning, 5}}, false},
        {"a later date is checked too", {{morning, 1}, {on(2, 3), 5}, {on(2, 3), 5}, {on(2, 3), 5}}, true},
    };
    for (const auto& c : cases) {
        set_offers(c.offers);
        EXPECT_EQ(stops(), c.stops) << c.name;
    }
}

}  // namespace
