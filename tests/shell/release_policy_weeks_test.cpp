// The demo's raw-material release changed through the dialog in the running program, from
// Immediate to MRP and then to drum-buffer-rope on the welding machine, a week run after each.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "core/calendar.h"
#include "department/clock_calendar.h"
#include "department/department_view.h"
#include "dialog_driver.h"
#include "plat/controls.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "production/dialogs/raw_material_release_dlg.h"
#include "production/floor/dispatch_rules.h"
#include "production/production_view.h"
#include "production/transport.h"
#include "recording_decision_log.h"
#include "shell/session_run.h"

namespace {

using Record = RecordingDecisionLog::Record;

// A radio of the group chosen as a click would choose it, without serving the queue (which
// would run the driver's own timer again inside its answer).
void choose_radio(plat::Hwnd dialog, uint32_t id, std::initializer_list<uint32_t> group) {
    for (uint32_t other : group) plat::check_dlg_button(dialog, other, other == id ? 1 : 0);
    plat::send_message(dialog, plat::WM_COMMAND, plat::make_wparam(static_cast<int>(id), plat::BN_CLICKED),
                       static_cast<plat::LParam>(plat::get_dlg_item(dialog, id)));
}
const std::initializer_list<uint32_t> kReleaseRadios = {IDC_RELEASE_IMMEDIATE, IDC_RELEASE_MRP, IDC_RELEASE_MANUAL,
                                                        IDC_RELEASE_DBR, IDC_RELEASE_DBR_NO_CONSTRAINT};
void press_ok(plat::Hwnd dialog) { plat::send_message(dialog, plat::WM_COMMAND, plat::IDOK, 0); }

class ReleasePolicyWeeks : public AppSessionFixture {
protected:
    void SetUp() override {
        AppSessionFixture::SetUp();
        open_demo();
        command(CMD_PRODUCTION);
        // After the session's start, which points the log at the session's run log.
        decisions = std::make_unique<RecordingDecisionLog>();
        driver.answer_other = [this](plat::Hwnd, plat::Wnd& w) {
            if (dynamic_cast<CRawMaterialReleaseDlg*>(&w) && release_answer) {
                release_answer(w.hwnd());
                return true;
            }
            if (dynamic_cast<CSchedulesOptionsDlg*>(&w)) {
                options.push_back(plat::get_window_text(w.hwnd()));
                choose_radio(w.hwnd(), IDC_SCHEDULE_CRITICAL, {IDC_SCHEDULE_CRITICAL, IDC_SCHEDULE_AS_POSSIBLE});
                press_ok(w.hwnd());
                return true;
            }
            return false;
        };
    }
    void TearDown() override {
        decisions.reset();
        AppSessionFixture::TearDown();
    }
    ProductionModel& model() { return *view().production()->model(); }
    RMachine& machine(const char* name) {
        for (int16_t i = 0; i < model().machine_list.count(); ++i)
            if (model().machine_list.Get(i)->name == name) return *model().machine_list.Get(i);
        throw std::runtime_error(name);
    }
    std::vector<int16_t> rules() {
        std::vector<int16_t> r;
        for (int16_t i = 0; i < model().machine_list.count(); ++i) r.push_back(model().machine_list.Get(i)->dispatch_rule);
        return r;
    }
    std::vector<uint32_t> production_minutes() {
        std::vector<uint32_t> r;
        for (int16_t i = 0; i < model().machine_list.count(); ++i) r.push_back(model().machine_list.Get(i)->production_minutes);
        return r;
    }
    // Every product's and every job input's MRP lead equal to the default.
    void expect_leads(int16_t minutes) {
        EXPECT_EQ(model().default_mrp_lead_time, minutes);
        for (int16_t p = 0; p < model().product_list.count(); ++p) EXPECT_EQ(model().product_list.Get(p)->mrp_lead, minutes);
        for (int16_t j = 0; j < model().job_list.count(); ++j) {
            const RJob* job = model().job_list.Get(j);
            if (!job) continue;
            for (int16_t i = 0; i < job->inputs.count(); ++i) {
                const RInp* in = job->inputs.Get(i);
                if (in->kind == ITEM_JOB_OUTPUT || in->kind == ITEM_PRODUCT) { EXPECT_EQ(in->mrp_lead, minutes) << job->name << " " << i << " kind " << in->kind; }
            }
        }
    }
    // The session's own step for a week of working days, a department's Hold settled as Enter
    // would; each machine must have worked meanwhile.
    void run_week(SimTime until) {
        const std::vector<uint32_t> before = production_minutes();
        SessionRun& run = *view().run();
        while (compare_dates(view().clock()->CurrentTime(), until) == 0) {
            run.Step(0);
            if (run.RunState() == RUN_HOLD) run.RestoreHold();
        }
        const std::vector<uint32_t> after = production_minutes();
        for (size_t i = 0; i < after.size(); ++i) EXPECT_GT(after[i], before[i]) << i;
    }
    void choose(int id) { plat::send_message(frame(), plat::WM_COMMAND, static_cast<plat::WParam>(id), 0); }
    std::vector<Record> release_records() const {
        std::vector<Record> r;
        for (const Record& record : decisions->records)
            if (record.key == "RawM Release") r.push_back(record);
        return r;
    }

    DialogDriver driver;
    std::unique_ptr<RecordingDecisionLog> decisions;
    std::function<void(plat::Hwnd)> release_answer;
    std::vector<std::string> options;
};

// The demo starts under Immediate release with welding (WE) named the constraint machine in its
// files; its machines run FIFO (CU), EDD (WE, AS) and the third rule (PA).
TEST_F(ReleasePolicyWeeks, ImmediateThenMrpThenDrumBufferRopeOnWelding) {
    ASSERT_EQ(model().release_policy(), RELEASE_IMMEDIATE);
    const std::vector<int16_t> demo_rules = rules();
    ASSERT_EQ(demo_rules, (std::vector<int16_t>{DISPATCH_FIFO, DISPATCH_EDD, demo_rules[2], DISPATCH_EDD}));
    RMachine& we = machine("WE");
    ASSERT_EQ(model().constraint_machine, we.index);
    ASSERT_EQ(model().default_mrp_lead_time, 960);

    // To MRP with a lead of 3 days: every machine schedules as possible, the leads are 3 x 480
    // minutes, the former constraint machine runs EDD (as it did), and one record is logged.
    release_answer = [](plat::Hwnd d) {
        choose_radio(d, IDC_RELEASE_MRP, kReleaseRadios);
        plat::set_dlg_item_text(d, IDC_LEAD_TIME, "3");
        press_ok(d);
    };
    choose(501);
    EXPECT_EQ(driver.captions, std::vector<std::string>{"Raw Material Release"});
    EXPECT_EQ(model().release_policy(), RELEASE_MRP);
    for (int16_t i = 0; i < model().machine_list.count(); ++i)
        EXPECT_EQ(model().machine_list.Get(i)->schedule_option, SCHEDULE_AS_POSSIBLE) << i;
    EXPECT_EQ(rules(), demo_rules);
    expect_leads(1440);
    const std::vector<Record> to_mrp{{2, "RawM Release", "-----", "Immediate release", "MRP"}};
    EXPECT_EQ(release_records(), to_mrp);

    // A week under MRP: the rules and leads hold, raw materials wait for their planned minute.
    run_week(SimTime{127, 3, 8, 8, 0});
    EXPECT_EQ(model().release_policy(), RELEASE_MRP);
    EXPECT_EQ(rules(), demo_rules);
    expect_leads(1440);
    for (int16_t i = 0; i < model().transport().jobs.count(); ++i) {
        const RTransport_Job* t = model().transport().jobs.Get(i);
        if (t->source_kind == SOURCE_RAW_MATERIAL) { EXPECT_GE(t->release, 0) << i; }
    }
    EXPECT_EQ(release_records(), to_mrp);

    // To drum-buffer-rope on WE: its first use opens Schedules Options once (answered Critical),
    // it runs the schedule's rule with a drum, the others keep theirs, and one record follows.
    driver.captions.clear();
    const int16_t we_position = we.index;
    release_answer = [we_position](plat::Hwnd d) {
        choose_radio(d, IDC_RELEASE_DBR, kReleaseRadios);
        plat::send_dlg_item_message(d, IDC_CONSTRAINT_MACHINE, plat::CB_SETCURSEL, static_cast<plat::WParam>(we_position));
        press_ok(d);
    };
    choose(501);
    EXPECT_EQ(driver.captions, (std::vector<std::string>{"Raw Material Release", "Schedules Options - WE"}));
    EXPECT_EQ(options, std::vector<std::string>{"Schedules Options - WE"});
    EXPECT_EQ(model().release_policy(), RELEASE_DBR_CONSTRAINT);
    EXPECT_EQ(model().constraint_machine, we.index);
    EXPECT_EQ(we.first_use, 0);
    EXPECT_EQ(we.schedule_option, SCHEDULE_CRITICAL);
    std::vector<int16_t> dbr_rules = demo_rules;
    dbr_rules[we.index] = DISPATCH_SCHEDULE;
    EXPECT_EQ(rules(), dbr_rules);
    EXPECT_GT(we.schedule.count(), 0);
    std::vector<Record> to_dbr = to_mrp;
    to_dbr.push_back({2, "RawM Release", "-----", "MRP", "DBR Contrain"});
    EXPECT_EQ(release_records(), to_dbr);

    // A week under drum-buffer-rope: the drum is rebuilt and kept, nothing more is logged.
    run_week(SimTime{127, 3, 15, 8, 0});
    EXPECT_EQ(model().release_policy(), RELEASE_DBR_CONSTRAINT);
    EXPECT_EQ(rules(), dbr_rules);
    EXPECT_GT(we.schedule.count(), 0);
    EXPECT_EQ(options.size(), 1u);
    EXPECT_EQ(release_records(), to_dbr);
    for (const auto& box : plat::testing::shown_message_boxes()) EXPECT_EQ(box.caption, "Select New Contracts") << box.text;
}

}  // namespace
