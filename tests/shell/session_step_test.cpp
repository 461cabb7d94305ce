// The one-minute step: the order of the department calls with the calendar's events, the
// counter in each shift mode, and the end of the run.
#include "session_fixture.h"

using namespace sessiontest;
using clocktest::at;

// The start minute is 08:00 itself: the first step makes the day's calls there and moves neither
// clock nor counter. The second step is the one that reaches 08:01.
TEST_F(SessionRunTest, FirstStepKeepsTheClockAndFiresTheStartDay) {
    start("040326", 1);  // Wednesday
    run.Step(0);
    EXPECT_EQ(run.MinuteCounter(), 0);
    EXPECT_EQ(clock.CurrentTime(), at(2026, 3, 4));
    EXPECT_EQ(log, concat({kDayCalls, kMinutes}));
    EXPECT_EQ(clock.WorkingDaysThisMonth(), 1);
}

struct CrossingCase {
    const char* name;
    const char* start;  // the last working day before the crossing
    int pattern;
    SimTime next_day;
    Log events;  // year, month and week calls at the crossing minute
    int16_t months_elapsed;
};

// Within one event the order is Marketing, Purchasing (U), Production (P), Finance.
static const Log kWeek = {"M.week", "U.week", "P.week", "F.week"};
static const Log kMonth = {"M.month", "U.month", "P.month", "F.month"};
static const Log kYear = {"M.year", "U.year", "P.year", "F.year"};

class StepCrossing : public SessionRunTest, public ::testing::WithParamInterface<CrossingCase> {};

// A day of N minutes takes one step that stays at 08:00, N - 1 quiet ones and one that crosses.
// With eight hours N is 480: the 479 quiet steps end at 15:59 and the last lands on the next
// working day's 08:00.
TEST_P(StepCrossing, CallsAtTheNextDaysFirstMinute) {
    const CrossingCase& c = GetParam();
    start(c.start, c.pattern);
    run.Step(0);
    const int32_t clock_minutes = clock.MinutesPerDay();
    // Quiet minutes would fill the log with their own calls; the clear below also drops the first
    // step's entries.
    set_logging(false);
    steps(clock_minutes - 1);
    set_logging(true);
    log.clear();
    run.Step(0);

    EXPECT_EQ(clock.CurrentTime(), c.next_day);
    EXPECT_EQ(log, concat({c.events, kDayCalls, kMinutes}));
    // The counter counts eight hours a day in the sixteen-hour mode.
    const int32_t expected_counter = c.pattern == 3 ? 480 : clock_minutes;
    EXPECT_EQ(run.MinuteCounter(), expected_counter);
    EXPECT_EQ(clock.MonthsElapsed(), c.months_elapsed);
    // Marketing's month call still sees the old count: it reads 0 where the clock says 1 after the
    // step. Cases without a month crossing have no such call to check.
    if (c.months_elapsed > 0) { EXPECT_EQ(marketing.months_elapsed_at_new_month, c.months_elapsed - 1); }
}

// The eight- and sixteen-hour weeks cross from Friday 6 to Monday 9 March; the twenty-four-hour
// one starts on Sunday 8 March, a working day there. 1 April 2026 is a Wednesday and 1 January
// 2027 a Friday, so neither brings week calls.
INSTANTIATE_TEST_SUITE_P(
    ShiftModes, StepCrossing,
    ::testing::Values(
        CrossingCase{"Day8", "030326", 1, at(2026, 3, 4), {}, 0},
        CrossingCase{"Day24", "030326", 2, at(2026, 3, 4), {}, 0},
        CrossingCase{"Day16", "030326", 3, at(2026, 3, 4), {}, 0},
        CrossingCase{"Monday8", "060326", 1, at(2026, 3, 9), kWeek, 0},
        CrossingCase{"Monday24", "080326", 2, at(2026, 3, 9), kWeek, 0},
        CrossingCase{"Monday16", "060326", 3, at(2026, 3, 9), kWeek, 0},
        CrossingCase{"Month8", "310326", 1, at(2026, 4, 1), kMonth, 1},
        CrossingCase{"Month24", "310326", 2, at(2026, 4, 1), kMonth, 1},
        CrossingCase{"Month16", "310326", 3, at(2026, 4, 1), kMonth, 1},
        CrossingCase{"Year8", "311226", 1, at(2027, 1, 1), concat({kYear, kMonth}), 1},
        CrossingCase{"Year24", "311226", 2, at(2027, 1, 1), concat({kYear, kMonth}), 1},
        CrossingCase{"Year16", "311226", 3, at(2027, 1, 1), concat({kYear, kMonth}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionRunTest, SixteenHourCounterHoldsFromFourOClock) {
    start("030326", 3);
    run.Step(0);
    set_logging(false);
    steps(8 * 60);
    EXPECT_EQ(clock.CurrentTime(), at(2026, 3, 3, 16, 0));
    EXPECT_EQ(run.MinuteCounter(), 480);
    steps(8 * 60 - 1);
    EXPECT_EQ(clock.CurrentTime(), at(2026, 3, 3, 23, 59));
    EXPECT_EQ(run.MinuteCounter(), 480);
}

TEST_F(SessionRunTest, DepartmentAnsweringZeroWithoutHoldSkipsTheRestOfThatMinuteOnly) {
    start("040326", 1);
    // Purchasing comes second, so its zero costs Production and Finance their day calls, and the
    // minute calls go too. The next step does not make up the missed day calls.
    purchasing.next_day_answer = 0;
    run.Step(0);
    EXPECT_EQ(log, (Log{"M.day0", "U.day0"}));
    EXPECT_EQ(run.RunState(), RUN_PAUSE);
    log.clear();
    run.Step(0);
    EXPECT_EQ(log, kMinutes);
    EXPECT_EQ(clock.CurrentTime(), at(2026, 3, 4, 8, 1));
}

TEST_F(SessionRunTest, EndDateRunsTheEightOClockCallsThenEndsTheRun) {
    start("040326", 1);
    clock.SetEndDate(at(2026, 3, 5));
    run.SetRunState(RUN_RUN);
    run.Step(0);
    set_logging(false);
    steps(479);
    set_logging(true);
    log.clear();
    run.Step(0);
    // END comes last: the departments still get the end date's first minute.
    EXPECT_EQ(log, concat({kDayCalls, kMinutes, {"END"}}));
    EXPECT_EQ(run.RunState(), RUN_OVER);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Simulation over!|VOSKA"}));
}

TEST_F(SessionRunTest, TimerAtZeroEndsTheRunAtTheNextStepWithoutMovingTime) {
    start("040326", 1);
    run.Step(0);
    log.clear();
    timer.SetSecondsLeft(0);
    run.SetRunState(RUN_RUN);
    // The timer is looked at before any work, so this step makes no department call and logs no
    // END.
    run.Step(0);
    EXPECT_EQ(run.RunState(), RUN_OVER);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(run.MinuteCounter(), 0);
    // Already over, a step still runs.
    run.Step(0);
    EXPECT_EQ(log, kMinutes);
    EXPECT_EQ(run.MinuteCounter(), 1);
}

TEST_F(SessionRunTest, IdleStepsOnlyInRunAndCountsDownInEveryState) {
    start("040326", 1);
    // None of these states steps the run, yet each pass counts the host down once, giving 3.
    for (int16_t state : {RUN_PAUSE, RUN_HOLD, RUN_OVER}) {
        run.SetRunState(state);
        run.IdleStep();
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.countdowns, 3);
    run.SetRunTarget(at(2026, 12, 1));
    run.SetRunState(RUN_RUN);
    run.IdleStep();
    EXPECT_EQ(log, concat({kDayCalls, kMinutes}));
    // A department that pauses the run from its minute stops further steps.
    marketing.on_new_day = nullptr;
    run.SetRunState(RUN_OVER);
    log.clear();
    run.IdleStep();
    EXPECT_TRUE(log.empty());
}

TEST_F(SessionRunTest, StepInsideAStepDoesNothing) {
    start("040326", 1);
    // The nested call comes while the outer step is still in Marketing's day call. Had it run, the
    // log would hold extra calls or the counter would have left 0.
    marketing.on_new_day = [&] { run.Step(0); };
    run.Step(0);
    EXPECT_EQ(log, concat({kDayCalls, kMinutes}));
    EXPECT_EQ(run.MinuteCounter(), 0);
}
