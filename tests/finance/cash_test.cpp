// The cash balance: postings at once and deferred, settling in one pass, the bankruptcy
// boundary, interest accrued and booked, the year roll of cash and the pending balances,
// and the saved form of a pending payment.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace {

// Drives the cash side of the finance model from a loaded state holding 500000. post_cash with 0
// as its second argument changes cash immediately; with 1 it appends an entry to the pending list,
// which settle_pending_payments later compares with clock.minute. Settling is also the step that
// feeds the receipts and payments tallies. The shell counts redraws of the cash pane and the log
// records its other calls, so tests reset these between steps. The interest and year tests set the
// model's fields directly and call one closing step.
struct CashTest : ::testing::Test, FinanceFixture {
    CashTest() { load(); }
    // Bypasses post_cash so a test can choose the due minute itself. The entry comes from new and
    // is handed to the list; the test keeps no pointer to it.
    void add_pending(int32_t amount, int32_t due) { model.pending_payments.Append(new PendingPayment{amount, due}); }
    // Copies the list into plain pairs, so one comparison checks amounts, due times and order
    // together.
    std::vector<std::pair<int32_t, int32_t>> pending() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int16_t i = 0; i < model.pending_count(); ++i)
            out.emplace_back(model.get_pending_payment(i)->amount, model.get_pending_payment(i)->due_time);
        return out;
    }
};

TEST_F(CashTest, AtOnceMovesCashAndRedrawsThePaneWithoutTouchingTallies) {
    model.post_cash(-1234, 0);
    model.post_cash(0, 0);  // nothing moves, the pane is still redrawn
    EXPECT_EQ(model.cash, 500000 - 1234);
    EXPECT_EQ(shell.cash_draws, 2);
    EXPECT_EQ(model.pending_count(), 0);
    // The tallies stay 0 because settling a pending entry fills them, not an immediate posting.
    EXPECT_EQ(model.payments_total, 0);
    EXPECT_EQ(model.receipts_total, 0);
}

TEST_F(CashTest, DeferredFallsDueAfterTheCreditDaysOfItsSide) {
    struct Case {
        int32_t amount;
        int16_t client_days, supplier_days;
        int32_t due;
    };
    // A credit day is 480 minutes counted from the posting minute, and the sign of the amount
    // picks whose days apply: +800 falls due at 1000 + 2400 = 3400, -800 at 1000 + 4800 = 5800.
    const Case cases[] = {
        {+800, 5, 10, 1000 + 5 * 480},    // receipts: customers' days
        {-800, 5, 10, 1000 + 10 * 480},   // payments: suppliers' days
        {+800, 0, 10, 1000},              // no credit: due at once, settled by the next day step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The entry of the previous case would otherwise still be in the list and break the
        // comparison with a single pair.
        model.pending_payments.RemoveAll();
        model.client_credit_days = c.client_days;
        model.supplier_credit_days = c.supplier_days;
        clock.minute = 1000;
        shell.cash_draws = 0;
        model.post_cash(c.amount, 1);
        EXPECT_EQ(pending(), (std::vector<std::pair<int32_t, int32_t>>{{c.amount, c.due}}));
        EXPECT_EQ(model.cash, 500000);
        EXPECT_EQ(shell.cash_draws, 0);
    }
}

// Unlike an immediate posting of 0, which still redraws the pane, a deferred 0 has no effect at
// all.
TEST_F(CashTest, DeferredNothingLeavesNoEntryAndNoRedraw) {
    model.post_cash(0, 1);
    EXPECT_EQ(model.pending_count(), 0);
    EXPECT_EQ(shell.cash_draws, 0);
}

TEST_F(CashTest, TheListGrowsPastItsFirstLimitAndKeepsPostingOrder) {
    // Amounts run from 1 to 45, so entry i must hold i + 1; a lost or reordered entry shows up at
    // its index.
    for (int32_t i = 1; i <= 45; ++i) model.post_cash(i, 1);
    ASSERT_EQ(model.pending_count(), 45);
    for (int16_t i = 0; i < 45; ++i) EXPECT_EQ(model.get_pending_payment(i)->amount, i + 1);
}

TEST_F(CashTest, SettlingTakesEveryDueEntryInOnePassAndKeepsTheRestInOrder) {
    // Entries due at 4990, 5000 and 4999 are taken, those at 5001 and 5100 stay. The entries due
    // at 5000 and 4999 are neighbours, so a pass that skipped the entry after a removed one would
    // leave -400 behind.
    clock.minute = 5000;
    add_pending(+100, 4990);
    add_pending(-200, 5001);
    add_pending(+300, 5000);  // due exactly now
    add_pending(-400, 4999);
    add_pending(+500, 5100);
    model.settle_pending_payments();
    EXPECT_EQ(model.cash, 500000 + 100 + 300 - 400);
    EXPECT_EQ(model.receipts_total, 400);
    EXPECT_EQ(model.receipts_year, 400);
    // Payments are tallied as a positive amount although the entry was -400.
    EXPECT_EQ(model.payments_total, 400);
    EXPECT_EQ(model.payments_year, 400);
    EXPECT_EQ(pending(), (std::vector<std::pair<int32_t, int32_t>>{{-200, 5001}, {+500, 5100}}));
    // Three entries were settled but the pane is redrawn once, after the pass.
    EXPECT_EQ(shell.cash_draws, 1);

    shell.cash_draws = 0;
    model.settle_pending_payments();  // nothing due: no redraw
    EXPECT_EQ(shell.cash_draws, 0);
}

TEST_F(CashTest, ASaleOnFiveCreditDaysIsSettledByTheFirstDayStepAtOrAfterItsDue) {
    model.client_credit_days = 5;
    clock.minute = 1000;
    model.post_cash(700, 1);
    // The sale falls due at 1000 + 5 * 480 = 3400. The last of these day starts, 3360, is still 40
    // minutes short, so cash must not move until 3840.
    for (int32_t day_start : {1440, 2400, 2880, 3360}) {
        clock.minute = day_start;
        model.settle_pending_payments();
    }
    EXPECT_EQ(model.cash, 500000);
    clock.minute = 3840;
    model.settle_pending_payments();
    EXPECT_EQ(model.cash, 500700);
    EXPECT_EQ(model.receipts_total, 700);
}

TEST_F(CashTest, BankruptAtTheCreditLineNotOneUnitAbove) {
    struct Case {
        int32_t cash;
        bool bankrupt;
    };
    // The limit itself counts as bankrupt: -300000 and below trigger the box and the state change,
    // -299999 does not.
    for (const Case& c : {Case{-300000, true}, Case{-300001, true}, Case{-299999, false}}) {
        SCOPED_TRACE(c.cash);
        log.clear();
        // Each case starts from a running session and an empty log, so a box from the previous
        // case cannot be taken for its own.
        shell.state = RUN_STATE_RUN;
        model.cash = c.cash;
        model.check_bankruptcy();
        if (c.bankrupt) {
            EXPECT_EQ(calls(), (CallLog{"shell box You have bankrupted | Simulation Over", "shell run state 3"}));
        } else {
            EXPECT_TRUE(log.empty());
        }
        EXPECT_EQ(model.cash, c.cash);
    }
}

// The rates are percentages for one working day, and each call accrues one day into the month's
// figures without changing cash.
TEST_F(CashTest, InterestFollowsTheSignOfCashPerWorkingDay) {
    model.interest_rate_on_cash = 0.5f;
    model.interest_rate_on_overdraft = 2.0f;
    // Cash of exactly 0 accrues on neither side.
    model.cash = 0;
    model.accrue_daily_interest();
    EXPECT_EQ(model.interest_earned_month, 0.0f);
    EXPECT_EQ(model.interest_charge_month, 0.0f);

    model.cash = 1000;
    model.accrue_daily_interest();
    model.accrue_daily_interest();
    // 1000 at 0.5 percent earns 5 a day, so two days give 10.
    EXPECT_FLOAT_EQ(model.interest_earned_month, 10.0f);
    EXPECT_EQ(model.interest_charge_month, 0.0f);

    model.cash = -300;
    model.accrue_daily_interest();
    // 300 overdrawn at 2 percent costs 6, and the interest earned earlier is not netted against
    // it.
    EXPECT_FLOAT_EQ(model.interest_charge_month, 6.0f);  // kept positive
    EXPECT_FLOAT_EQ(model.interest_earned_month, 10.0f);
}

TEST_F(CashTest, BookingTruncatesIntoCashAndDropsTheFraction) {
    model.interest_earned_month = 12.9f;
    model.interest_charge_month = 7.6f;
    // Starts at 1 so that 13.9 proves the month is added to the year rather than copied over it.
    model.interest_earned_year = 1.0f;
    model.book_monthly_interest();
    // Only whole units reach cash: 12.9 adds 12 and 7.6 takes 7, giving 500005, while the totals
    // below keep the fractions.
    EXPECT_EQ(model.cash, 500000 + 12 - 7);
    EXPECT_FLOAT_EQ(model.interest_earned_total, 12.9f);
    EXPECT_FLOAT_EQ(model.interest_earned_year, 13.9f);
    EXPECT_FLOAT_EQ(model.interest_charge_total, 7.6f);
    EXPECT_FLOAT_EQ(model.interest_charge_year, 7.6f);
    EXPECT_FLOAT_EQ(model.interest_charge_last_month, 7.6f);
    EXPECT_EQ(model.interest_earned_month, 0.0f);
    EXPECT_EQ(model.interest_charge_month, 0.0f);
    EXPECT_EQ(shell.cash_draws, 1);

    // The dropped 0.9 is not carried: the next close books nothing.
    model.book_monthly_interest();
    EXPECT_EQ(model.cash, 500000 + 12 - 7);
    // The last-month figure is replaced at each close, not added to, so an empty month sets it to
    // 0.
    EXPECT_EQ(model.interest_charge_last_month, 0.0f);
}

TEST_F(CashTest, YearRollMovesCashTalliesInterestAndPendingBalances) {
    // Every figure has its own value, so a roll that crossed two fields would be noticed.
    model.cash = 420000;
    model.cash_at_year_start = 480000;
    model.receipts_year = 11;
    model.payments_year = 22;
    model.interest_earned_year = 3.5f;
    model.interest_charge_year = 4.5f;
    model.expenses_paid_year = 33;
    model.pending_net_at_year_start = 77;
    add_pending(+300, 1);
    add_pending(-200, 2);
    add_pending(+50, 3);

    model.roll_year();
    // The old start value has to move to last year before the current cash overwrites it; in the
    // other order both would read 420000.
    EXPECT_EQ(model.cash_at_last_year_start, 480000);
    EXPECT_EQ(model.cash_at_year_start, 420000);
    EXPECT_EQ(model.cash, 420000);
    EXPECT_EQ(model.receipts_last_year, 11);
    EXPECT_EQ(model.receipts_year, 0);
    EXPECT_EQ(model.payments_last_year, 22);
    EXPECT_EQ(model.payments_year, 0);
    EXPECT_EQ(model.interest_earned_last_year, 3.5f);
    EXPECT_EQ(model.interest_earned_year, 0.0f);
    EXPECT_EQ(model.interest_charge_last_year, 4.5f);
    EXPECT_EQ(model.interest_charge_year, 0.0f);
    EXPECT_EQ(model.expenses_paid_last_year, 33);
    EXPECT_EQ(model.expenses_paid_year, 0);
    EXPECT_EQ(model.pending_net_at_last_year_start, 77);
    // The entries are split by sign: 300 + 50 = 350 receivable, 200 payable, a net of 150.
    EXPECT_EQ(model.pending_net_at_year_start, 150);
    EXPECT_EQ(model.receivables_at_year_start, 350);
    EXPECT_EQ(model.payables_at_year_start, 200);
    EXPECT_EQ(model.pending_count(), 3);  // the list itself stays
}

TEST(PendingPaymentRecord, SavesAsEightLittleEndianBytes) {
    // The four bytes of the due time differ, so a wrong byte order or swapped fields cannot pass;
    // the negative amount checks that the sign survives.
    const PendingPayment entry{-2, 0x01020304};
    ByteWriter out;
    pending_payment_layout().encode(entry, out);
    EXPECT_EQ(out.bytes(), std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01", 8));

    PendingPayment back;
    ByteReader in(out.bytes());
    ASSERT_TRUE(pending_payment_layout().decode(back, in, kCurrentStateVersion));
    EXPECT_EQ(back.amount, -2);
    EXPECT_EQ(back.due_time, 0x01020304);
}

}  // namespace
