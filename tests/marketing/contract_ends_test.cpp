// Contract ends: the renewal question on the decision date, its answers and Hold, the customer
// who walks away, and the renewal into the next year by kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "contract_fixture.h"
#include "plat/random.h"

namespace {

// Checks how a running contract passes its decision date and its end date. Each end test sets the
// clock with today(), queues the player's reply with answer() and then runs end_contracts(),
// directly or through OnNewDay(), so the reply has to be in place before the pass. A willing
// customer leads to a question whose Yes renews for real, whose No only marks the contract
// decided, and whose Cancel puts the day on hold with a trial renewal. An unwilling customer is
// lost without a question. The last tests call decide_renewal() and renew_contract() alone, to pin
// the random draw, the date list and the indices into it.
class ContractEnds : public ContractsTest {
protected:
    // The weekly contract running, its decision due today.
    MrkContract& due_today() {
        MrkContract& k = accept(0, 0);
        // The date is read from the contract, so the pass falls exactly on it; for this contract
        // it is Monday 28 February 2028, a little over a week before the end on 7 March.
        today(k.decision_date);
        return k;
    }
};

TEST_F(ContractEnds, TheQuestionComesOnlyOnTheDecisionDate) {
    MrkContract& k = accept(0, 0);
    // Makes the customer willing whatever its renewal chance, so a missing question can only come
    // from the date, the decided flag or the kind.
    k.always_renew = 1;
    const struct {
        // The day before is Friday 25 February, the last working day ahead of Monday the 28th.
        const char* name;
        SimTime now;
        int16_t decided, kind;
        bool asked;
    } cases[] = {
        {"the day before", on(25, 2, 2028), 0, CONTRACT_PERIODIC, false},
        {"on the day", on(28, 2, 2028), 0, CONTRACT_PERIODIC, true},
        {"decided already", on(28, 2, 2028), 1, CONTRACT_PERIODIC, false},
        {"one time", on(28, 2, 2028), 0, CONTRACT_ONE_TIME, false},
    };
    for (const auto& c : cases) {
        plat::testing::clear_shown_message_boxes();
        today(c.now);
        // All cases share one contract, and answering No on the day leaves decided at 1, so both
        // fields are set again before each pass.
        k.decided = c.decided;
        k.kind = c.kind;
        answer(plat::IDNO);
        EXPECT_EQ(model->end_contracts(), 1) << c.name;
        EXPECT_EQ(!captions().empty(), c.asked) << c.name;
    }
}

TEST_F(ContractEnds, RenewMovesTheContractIntoItsNextYear) {
    MrkContract& k = due_today();
    k.always_renew = 1;
    // Of the 53 weekly dates, indices 51 and 52 (29 February and 7 March) are still to load. The
    // renewal drops the oldest 42 loaded dates, so index 51 becomes 9 and must still point at 29
    // February.
    k.next_to_load = 51;
    k.lines[0].planned = 1;
    k.planned_units = 60;
    answer(plat::IDYES);
    EXPECT_EQ(model->end_contracts(), 1);
    EXPECT_EQ(captions(), std::vector<std::string>{"Contract End"});
    EXPECT_EQ(k.renewed, 1);
    EXPECT_EQ(k.decided, 0);  // the next year is decided afresh
    EXPECT_EQ(k.prev_end_date, on(7, 3, 2028));
    EXPECT_EQ(k.end_date, on(7, 3, 2029));
    EXPECT_EQ(k.decision_date, on(27, 2, 2029));
    EXPECT_EQ(k.next_to_load, 9);  // nine loaded dates kept before the two still to load
    EXPECT_EQ(k.delivery_dates[9], on(29, 2, 2028));
    EXPECT_EQ(k.delivery_dates[10], on(7, 3, 2028));
    EXPECT_EQ(k.delivery_dates[11], on(14, 3, 2028));  // the old end is not delivered twice
    ASSERT_FALSE(k.delivery_dates.empty());
    // The new end, 7 March 2029, is a Wednesday, so the last Tuesday delivery is the day before
    // it.
    EXPECT_EQ(k.delivery_dates.back(), on(6, 3, 2029));
    EXPECT_EQ(k.delivery_count, static_cast<int16_t>(k.delivery_dates.size()));
    EXPECT_EQ(k.lines[0].planned, 0);
    EXPECT_EQ(k.planned_units, 0);
    EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
}

TEST_F(ContractEnds, LetEndSkipsTheEndTestThatDay) {
    MrkContract& k = due_today();
    k.always_renew = 1;
    k.end_date = k.decision_date;  // its end has come as well
    answer(plat::IDNO);
    model->end_contracts();
    EXPECT_EQ(k.renewed, 0);
    EXPECT_EQ(k.decided, 1);
    EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
    EXPECT_EQ(k.ended, 0);
    // The clock has not moved: with decided now 1 the question is passed over, and the same pass
    // reaches the end test.
    model->end_contracts();  // the next pass ends it
    EXPECT_EQ(k.ended, 1);
    EXPECT_EQ(k.status, CONTRACT_CLOSED);
}

TEST_F(ContractEnds, HoldRenewsOnTrialAndRestoreAsksAgain) {
    MrkContract& k = due_today();
    k.always_renew = 1;
    k.next_to_load = 51;
    // Copied because the trial renewal rewrites the contract's own list; the restored list is
    // compared with this copy.
    const std::vector<SimTime> dates = k.delivery_dates;
    answer(plat::IDCANCEL);
    EXPECT_EQ(model->OnNewDay(HOLD_NEW_CONTRACTS), 0);
    EXPECT_EQ(model->hold_kind, HOLD_CONTRACT_END);
    EXPECT_EQ(shell.holds, std::vector<int16_t>{1});
    EXPECT_EQ(model->held_contract_ids, std::vector<int16_t>{1});
    EXPECT_EQ(model->offer_copy, (std::vector<ContractRef>{{0, 0}}));
    EXPECT_EQ(k.status, CONTRACT_NOT_OFFERED);
    EXPECT_EQ(k.end_date, on(7, 3, 2029));   // the renewed calendar can be looked at
    EXPECT_EQ(k.next_to_load, 51);           // but nothing moved
    EXPECT_EQ(k.decided, 0);
    // Restore hold: the old calendar comes back and the question is asked again.
    model->held_contract_ids.clear();
    // Replaces the queued Cancel before the resume, which asks again; otherwise the day would be
    // held once more.
    answer(plat::IDNO);
    model->ResumeFromHold();
    EXPECT_EQ(shell.steps, std::vector<int16_t>{HOLD_CONTRACT_END});
    EXPECT_EQ(k.delivery_dates, dates);
    EXPECT_EQ(k.delivery_count, 53);
    EXPECT_EQ(k.end_date, on(7, 3, 2028));
    EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
    EXPECT_EQ(k.decided, 1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Contract End", "Contract End"}));
}

TEST_F(ContractEnds, ACustomerWhoWillNotRenew) {
    MrkContract& k = due_today();
    k.end_date = k.decision_date;
    model->customers[0].dissatisfaction = 1.2f;
    // The beep counter runs on across tests, so only the difference over this pass is meaningful.
    const int beeps = plat::testing::beep_count();
    EXPECT_EQ(model->end_contracts(), 1);
    EXPECT_EQ(plat::testing::beep_count() - beeps, 10);
    EXPECT_EQ(captions(), std::vector<std::string>{"Contract Lost"});
    EXPECT_EQ(model->dialog_customer, 0);
    EXPECT_EQ(model->dialog_contract, 0);
    EXPECT_EQ(k.decided, 1);
    EXPECT_EQ(k.renewed, 0);
    EXPECT_EQ(k.status, CONTRACT_CLOSED);  // the end test followed at once
}

// A standing promise to renew outranks dissatisfaction, and dissatisfaction of 1.1 outranks a
// certain chance. Chances of 1 and below 0 are settled without touching the random sequence, while
// 0 and 0.9999 each use one number.
TEST_F(ContractEnds, DecideRenewal) {
    MrkCustomer& c = model->customers[0];
    const struct {
        const char* name;
        int32_t always;
        float probability, dissatisfaction;
        int16_t result;
        bool draws;
    } cases[] = {
        {"always renews", 1, 0.0f, 5.0f, 1, false},
        {"dissatisfied", 0, 1.0f, 1.1f, 0, false},
        {"certain", 0, 1.0f, 0.0f, 1, false},
        {"a negative chance", 0, -0.5f, 0.0f, 0, false},
        {"never: t = 0 against the draw", 0, 0.0f, 0.0f, 0, true},
        {"nearly certain", 0, 0.9999f, 0.0f, 1, true},
    };
    for (const auto& x : cases) {
        c.contracts[0].always_renew = x.always;
        c.renewal_probability = x.probability;
        c.dissatisfaction = x.dissatisfaction;
        plat::srand(11);
        // Looks ahead at two numbers and reseeds, so the next number after the call shows whether
        // it drew: second if it took one, first if it took none.
        const int first = plat::rand();
        const int second = plat::rand();
        plat::srand(11);
        const int16_t result = model->decide_renewal(0, 0);
        if (x.draws && x.probability == 0.0f) {
            // A draw of exactly 0 still renews at chance 0, so the expectation follows the draw
            // and the table's result is not used for this row.
            EXPECT_EQ(result, first == 0 ? 1 : 0) << x.name;
        } else {
            EXPECT_EQ(result, x.result) << x.name;
        }
        EXPECT_EQ(plat::rand(), x.draws ? second : first) << x.name;
    }
}

TEST_F(ContractEnds, RenewContractByKind) {
    const struct {
        const char* name;
        int16_t kind, period, day, real;
        SimTime start, end;
        std::vector<SimTime> dates;
        int16_t next_to_load, next_to_draw, drawn_count;
        std::vector<SimTime> renewed;
        int16_t new_next_to_load, new_next_to_draw;
        SimTime new_end;
    } cases[] = {
        {"monthly: no second delivery in the last kept month", CONTRACT_PERIODIC, 1, 0, 1, on(3, 3), on(3, 6),
         {on(3, 3), on(5, 4), on(3, 5), on(3, 6)}, 3, 0, 0,
         {on(3, 3), on(5, 4), on(3, 5), on(3, 6), on(5, 7), on(3, 8), on(3, 9), on(4, 10), on(3, 11), on(3, 12),
          on(3, 1, 2028), on(3, 2, 2028), on(3, 3, 2028), on(3, 4, 2028), on(3, 5, 2028), on(5, 6, 2028)},
         3, 0, on(3, 6, 2028)},
        {"a tentative renewal leaves the indices", CONTRACT_PERIODIC, 1, 0, 0, on(3, 3), on(3, 6),
         {on(3, 3), on(5, 4), on(3, 5), on(3, 6)}, 3, 0, 0,
         {on(3, 3), on(5, 4), on(3, 5), on(3, 6), on(5, 7), on(3, 8), on(3, 9), on(4, 10), on(3, 11), on(3, 12),
          on(3, 1, 2028), on(3, 2, 2028), on(3, 3, 2028), on(3, 4, 2028), on(3, 5, 2028), on(5, 6, 2028)},
         3, 0, on(3, 6, 2028)},
        {"31 December stays 31 December", CONTRACT_PERIODIC, 1, 0, 1, on(31, 12), on(31, 12),
         {on(31, 12)}, 1, 0, 0,
         {on(31, 12), on(31, 1, 2028), on(31, 3, 2028), on(31, 5, 2028), on(31, 7, 2028), on(31, 8, 2028),
          on(31, 10, 2028), on(1, 1, 2029)},
         1, 0, on(31, 12, 2028)},
        {"blanket keeps its waiting draws, equal neighbours once", CONTRACT_BLANKET, 1, 0, 1, on(3, 3), on(3, 6),
         {on(3, 3), on(5, 4), on(3, 5), on(3, 6)}, 2, 4, 2,
         {on(3, 5), on(3, 6), on(5, 7), on(3, 8), on(3, 9), on(4, 10), on(3, 11), on(3, 12), on(3, 1, 2028),
          on(3, 2, 2028), on(3, 3, 2028), on(3, 4, 2028), on(3, 5, 2028), on(5, 6, 2028)},
         0, 2, on(3, 6, 2028)},
    };
    for (const auto& c : cases) {
        MrkContract& k = contract(0, 0);
        k.kind = c.kind;
        k.period = c.period;
        k.day = c.day;
        k.start_date = c.start;
        k.end_date = c.end;
        k.delivery_dates = c.dates;
        k.delivery_count = static_cast<int16_t>(c.dates.size());
        k.next_to_load = c.next_to_load;
        k.next_to_draw = c.next_to_draw;
        k.drawn_count = c.drawn_count;
        k.dates_built = 0;
        // The flags start opposite to what a real renewal leaves, so a trial that touched them
        // would show.
        k.ended = k.decided = 1;
        k.offered = 0;
        model->renew_contract(0, 0, c.real);
        EXPECT_EQ(k.delivery_dates, c.renewed) << c.name;
        EXPECT_EQ(k.delivery_count, static_cast<int16_t>(c.renewed.size())) << c.name;
        EXPECT_EQ(k.end_date, c.new_end) << c.name;
        EXPECT_EQ(k.prev_end_date, c.end) << c.name;
        EXPECT_EQ(k.next_to_load, c.real ? c.new_next_to_load : c.next_to_load) << c.name;
        EXPECT_EQ(k.next_to_draw, c.real ? c.new_next_to_draw : c.next_to_draw) << c.name;
        EXPECT_EQ(k.dates_built, c.real) << c.name;
        EXPECT_EQ(k.ended, c.real ? 0 : 1) << c.name;
        EXPECT_EQ(k.decided, c.real ? 0 : 1) << c.name;
        EXPECT_EQ(k.offered, c.real) << c.name;
    }
}

TEST_F(ContractEnds, AWeeklyRenewalGrowsItsListAnd29FebruaryBecomes28) {
    MrkContract& k = contract(0, 0);
    // Weekly from 9 March 2027 to 29 February 2028, nothing loaded yet: 52 kept and 52 new.
    k.end_date = on(29, 2, 2028);
    // Built after the end date is changed, since the list runs up to it.
    model->make_delivery_dates(0, 0);
    model->renew_contract(0, 0, 1);
    EXPECT_EQ(k.end_date, on(28, 2, 2029));
    // The renewed list may outgrow MAX_SUPPLY_LIST, so that constant is no upper bound for
    // delivery_count.
    EXPECT_GT(k.delivery_count, MAX_SUPPLY_LIST);
    ASSERT_FALSE(k.delivery_dates.empty());
    EXPECT_EQ(k.delivery_dates.back(), on(27, 2, 2029));
    EXPECT_TRUE(std::adjacent_find(k.delivery_dates.begin(), k.delivery_dates.end()) == k.delivery_dates.end());
}

}  // namespace
