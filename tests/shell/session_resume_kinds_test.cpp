// A held day finished by its owner's resumption, for each kind of decision, and the policy
// check that must pass before a run.
#include "session_fixture.h"

using namespace sessiontest;
using clocktest::at;

namespace {

// One row of the resumption test. `owner` picks the department that holds the day, `kind` is what
// it passes to the run's step when it resumes, and `calls` are the day calls expected between its
// resume and the departments' minutes.
struct ResumeCase {
    const char* name;
    int16_t kind;
    int16_t owner;
    Log calls;
};

class ResumeKinds : public SessionRunTest, public ::testing::WithParamInterface<ResumeCase> {};

// Monday 1 June 2026: the held 08:00 minute carries a new week and a new month, which the
// resumption must not fire again.
TEST_P(ResumeKinds, FinishTheHeldMinuteFromTheOwnersDayCall) {
    const ResumeCase& c = GetParam();
    start("290526", 1);
    run.Step(0);
    // The steps up to the held minute are not under test, so they are kept out of the log. One
    // step and 479 more make 480, and the next one reaches 1 June 08:00.
    set_logging(false);
    steps(480 - 1);
    set_logging(true);
    RecordingDepartment& owner = c.owner == HOLD_MARKETING ? marketing : purchasing;
    // The hold begins inside the owner's own day call, which also answers 0 for that day. The
    // state check keeps a day call made during the hold from entering it a second time.
    owner.on_new_day = [&] {
        if (run.RunState() != RUN_HOLD) {
            owner.next_day_answer = 0;
            run.EnterHold(c.owner);
        }
    };
    // The resumed owner drives the rest of the day itself, by stepping the run with the kind of
    // decision it has just taken.
    owner.on_resume = [&] { run.Step(c.kind); };
    log.clear();
    run.SetRunState(RUN_RUN);
    run.Step(0);
    // Removed so that the day call which the resumption makes on the owner cannot start a new
    // hold.
    owner.on_new_day = nullptr;
    ASSERT_EQ(run.RunState(), RUN_HOLD);
    EXPECT_EQ(host.departments_remembered, 1);
    // Taken during the hold and compared after it: the resumption finishes the same minute, so
    // neither the minute counter nor the month count may move.
    const int32_t counter = run.MinuteCounter();
    const int16_t months = clock.MonthsElapsed();
    ASSERT_EQ(clock.CurrentTime(), at(2026, 6, 1));

    log.clear();
    run.RestoreHold();
    const std::string resume = std::string(1, c.owner == HOLD_MARKETING ? 'M' : 'U') + ".resume";
    EXPECT_EQ(log, concat({{resume}, c.calls, kMinutes}));
    EXPECT_EQ(run.MinuteCounter(), counter);
    EXPECT_EQ(clock.CurrentTime(), at(2026, 6, 1));
    EXPECT_EQ(clock.MonthsElapsed(), months);
    EXPECT_EQ(run.RunState(), RUN_RUN);
}

// Marketing's kinds reach Marketing and Purchasing with their number, while the other two get 0.
// Kind 3 starts at Purchasing, so no Marketing call is expected.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResumeKinds,
    ::testing::Values(ResumeCase{"NewContracts", 1, HOLD_MARKETING, {"M.day1", "U.day1", "P.day0", "F.day0"}},
                      ResumeCase{"ContractEnd", 2, HOLD_MARKETING, {"M.day2", "U.day2", "P.day0", "F.day0"}},
                      ResumeCase{"NewProduct", 4, HOLD_MARKETING, {"M.day4", "U.day4", "P.day0", "F.day0"}},
                      ResumeCase{"SupplyContractEnd", 3, HOLD_PURCHASING, {"U.day3", "P.day0", "F.day0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The policy check before a run --------------------------------------------------------

struct PolicyCase {
    const char* name;
    char failing;  // the department whose check answers 0
    // Ends with the failing department, since those after it must not be asked.
    Log asked;
};

class PolicyRefusal : public SessionRunTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyRefusal, StopsAtTheFirstFailingDepartmentWithoutTheDialog) {
    const PolicyCase& c = GetParam();
    start("040326", 1);
    run.Step(0);
    // All four pass first, so the one set to 0 below is the only reason for a refusal.
    for (RecordingDepartment* d : {&marketing, &production, &purchasing, &finance}) d->policies = 1;
    RecordingDepartment* failing = c.failing == 'M' ? &marketing
                                   : c.failing == 'P' ? &production
                                   : c.failing == 'U' ? &purchasing
                                                      : &finance;
    failing->policies = 0;
    log.clear();
    run.OnRun();
    EXPECT_EQ(log, c.asked);
    // The same text is expected for each row, whichever department refused.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Inconsistent policies|Please set new policy in production"}));
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(run.RunState(), RUN_PAUSE);
}

INSTANTIATE_TEST_SUITE_P(
    Departments, PolicyRefusal,
    ::testing::Values(PolicyCase{"Marketing", 'M', {"M.policies"}},
                      PolicyCase{"Production", 'P', {"M.policies", "P.policies"}},
                      PolicyCase{"Purchasing", 'U', {"M.policies", "P.policies", "U.policies"}},
                      PolicyCase{"Finance", 'F', {"M.policies", "P.policies", "U.policies", "F.policies"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionRunTest, PoliciesAllHeldTheDialogDecides) {
    start("040326", 1);
    run.Step(0);
    log.clear();
    // The host's answer must be in place before OnRun, which asks for it once the four checks have
    // passed.
    host.request = RunRequest{RunChoice::day, ""};
    run.OnRun();
    EXPECT_EQ(log, (Log{"M.policies", "P.policies", "U.policies", "F.policies"}));
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(run.RunState(), RUN_RUN);
}

}  // namespace
