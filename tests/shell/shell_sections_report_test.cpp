// A scenario missing one of the shell's own sections, records or items: the data-loading report
// names what is missing before the program ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../core/params_expect_stop.h"
#include "clock_fixture.h"
#include "core/params.h"
#include "shell/base/clock_calendar.h"
#include "shell/base/reputation_history.h"
#include "shell/scenario_loading.h"
#include "shell/session_timer.h"

namespace {

using Sections = std::vector<std::pair<std::string, std::string>>;

// The rest of the report's "Section name" line.
std::string named_section(const std::string& report) {
    const std::string label = "Section name : ";
    const size_t at = report.find(label);
    // No section has this name, so a report without the line fails the comparison with a readable
    // value.
    if (at == std::string::npos) return "<none>";
    const size_t from = at + label.size();
    // "Section name : TIMER" gives "TIMER". If no newline follows, find returns npos and substr
    // stops at the end of the report.
    return report.substr(from, report.find('\n', from) - from);
}

// One row of the table below; name also becomes the last part of the test's name, so it may hold
// only letters and digits.
struct ReportCase {
    const char* name;
    Sections sections;
    const char* kind;  // SECTION, RECORD or ITEM
    const char* section;
    int16_t item;  // 0: the report names no item
};

// Four complete sections. A case leaves one out, replaces one with a damaged copy, or adds a
// faulty fifth to all four.
const std::pair<std::string, std::string> kTime{"TIME", "^040326^1^1^0^@"};
const std::pair<std::string, std::string> kStatus{"STATUS", "^0.1^0.1^0.1^0.1^0.1^0.1^@"};
const std::pair<std::string, std::string> kTimer{"TIMER", "^7200^@"};
const std::pair<std::string, std::string> kDebug{"DEBUG", "^1^0^0^0^0^@"};

class ShellSectionReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ShellSectionReports, NameWhatIsMissing) {
    const ReportCase& c = GetParam();
    // The load is expected to end the program, so it runs inside expect_stop, which returns the
    // exit code and the message box for the checks below.
    const Stop stop = expect_stop([&] {
        ParametersFile file;
        clocktest::build_scenario(file, c.sections);
        ClockCalendar clock;
        ReputationHistory reputation;
        SessionTimer timer;
        SessionDepartment none;
        // One plain SessionDepartment fills all four places, since the cases concern only the
        // shell's own sections.
        load_scenario_data(file, ScenarioTargets{clock, reputation, timer, {&none, &none, &none, &none}});
    });
    EXPECT_EQ(stop.exit.code, 1);
    EXPECT_EQ(stop.box.caption, "Data Loading Error");
    const std::string& report = stop.box.text;
    EXPECT_NE(report.find(std::string("unable to load ") + c.kind), std::string::npos) << report;
    EXPECT_EQ(named_section(report), c.section) << report;
    const std::string item = "Item num : " + std::to_string(c.item);
    // With item 0 the report must have no item line at all, so a stray number fails the case too.
    if (c.item > 0)
        EXPECT_NE(report.find(item), std::string::npos) << report;
    else
        EXPECT_EQ(report.find("Item num"), std::string::npos) << report;
}

// The damaged texts differ in how far they get. "^@" is a record with no items, so item 1 is
// missing; "^1^0^@" holds two, so item 3 is; "^" has no closing "@", so the record itself is
// missing. In EndDateNoDate the section is there, but 310227 would be 31 February, which is no
// date, and the report names item 1.
INSTANTIATE_TEST_SUITE_P(
    Sections, ShellSectionReports,
    ::testing::Values(ReportCase{"NoTime", {kStatus, kTimer, kDebug}, "SECTION", "TIME", 0},
                      ReportCase{"NoStatus", {kTime, kTimer, kDebug}, "SECTION", "STATUS", 0},
                      ReportCase{"NoTimer", {kTime, kStatus, kDebug}, "SECTION", "TIMER", 0},
                      ReportCase{"NoTimerItem", {kTime, kStatus, {"TIMER", "^@"}, kDebug}, "ITEM", "TIMER", 1},
                      ReportCase{"NoDebug", {kTime, kStatus, kTimer}, "SECTION", "DEBUG", 0},
                      ReportCase{"NoDebugRecord", {kTime, kStatus, kTimer, {"DEBUG", "^"}}, "RECORD", "DEBUG", 0},
                      ReportCase{"ShortDebug", {kTime, kStatus, kTimer, {"DEBUG", "^1^0^@"}}, "ITEM", "DEBUG", 3},
                      ReportCase{"EndDateNoDate",
                                 {kTime, kStatus, kTimer, kDebug, {"NEW_FEATURES", "^310227^0^x^@"}},
                                 "ITEM", "NEW_FEATURES", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
