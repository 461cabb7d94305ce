// Running contracts, the daily offers, the trainee's answers and their Hold.
#include <gtest/gtest.h>

#include "contract_fixture.h"
#include "plat/random.h"

namespace {

using ContractOffers = ContractsTest;

// Follows a contract from its offer to its answer and on to the queries that read it while it
// runs. The day's offers are first filtered by date and status, then put to the customer's own
// decision, and what is left is shown in one box whose queued answer accepts, denies or holds it.
// Ids come from a counter on the model, and a hold keeps them so that the day can resume where it
// stopped. Answers must be queued before the call that shows the box, and tests of the random draw
// seed the generator first.
TEST_F(ContractOffers, IsContractActive) {
    const struct {
        const char* name;
        int16_t kind, status, renewed;
        SimTime offer, end;
        bool loaded;
        int16_t active;
    } cases[] = {
        {"not offered yet", CONTRACT_PERIODIC, CONTRACT_NOT_OFFERED, 0, on(1, 3), on(1, 6), false, 0},
        {"accepted and running", CONTRACT_PERIODIC, CONTRACT_ACCEPTED, 0, on(1, 3), on(1, 6), false, 1},
        {"closed periodic", CONTRACT_PERIODIC, CONTRACT_CLOSED, 0, on(1, 3), on(1, 6), true, 0},
        {"ended one time, delivery loaded", CONTRACT_ONE_TIME, CONTRACT_CLOSED, 0, on(1, 3), on(1, 3), true, 1},
        {"ended one time, nothing loaded", CONTRACT_ONE_TIME, CONTRACT_CLOSED, 0, on(1, 3), on(1, 3), false, 0},
        {"accepted before its offer date", CONTRACT_PERIODIC, CONTRACT_ACCEPTED, 0, on(2, 3), on(1, 6), false, 0},
        {"renewed before its offer date", CONTRACT_PERIODIC, CONTRACT_ACCEPTED, 1, on(2, 3), on(1, 6), false, 1},
        {"end date reached", CONTRACT_PERIODIC, CONTRACT_ACCEPTED, 0, on(1, 2), on(1, 3), false, 0},
        {"end date tomorrow", CONTRACT_PERIODIC, CONTRACT_ACCEPTED, 0, on(1, 2), on(2, 3), false, 1},
    };
    for (const auto& c : cases) {
        MrkContract& k = contract(0, 0);
        k.kind = c.kind;
        k.status = c.status;
        k.renewed = c.renewed;
        k.offer_date = c.offer;
        k.end_date = c.end;
        // The contract slot is reused by all cases, so a delivery left from the case before would
        // keep an ended one-time contract active.
        model->loaded_deliveries.clear();
        if (c.loaded) {
            MrkLoadedDelivery d;
            d.customer = 0;
            d.contract = 0;
            model->loaded_deliveries.push_back(d);
        }
        EXPECT_EQ(model->is_contract_active(0, 0), c.active) << c.name;
    }
}

TEST_F(ContractOffers, AcceptedOffersRunLoggedAndCountedInTheSupplyDays) {
    answer(plat::IDYES);
    EXPECT_EQ(model->offer_new_contracts(), 1);
    const MrkContract& k = contract(0, 0);
    EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
    EXPECT_EQ(k.offered, 1);
    EXPECT_EQ(k.id, 1);
    EXPECT_EQ(model->contract_id_counter, 1);
    EXPECT_EQ(contract(0, 1).id, 0);  // offered in April
    ASSERT_EQ(decisions.records.size(), 1u);
    // The logged text names only the first line and stands in an ellipsis for the rest, here B1's
    // 30 units.
    EXPECT_EQ(decisions.records[0], (RecordingDecisionLog::Record{1, "NewCont.", "Brindle Home Stores", " ", "A1-60, ..."}));
    EXPECT_EQ(captions(), std::vector<std::string>{"Select New Contracts"});
    // The running contract's lead time now sizes B1's table.
    EXPECT_EQ(product(1, 0).supply_days_length, 4);
    // The next day offers nothing more.
    plat::testing::clear_shown_message_boxes();
    clock.next_day();
    EXPECT_EQ(model->offer_new_contracts(), 1);
    EXPECT_TRUE(captions().empty());
}

TEST_F(ContractOffers, ADeniedOfferIsClosedAndNotLogged) {
    answer(plat::IDNO);
    // A denial completes the step just as an acceptance does, so the result is 1 and only the
    // contract's own fields tell the two apart.
    EXPECT_EQ(model->offer_new_contracts(), 1);
    EXPECT_EQ(contract(0, 0).status, CONTRACT_CLOSED);
    // The offered mark separates a denial by the trainee from an offer the customer withheld,
    // which is closed with the mark still 0.
    EXPECT_EQ(contract(0, 0).offered, 1);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(ContractOffers, HoldKeepsTheOfferAndRestoreShowsItAgain) {
    answer(plat::IDCANCEL);
    // Cancel stops the day: the result is 0, and the hold kind records the step to go on from.
    EXPECT_EQ(model->OnNewDay(0), 0);
    EXPECT_EQ(model->hold_kind, HOLD_NEW_CONTRACTS);
    EXPECT_EQ(shell.holds, std::vector<int16_t>{1});
    // The id is already given while the offer is held, although the contract itself still reads as
    // not offered.
    EXPECT_EQ(model->held_contract_ids, std::vector<int16_t>{1});
    EXPECT_EQ(contract(0, 0).offered, 0);
    EXPECT_EQ(contract(0, 0).status, CONTRACT_NOT_OFFERED);
    // Restore hold: the shell empties the held ids, then the same offer comes back.
    model->held_contract_ids.clear();
    answer(plat::IDYES);
    model->ResumeFromHold();
    EXPECT_EQ(shell.steps, std::vector<int16_t>{HOLD_NEW_CONTRACTS});
    EXPECT_EQ(contract(0, 0).status, CONTRACT_ACCEPTED);
    EXPECT_EQ(contract(0, 0).id, 1);
    // Showing the offer again must not draw a new id, so the counter stays at 1.
    EXPECT_EQ(model->contract_id_counter, 1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Select New Contracts", "Select New Contracts"}));
    // The day goes on from the held offer: no offer is made twice.
    EXPECT_EQ(model->OnNewDay(HOLD_NEW_CONTRACTS), 1);
    EXPECT_EQ(captions().size(), 2u);
    EXPECT_EQ(decisions.records.size(), 1u);
}

TEST_F(ContractOffers, SkipRulesAndTheCustomersNo) {
    MrkContract& k = contract(0, 0);
    k.forced_offer = 0;
    // A mood above 1 makes the customer refuse, but it is read only when the customer has a
    // history with the company. Without one the reputation's mean would be used, hence the closed
    // second contract.
    model->customers[0].dissatisfaction = 1.5f;
    contract(0, 1).status = CONTRACT_CLOSED;  // the customer has dealt with the company
    model->offer_new_contracts();
    EXPECT_EQ(k.status, CONTRACT_CLOSED);  // lost unseen
    EXPECT_EQ(k.offered, 0);
    EXPECT_TRUE(captions().empty());

    const struct {
        const char* name;
        int16_t status, offered;
        SimTime offer;
    } skipped[] = {
        {"closed", CONTRACT_CLOSED, 0, on(1, 3)},
        {"already offered", CONTRACT_NOT_OFFERED, 1, on(1, 3)},
        {"offered tomorrow", CONTRACT_NOT_OFFERED, 0, on(2, 3)},
        {"offered a minute later", CONTRACT_NOT_OFFERED, 0, SimTime{127, 3, 1, 8, 1}},
    };
    // The mood is still 1.5 here, so an offer that slipped past the skip rules would be closed by
    // the customer and its status would change.
    for (const auto& c : skipped) {
        k.status = c.status;
        k.offered = c.offered;
        k.offer_date = c.offer;
        model->offer_new_contracts();
        EXPECT_EQ(k.status, c.status) << c.name;
        EXPECT_TRUE(model->offer_list.empty()) << c.name;
    }
}

TEST_F(ContractOffers, CheckNewContractStepsInOrder) {
    MrkContract& k = contract(0, 0);
    MrkCustomer& customer = model->customers[0];
    const struct {
        const char* name;
        int16_t forced;
        bool phasing_out, missing_product, own_history;
        float dissatisfaction, reputation, rate_factor;
        int16_t result;
        bool draws;
    } cases[] = {
        {"phasing out beats forced", 1, true, false, false, 0, 0, 1, 0, false},
        {"an unmade product beats forced", 1, false, true, false, 0, 0, 1, 0, false},
        {"forced ignores the mood", 1, false, false, true, 5.0f, 0, 1, 1, false},
        {"a mood above 1", 0, false, false, true, 1.01f, 0, 1, 0, false},
        {"no history: the reputation's mean", 0, false, false, false, 0, 1.2f, 1, 0, false},
        {"growing demand: x above 1", 0, false, false, false, 0, 0, 2.0f, 1, false},
        {"a mood of exactly 1: x = 0, one draw", 0, false, false, true, 1.0f, 0, 1, 0, true},
        {"x = 0.85 draws once", 0, false, false, true, 0, 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        k.forced_offer = c.forced;
        // One bad line is enough to refuse the whole contract: the missing product goes on the
        // first line, the phasing out on B1, the second.
        k.lines[0].product = c.missing_product ? 3 : 0;
        product(1, 0).phasing_out = c.phasing_out ? 1 : 0;
        customer.dissatisfaction = c.dissatisfaction;
        shell.reputation_mean = c.reputation;
        contract(0, 1).status = c.own_history ? CONTRACT_CLOSED : CONTRACT_NOT_OFFERED;
        product(0, 0).order_rate = product(0, 0).ref_order_rate * c.rate_factor;
        product(1, 0).order_rate = product(1, 0).ref_order_rate * c.rate_factor;
        // The first two numbers of the seed are noted and the seed is set again. The number that
        // follows the call then shows whether it drew: the first means no draw, the second exactly
        // one.
        plat::srand(7);
        const int first = plat::rand();
        const int second = plat::rand();
        plat::srand(7);
        EXPECT_EQ(model->check_new_contract(0, 0), c.result) << c.name;
        EXPECT_EQ(plat::rand(), c.draws ? second : first) << c.name;
    }
}

TEST_F(ContractOffers, TheDrawComparesAgainstXTimes32767In32Bits) {
    // x = 0.85 x ratio; the offer is made when the draw is at most t = x x 32767, truncated.
    MrkContract& k = contract(0, 0);
    k.forced_offer = 0;
    contract(0, 1).status = CONTRACT_CLOSED;
    model->customers[0].dissatisfaction = 0;
    plat::srand(3);
    const int draw = plat::rand();
    // A demand ratio that puts t exactly on the draw, and one a unit below.
    const float x_hit = static_cast<float>(draw) / 32767.0f + 1e-6f;
    for (const bool hit : {true, false}) {
        const float x = hit ? x_hit : (static_cast<float>(draw) - 1.0f) / 32767.0f;
        // Dividing by 0.85 cancels the factor the model applies, which leaves x as the chance. The
        // mood of 0 contributes a factor of 1.
        const float factor = x / 0.85f;
        product(0, 0).order_rate = product(0, 0).ref_order_rate * factor;
        product(1, 0).order_rate = product(1, 0).ref_order_rate * factor;
        // The ratio weights each product's demand by its contract quantity, 60 and 30 of 90. It is
        // worked out again in floats, not taken as the factor, because rounding could move t by a
        // unit.
        const float ratio = (60.0f * (product(0, 0).order_rate / product(0, 0).ref_order_rate) +
                             30.0f * (product(1, 0).order_rate / product(1, 0).ref_order_rate)) /
                            90.0f;
        const int t = static_cast<int16_t>(static_cast<int32_t>(1.0f * 0.85f * ratio * 32767.0f));
        // Seeded again so that the method draws the same number as noted above.
        plat::srand(3);
        EXPECT_EQ(model->check_new_contract(0, 0), draw <= t ? 1 : 0) << hit;
    }
}

TEST_F(ContractOffers, EqualStartsKeepCustomerAndContractOrder) {
    // Three contracts offered today: the first starts later than the two others, which share
    // a start day.
    MrkCustomer& c = model->customers[0];
    c.contract_count = 3;
    // Both copies are taken before any start date changes, so the three contracts differ only in
    // their start.
    c.contracts[2] = c.contracts[0];
    c.contracts[1] = c.contracts[0];
    c.contracts[0].start_date = on(20, 3);
    c.contracts[1].start_date = on(9, 3);
    c.contracts[2].start_date = on(9, 3);
    // One Yes accepts all three, and ids follow the start dates: slots 1 and 2 on 9 March get 1
    // and 2, slot 0 on 20 March gets 3.
    answer(plat::IDYES);
    model->offer_new_contracts();
    EXPECT_EQ(c.contracts[1].id, 1);
    EXPECT_EQ(c.contracts[2].id, 2);
    EXPECT_EQ(c.contracts[0].id, 3);
    EXPECT_EQ(model->offer_copy, (std::vector<ContractRef>{{0, 1}, {0, 2}, {0, 0}}));
    model->sort_new_contracts_by_id();
    EXPECT_EQ(model->offer_list, (std::vector<ContractRef>{{0, 1}, {0, 2}, {0, 0}}));
}

TEST_F(ContractOffers, QueriesOverRunningContracts) {
    accept(0, 0);
    // Values that no result uses, so the zeros below must have been written by the search. A
    // failed search writes -1 to both.
    int16_t c = 9, k = 9;
    EXPECT_TRUE(model->find_contract_by_id(1, c, k));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(k, 0);
    EXPECT_FALSE(model->find_contract_by_id(7, c, k));
    EXPECT_EQ(c, -1);
    EXPECT_EQ(k, -1);
    EXPECT_EQ(model->count_active_contracts(), 1);
    EXPECT_EQ(model->count_active_contract_lines(), 2);
    EXPECT_EQ(model->is_contract_id_active(1), 1);
    // Contracts not yet numbered carry id 0, so it must never count as a running one.
    EXPECT_EQ(model->is_contract_id_active(0), 0);
    EXPECT_EQ(model->get_contract_lead_time(0, 0), 4);  // B1's quoted lead time
    // 53 deliveries of 60 x 239 + 30 x 193, 2 of them loaded already.
    contract(0, 0).next_to_load = 2;
    EXPECT_EQ(model->get_open_orders_value(), 51 * (60 * 239 + 30 * 193));
    add_order(0, 0, 5, 0);
    // The contract's part is 51 x 20,130 = 1,026,630, well past 16 bits, and the order adds 5 x
    // 260 = 1,300.
    EXPECT_EQ(model->get_open_orders_value(), 51 * (60 * 239 + 30 * 193) + 5 * 260);
}

}  // namespace
