// A machine's schedule as text: one line per entry in the layout of the release policy, the
// time relative to now with its sign, a blank line for what cannot be shown, and the list box
// holding one line per entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/named_list.h"
#include "model_fixture.h"
#include "plat/controls.h"
#include "plat/window.h"
#include "production/schedule_texts.h"

namespace {

// Checks the lines that make_sched_txt_list writes for one machine, both in a NamedList and in a
// real list box. The fixture builds the company, sets the clock to minute 1000 and opens a host
// window with the box; entry() then fills the schedule and make() runs the call and returns the
// list's lines. The list ends with one blank line more than the schedule needs, and the box does
// not get that line.
const std::string kBlank(23, ' ');

class ScheduleTextsTest : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        build_company();
        clock.minute = 1000;
        machine = model.machine_list.Get(0);
        plat::WndClass wc;
        wc.class_name = "ScheduleTextsHost";
        plat::register_class(wc);
        host = plat::create_window(0, "ScheduleTextsHost", "host", plat::WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, nullptr);
        box = plat::create_window(0, "LISTBOX", "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 200, 150, host, 100, nullptr);
        for (int i = 0; i < 3; ++i) orders[i].name = "W" + std::to_string(i + 1);
    }
    void TearDown() override {
        // The schedule is emptied before the waiting list, since both hold the same entries and
        // the schedule must not be left pointing at removed ones.
        clear_schedule();
        plat::destroy_window(host);
    }
    // The schedule lends the waiting list's entries.
    void clear_schedule() {
        while (machine->schedule.count() > 0) machine->schedule.RemoveAt(0);
        machine->waiting.RemoveAll();
    }
    // An entry of job J1 for work order i (none: an empty entry), remaining units.
    RWaiting_WO_Data& entry(int i, uint16_t remaining) {
        RWaiting_WO_Data* e = new RWaiting_WO_Data;
        if (i >= 0) {
            // The records are held by pointer, so e->record stays valid when the vector grows.
            records.push_back(std::make_unique<RWaiting_WO>());
            records.back()->work_order = &orders[i];
            records.back()->remaining = remaining;
            e->record = records.back().get();
        }
        // An empty entry gets a job as well, so it is the lack of a record that makes its line
        // blank.
        e->job = model.job_list.Get(0);
        machine->waiting.Append(e);
        machine->schedule.Append(e);
        return *e;
    }
    std::vector<std::string> make(bool dbr) {
        make_sched_txt_list(*machine, lines, box, dbr);
        std::vector<std::string> out;
        for (int16_t i = 0; i < lines.count(); ++i) out.push_back(static_cast<const char*>(lines.Get(i)));
        return out;
    }
    std::vector<std::string> box_lines() const {
        std::vector<std::string> out;
        const int n = static_cast<int>(plat::send_message(box, plat::LB_GETCOUNT));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is given no buffer size and copies the whole line with its terminator, so
            // this must be longer than the longest line.
            char text[128] = {};
            plat::send_message(box, plat::LB_GETTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text));
            out.push_back(text);
        }
        return out;
    }

    RMachine* machine = nullptr;
    plat::Hwnd host = 0, box = 0;
    NamedList lines{5, 5, 1, "sched lines"};
    RWork_Order orders[3];
    std::vector<std::unique_ptr<RWaiting_WO>> records;
};

// The sign is taken apart from the digits: -1 has 0 whole hours yet must show as "-00:01". Hours
// may pass two digits, as 6000 / 60 = 100 shows.
TEST(ScheduleTime, SignHoursAndMinutesOfTheMagnitude) {
    struct Case {
        int32_t t;
        const char* text;
    };
    const Case cases[] = {{-90, "-01:30"}, {65, " 01:05"}, {0, " 00:00"}, {-1, "-00:01"}, {6000, " 100:00"},
                          {-59, "-00:59"}};
    for (const Case& c : cases) EXPECT_EQ(schedule_time_text(c.t), c.text) << c.t;
}

// The time shown is mrp_time + mrp_lead - now: 850 + 60 - 1000 = -90 and 945 + 120 - 1000 = 65. In
// this layout the empty entry leaves a blank in the list but no line in the box.
TEST_F(ScheduleTextsTest, MrpScheduleLayout) {
    model.set_release_policy(RELEASE_MRP_SCHEDULE);
    RWaiting_WO_Data& late = entry(0, 5);
    late.mrp_time = 850;
    late.mrp_lead = 60;
    RWaiting_WO_Data& ahead = entry(1, 5);
    ahead.mrp_time = 945;
    ahead.mrp_lead = 120;
    entry(-1, 0);
    EXPECT_EQ(make(false), (std::vector<std::string>{"\tW1\tJ1\t1\t-01:30", "\tW2\tJ1\t2\t 01:05", kBlank, kBlank}));
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"\tW1\tJ1\t1\t-01:30", "\tW2\tJ1\t2\t 01:05"}));
}

TEST_F(ScheduleTextsTest, DrumLayoutUnderTheConstraintPolicy) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    RWaiting_WO_Data& first = entry(0, 5);
    first.dbr_start = 1090;
    // Units count from 0 here and from 1 in the text, so this shows as 2; the start shows as 1090
    // - 1000 = 90 minutes.
    first.dbr_unit = 1;
    entry(-1, 0);
    EXPECT_EQ(make(true), (std::vector<std::string>{"\t2\tW1\tJ1\t 01:30", kBlank, kBlank}));
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"\t2\tW1\tJ1\t 01:30", kBlank}));
}

// J1 takes 2 minutes a piece. W1 puts unit 1 at 10, W2 puts unit 2 at 6, W3 adds nothing there,
// and the last entry ends at 8 on unit 2 rather than 12 on unit 1. Passing false gives this layout
// under the constraint policy too.
TEST_F(ScheduleTextsTest, ForwardLayoutPlacesEachEntryOnTheUnitThatFinishesItFirst) {
    machine->add_scenario_unit(new RUnit(0));
    for (int16_t policy : {RELEASE_IMMEDIATE, RELEASE_DBR_CONSTRAINT}) {
        SCOPED_TRACE(policy);
        clear_schedule();
        model.set_release_policy(policy);
        entry(0, 5);   // 10 minutes on unit 1
        entry(1, 3);   // 6 minutes on unit 2
        entry(-1, 0);  // cannot be shown
        entry(2, 0);   // takes no time: shown on the unit that finishes first, at its total
        entry(0, 1);   // 2 more on unit 2
        const std::vector<std::string> expected = {"\t1\tW1\tJ1\t 00:10", "\t2\tW2\tJ1\t 00:06", kBlank,
                                                   "\t2\tW3\tJ1\t 00:06", "\t2\tW1\tJ1\t 00:08", kBlank};
        EXPECT_EQ(make(false), expected);
        // The box has the blank of the empty entry but lacks the closing one, hence the end one
        // short.
        EXPECT_EQ(box_lines(), std::vector<std::string>(expected.begin(), expected.end() - 1));
    }
}

TEST_F(ScheduleTextsTest, WithoutActiveUnitsEveryEntryIsBlankInBothLists) {
    machine->active_units = 0;
    entry(0, 5);
    entry(1, 5);
    // Two blanks stand for the entries, which have no unit to go to, and the third closes the
    // list.
    EXPECT_EQ(make(false), (std::vector<std::string>{kBlank, kBlank, kBlank}));
    EXPECT_EQ(box_lines(), (std::vector<std::string>{kBlank, kBlank}));
}

TEST_F(ScheduleTextsTest, AnEmptyScheduleLeavesOneBlankLineAndAnEmptyListBox) {
    for (int16_t policy : {RELEASE_MRP_SCHEDULE, RELEASE_DBR_CONSTRAINT, RELEASE_IMMEDIATE}) {
        model.set_release_policy(policy);
        EXPECT_EQ(make(true), std::vector<std::string>{kBlank});
        EXPECT_TRUE(box_lines().empty());
    }
}

TEST_F(ScheduleTextsTest, EachCallStartsAfresh) {
    model.set_release_policy(RELEASE_MRP_SCHEDULE);
    entry(0, 5).mrp_time = 1000;
    make(false);
    // One entry and the closing blank make 2; lines left over from the first call would raise both
    // counts.
    EXPECT_EQ(make(false).size(), 2u);
    EXPECT_EQ(box_lines().size(), 1u);
}

}  // namespace
