// Hold and its resumption, the run-control commands and the run targets.
#include "session_fixture.h"

using namespace sessiontest;
using clocktest::at;

namespace {
// Refusals in Hold are captioned with the application's title.
std::string titled(const char* text) { return std::string(text) + "|" + plat::app_title(); }
// In the "text|caption" form of boxes(). The caption is "Run" here, not the application's title as
// in Hold.
const std::string kOverRefusal = "Simulation over|Run";
}  // namespace

// Puts the run into a hold in the middle of a step, the state most of the hold tests start from.
// The hooks capture the fixture itself, so they stay valid after the helper returns.
class HoldTest : public SessionRunTest {
protected:
    // Marketing holds the run at the start day's 08:00 and, when resumed, finishes it with
    // kind 1 as its decision would.
    void hold_by_marketing() {
        start("040326", 1);
        marketing.on_new_day = [&] {
            // Both conditions keep a later day call from entering a second hold while one is
            // pending or its owner is still set.
            if (run.HoldOwner() == HOLD_NONE && run.RunState() != RUN_HOLD) {
                // The 0 tells the step to stop here. The recorder reads it after this hook, so it
                // counts for the current call.
                marketing.next_day_answer = 0;
                run.EnterHold(HOLD_MARKETING);
            }
        };
        marketing.on_resume = [&] { run.Step(1); };
        // Set before the step because EnterHold remembers the state it interrupts, and RestoreHold
        // returns to it.
        run.SetRunState(RUN_RUN);
        run.Step(0);
        // From here Marketing's day calls answer 1, so the resumed step can run to its end.
        marketing.on_new_day = nullptr;
    }
};

TEST_F(HoldTest, MarketingHoldStopsTheStepBeforePurchasing) {
    hold_by_marketing();
    // No other department has its day call and no minute is run: the step ends at once on
    // Marketing's 0.
    EXPECT_EQ(log, (Log{"M.day0"}));
    EXPECT_EQ(run.RunState(), RUN_HOLD);
    EXPECT_EQ(run.StateBeforeHold(), RUN_RUN);
    EXPECT_EQ(run.HoldOwner(), HOLD_MARKETING);
    EXPECT_EQ(host.restore_button_shown, 1);
    EXPECT_EQ(host.finance_switches, 1);
    // No idle step while held.
    run.IdleStep();
    EXPECT_EQ(log, (Log{"M.day0"}));
}

TEST_F(HoldTest, RestoreHoldFinishesTheHeldMinuteOnce) {
    hold_by_marketing();
    // The interrupted step had already counted its minute and its day. These values are kept to
    // show that finishing it counts neither again.
    const int32_t counter = run.MinuteCounter();
    const SimTime now = clock.CurrentTime();
    const int16_t days = clock.WorkingDaysThisMonth();
    log.clear();
    run.RestoreHold();
    // RestoreHold calls Marketing, whose hook calls Step(1) from inside. Kind 1 reaches Marketing
    // and Purchasing, while Production and Finance get 0, and then the four minute calls that the
    // hold had put off follow.
    EXPECT_EQ(log, concat({{"M.resume", "M.day1", "U.day1", "P.day0", "F.day0"}, kMinutes}));
    EXPECT_EQ(run.RunState(), RUN_RUN);
    EXPECT_EQ(host.restore_button_shown, 0);
    EXPECT_EQ(host.held_cleared, 1);
    EXPECT_EQ(run.HoldOwner(), HOLD_MARKETING);  // kept until the owner's message
    EXPECT_EQ(run.MinuteCounter(), counter);
    EXPECT_EQ(clock.CurrentTime(), now);
    EXPECT_EQ(clock.WorkingDaysThisMonth(), days);
    // The next pass is an ordinary minute.
    log.clear();
    run.Step(0);
    EXPECT_EQ(log, kMinutes);
    EXPECT_EQ(run.MinuteCounter(), counter + 1);
}

TEST_F(HoldTest, PurchasingResumptionEntersAtItsOwnDayCall) {
    start("040326", 1);
    purchasing.on_new_day = [&] {
        if (run.RunState() != RUN_HOLD && run.HoldOwner() == HOLD_NONE) {
            purchasing.next_day_answer = 0;
            run.EnterHold(HOLD_PURCHASING);
        }
    };
    // Kind 3 enters the step at Purchasing, so Marketing, which has already answered, is not asked
    // a second time.
    purchasing.on_resume = [&] { run.Step(3); };
    run.Step(0);
    purchasing.on_new_day = nullptr;
    EXPECT_EQ(log, (Log{"M.day0", "U.day0"}));
    // This run was never set to Run, so Pause is what was interrupted and what the restore returns
    // to.
    EXPECT_EQ(run.StateBeforeHold(), RUN_PAUSE);
    log.clear();
    run.OnRestoreHold();
    EXPECT_EQ(log, concat({{"U.resume", "U.day3", "P.day0", "F.day0"}, kMinutes}));
    EXPECT_EQ(run.RunState(), RUN_PAUSE);
}

TEST_F(HoldTest, ResumeMessageCallsTheOwnerAndClearsIt) {
    hold_by_marketing();
    // Without the hook nothing finishes the step, so what is left is the work of OnResumeHold
    // itself: it calls the owner and clears it, but does not leave Hold.
    marketing.on_resume = nullptr;
    log.clear();
    run.OnResumeHold();
    EXPECT_EQ(log, (Log{"M.resume"}));
    EXPECT_EQ(run.HoldOwner(), HOLD_NONE);
    EXPECT_EQ(run.RunState(), RUN_HOLD);
}

TEST_F(HoldTest, ProductionOwnerReachesProduction) {
    start("040326", 1);
    // The hold is entered directly, with no step before it, so the log contains just the owner's
    // resume call.
    run.EnterHold(HOLD_PRODUCTION);
    run.RestoreHold();
    EXPECT_EQ(log, (Log{"P.resume"}));
}

TEST_F(HoldTest, CommandsInHoldAreRefusedOrInert) {
    hold_by_marketing();
    log.clear();
    struct Command {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> boxes;
    };
    // The commands run one after another on the same held run, so each must leave Hold in place
    // for the next.
    const std::vector<Command> commands = {
        {"Run", [&] { run.OnRun(); }, {titled("Can not run in HOLD State")}},
        {"Run on day", [&] { run.RunOneDay(); }, {titled("Can not run in HOLD State")}},
        {"Continue", [&] { run.OnContinue(); }, {titled("Can not run in HOLD State")}},
        {"Stop", [&] { run.OnStop(); }, {titled("Can not stop in HOLD State")}},
        {"Run button", [&] { run.OnRunButton(); }, {titled("Can not run in HOLD State")}},
    };
    for (const Command& c : commands) {
        plat::testing::clear_shown_message_boxes();
        c.call();
        EXPECT_EQ(boxes(), c.boxes) << c.name;
        EXPECT_EQ(run.RunState(), RUN_HOLD) << c.name;
    }
    // Run and the Run button refuse before they ask for a target, so no dialog opens.
    EXPECT_EQ(host.dialogs, 0);
}

TEST_F(SessionRunTest, RestoreHoldOutsideHoldOnlyForgetsHeldContracts) {
    start("040326", 1);
    run.RestoreHold();
    run.OnRestoreHold();
    // The two calls together forget the held contracts once, and no department is told to resume.
    EXPECT_EQ(host.held_cleared, 1);
    EXPECT_TRUE(log.empty());
}

// ---- Run targets ------------------------------------------------------------------------

struct TargetCase {
    const char* name;
    RunChoice choice;
    const char* until;
    SimTime target;
};

class RunTargets : public SessionRunTest, public ::testing::WithParamInterface<TargetCase> {};

// The target is compared at 08:00 and the run stops a minute later: "Day" from 2 March gives 3
// March 08:00 and a pause at 08:01. Steps taken past 08:00 beforehand show that the time of day
// does not carry into the target.
TEST_P(RunTargets, RunPausesOneMinuteAfterTheTarget) {
    const TargetCase& c = GetParam();
    start("020326", 1);  // Monday 2 March 2026, day order; every target a working day
    run.Step(0);
    set_logging(false);
    steps(30);  // targets start from the current date at 08:00
    host.request = RunRequest{c.choice, c.until};
    run.OnRun();
    EXPECT_EQ(run.RunTarget(), c.target);
    EXPECT_EQ(run.RunState(), RUN_RUN);
    EXPECT_TRUE(run.OnUpdateContinue());
    // The year case is the longest: about 261 weekdays of 480 minutes, some 125,000 minutes,
    // against the limit of 200,000 passes.
    run_until_paused();
    SimTime expected = c.target;
    expected.minute = 1;
    EXPECT_EQ(clock.CurrentTime(), expected);
    EXPECT_EQ(run.RunState(), RUN_PAUSE);
    EXPECT_FALSE(run.OnUpdateContinue());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RunTargets,
    ::testing::Values(TargetCase{"Day", RunChoice::day, "", at(2026, 3, 3)},
                      TargetCase{"Week", RunChoice::week, "", at(2026, 3, 9)},
                      TargetCase{"Month", RunChoice::month, "", at(2026, 4, 2)},
                      TargetCase{"Year", RunChoice::year, "", at(2027, 3, 2)},
                      TargetCase{"NextMonth", RunChoice::next_month, "", at(2026, 4, 1)},
                      TargetCase{"NextYear", RunChoice::next_year, "", at(2027, 1, 1)},
                      TargetCase{"Until", RunChoice::until, "20/03/26", at(2026, 3, 20)},
                      TargetCase{"UntilMonday", RunChoice::until, "9-3-2026", at(2026, 3, 9)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionRunTest, InvalidUntilDateIsRefusedAndNothingChanges) {
    start("040326", 1);
    run.Step(0);
    const SimTime before = run.RunTarget();
    // Dates are read day first. "1/13/26" would be a good date with the month first, but here it
    // asks for month 13.
    for (const char* text : {"31/02/26", "1/13/26", "tomorrow"}) {
        plat::testing::clear_shown_message_boxes();
        host.request = RunRequest{RunChoice::until, text};
        run.OnRun();
        EXPECT_EQ(boxes(), (std::vector<std::string>{"Invalid date!|Run"})) << text;
        EXPECT_EQ(run.RunState(), RUN_PAUSE) << text;
        EXPECT_EQ(run.RunTarget(), before) << text;
    }
}

TEST_F(SessionRunTest, MonthTargetKeepsTheDayPastTheMonthsEnd) {
    start("300126", 1);  // Friday 30 January
    SimTime target{};
    // Calls the calculation directly, without running to the date. Only the month moves, from 1 to
    // 2; the day stays 30 and is not cut to 28.
    ASSERT_TRUE(compute_run_target(RunRequest{RunChoice::month, ""}, clock, target));
    EXPECT_EQ(target, at(2026, 2, 30));
}

TEST_F(SessionRunTest, StopThenContinueRunsToTheSameTargetAndTheRunButtonContinues) {
    start("040326", 1);
    run.Step(0);
    set_logging(false);
    host.request = RunRequest{RunChoice::week, ""};
    run.OnRun();
    steps(0);
    for (int i = 0; i < 1000; ++i) run.IdleStep();
    run.OnStop();
    EXPECT_EQ(run.RunState(), RUN_PAUSE);
    EXPECT_TRUE(run.OnUpdateContinue());
    run.OnRunButton();  // acts as Continue: no dialog
    // Still the one dialog from OnRun, so the button took up the pending target.
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(run.RunState(), RUN_RUN);
    run_until_paused();
    // A week from 4 March is 11 March; the stop in between did not move the target.
    EXPECT_EQ(clock.CurrentTime(), at(2026, 3, 11, 8, 1));
    // No target ahead: the button asks again.
    run.OnRunButton();
    EXPECT_EQ(host.dialogs, 2);
}

TEST_F(SessionRunTest, RunRefusalsAndRunOnDay) {
    start("040326", 1);
    run.Step(0);
    production.policies = 0;
    run.OnRun();
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Inconsistent policies|Please set new policy in production"}));
    ASSERT_FALSE(log.empty());
    // Purchasing and Finance are not asked once Production has failed.
    EXPECT_EQ(log.back(), "P.policies");  // Marketing, then Production, which fails
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(run.RunState(), RUN_PAUSE);

    production.policies = 1;
    // The policies pass now, so the dialog is reached and its refusal alone keeps the run in
    // Pause.
    host.answer_ok = false;
    run.OnRun();
    EXPECT_EQ(run.RunState(), RUN_PAUSE);  // cancelled

    run.RunOneDay();
    EXPECT_EQ(run.RunTarget(), at(2026, 3, 5));
    EXPECT_EQ(run.RunState(), RUN_RUN);

    run.SetRunState(RUN_OVER);
    // The three commands give the same refusal and leave the state at Over, so they can share one
    // run.
    for (auto command : {&SessionRun::OnRun, &SessionRun::OnContinue, &SessionRun::RunOneDay}) {
        plat::testing::clear_shown_message_boxes();
        (run.*command)();
        EXPECT_EQ(boxes(), (std::vector<std::string>{kOverRefusal}));
        EXPECT_EQ(run.RunState(), RUN_OVER);
    }
}
