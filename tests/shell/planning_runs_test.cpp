// The planning on the demo variants through the session's own step: MRP releases each raw
// material at its planned minute, drum-buffer-rope rebuilds the drum daily and releases by the
// rope, the same seed plans the same minutes, and the two planning charts drawn to pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "controls/chart_dialog.h"
#include "controls/summary_graph_dlg.h"
#include "plat/capture.h"
#include "plat/random.h"
#include "production/planning/machine_load.h"
#include "production/planning/mrp_planning.h"
#include "production/production_charts.h"
#include "production/transport.h"
#include "purchasing/material_need.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

// What a run saw of the raw-material transports: those taken before their minute, those
// taken at or after a planned minute, and a checksum of the release minutes planned.
struct ReleaseWatch {
    int32_t taken_early = 0;
    int32_t taken_as_planned = 0;
    uint32_t checksum = 0;
    int32_t drum_days = 0;
    int32_t constraint_days = 0;
    int32_t days = 0;
};

struct Seen {
    uint16_t quantity = 0;
    int32_t release = 0;
};

// Steps the session minute by minute until the date, watching every raw-material transport.
ReleaseWatch run_watching(WiredSession& s, SimTime until, int16_t drum_machine = -1) {
    ReleaseWatch watch;
    ProductionModel& p = s.company.production;
    std::map<const RTransport_Job*, Seen> before;
    std::vector<int32_t> releases, last_releases;
    while (compare_dates(s.clock.CurrentTime(), until) == 0) {
        before.clear();
        for (int16_t i = 0; i < p.transport().jobs.count(); ++i) {
            const RTransport_Job* t = p.transport().jobs.Get(i);
            if (t->source_kind == SOURCE_RAW_MATERIAL) before[t] = Seen{t->quantity, t->release};
        }
        s.run.Step(0);
        if (s.run.RunState() == RUN_HOLD) s.run.RestoreHold();
        // A transport is taken once its minute has come on the counter the step ran at; one
        // taken whole is delivered and gone within the same minute.
        const int32_t now = p.minute_counter();
        std::map<const RTransport_Job*, Seen> after;
        releases.clear();
        for (int16_t i = 0; i < p.transport().jobs.count(); ++i) {
            const RTransport_Job* t = p.transport().jobs.Get(i);
            if (t->source_kind != SOURCE_RAW_MATERIAL) continue;
            after[t] = Seen{t->quantity, t->release};
            releases.push_back(t->release);
        }
        // The queue's release minutes, hashed whenever they change.
        if (releases != last_releases) {
            for (int32_t release : releases) watch.checksum = watch.checksum * 31u + static_cast<uint32_t>(release);
            last_releases = releases;
        }
        for (const auto& [t, seen] : before) {
            auto still = after.find(t);
            if (still != after.end() && still->second.quantity == seen.quantity) continue;
            // The minute it was taken under: the step's own planning may have set it.
            const int32_t release = still != after.end() ? still->second.release : seen.release;
            if (still == after.end() && release == RELEASE_HELD) continue;  // planned and taken at once
            if (release == RELEASE_HELD || release > now) ++watch.taken_early;
            else if (release >= 0) ++watch.taken_as_planned;
        }
        if (s.clock.IsNewDay()) {
            ++watch.days;
            if (drum_machine >= 0) {
                // The drum holds the constraint's work whenever there is some.
                const RMachine& drum = *p.machine_list.Get(drum_machine);
                bool constraint_work = false;
                for (int16_t i = 0; i < drum.waiting.count(); ++i)
                    constraint_work = constraint_work || drum.waiting.Get(i)->job->on_constraint;
                if (constraint_work) ++watch.constraint_days;
                if (constraint_work && drum.schedule.count() > 0) ++watch.drum_days;
            }
        }
    }
    return watch;
}

// Purchasing's own ordering is not what these runs watch: every material is in plentiful stock.
void stock_every_material(WiredSession& s) {
    PurchasingForProduction& purchasing = s.company.links.purchasing_for_production;
    for (const std::string& code : purchasing.material_codes()) {
        int16_t f = -1, m = -1;
        purchasing.find_material(code, f, m);
        purchasing.move_stock(f, m, 20000, 0);
    }
}

class PlanningRuns : public ShellFixture {};

TEST_F(PlanningRuns, UnderMrpEveryRawMaterialWaitsForItsPlannedMinute) {
    ReleaseWatch first;
    for (int pass = 0; pass < 2; ++pass) {
        plat::srand(4711);
        WiredSession s("TOLL16H.VKB");
        ASSERT_EQ(s.company.production.release_policy(), RELEASE_MRP);
        stock_every_material(s);
        const ReleaseWatch watch = run_watching(s, SimTime{127, 3, 15, 8, 1});  // from Monday 8 March
        EXPECT_EQ(watch.taken_early, 0);
        EXPECT_GT(watch.taken_as_planned, 0);
        if (pass == 0) first = watch;
        else EXPECT_EQ(watch.checksum, first.checksum);  // the same seed plans the same minutes
    }
}

TEST_F(PlanningRuns, UnderDrumBufferRopeTheDrumIsRebuiltDailyAndTheRopeReleases) {
    plat::srand(4711);
    WiredSession s("TOLL24H.VKB");
    ProductionModel& p = s.company.production;
    ASSERT_EQ(p.release_policy(), RELEASE_DBR_CONSTRAINT);
    ASSERT_EQ(p.machine_list.Get(p.constraint_machine)->name, "WE");
    stock_every_material(s);
    const ReleaseWatch watch = run_watching(s, SimTime{127, 3, 20, 8, 1}, p.constraint_machine);  // from 6 March
    EXPECT_EQ(watch.taken_early, 0);
    EXPECT_GT(watch.taken_as_planned, 0);
    // Forecast orders bring constraint work from the second week: every day with some has its
    // drum, and the rope's minutes release the materials.
    EXPECT_GT(watch.constraint_days, 0);
    EXPECT_EQ(watch.drum_days, watch.constraint_days);
    // The routes through WE are marked: its jobs are on the constraint.
    for (int16_t j = 0; j < p.job_list.count(); ++j)
        if (const RJob* job = p.job_list.Get(j)) { EXPECT_EQ(job->on_constraint != 0, job->machine_index == p.constraint_machine); }
}

TEST_F(PlanningRuns, PurchasingGetsTheDatedNeedsThroughItsLink) {
    WiredSession s("TOLL16H.VKB");
    s.run_until(SimTime{127, 3, 10, 8, 1});
    MaterialNeedList needs;
    s.company.links.production_for_purchasing.plan_material_requirements(needs);
    ASSERT_GT(needs.count(), 0);
    for (int16_t i = 1; i < needs.count(); ++i) EXPECT_LE(needs.Get(i - 1)->need_time, needs.Get(i)->need_time);
    for (int16_t i = 0; i < needs.count(); ++i) EXPECT_GE(needs.Get(i)->need_time, s.company.production.minute_counter());
}

std::string picture(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void show_and_save(CChartDialog& chart, const char* name) {
    ASSERT_TRUE(chart.create());
    plat::show_window(chart.hwnd(), plat::SW_SHOW);
    plat::invalidate_rect(chart.hwnd(), nullptr, true);
    plat::update_window(chart.hwnd());
    EXPECT_TRUE(plat::save_window_png(chart.hwnd(), picture(name).c_str()));
    plat::destroy_window(chart.hwnd());
}

TEST_F(PlanningRuns, TheMachineTimesGraphAfterAMonthOfTheDemo) {
    WiredSession s("TOLLMERE.VKB");
    s.run_until(SimTime{127, 4, 1, 8, 1});
    ProductionModel& p = s.company.production;
    struct Capture : ProductionDisplay {
        bool is_active() const override { return false; }
        void redraw_unit_rows(RMachine&) override {}
        void redraw_machine_box(RMachine&) override {}
        void show_machine_times_graph(const std::vector<MachineTimes>& m) override { machines = m; }
        std::vector<MachineTimes> machines;
    } capture;
    ProductionDisplay* view = p.display();
    p.set_display(&capture);
    show_machine_times_graph(p);
    p.set_display(view);
    ASSERT_EQ(capture.machines.size(), 4u);
    // March is the last month: CU worked in it.
    const ProductionDisplay::MachineTimes& cu = capture.machines[0];
    EXPECT_EQ(cu.name, "CU");
    EXPECT_GT(cu.production[11], 0.0f);
    EXPECT_LE(cu.production[11] + cu.idle[11] + cu.breaks[11] + cu.setup[11], 100.5f);
    float months[12] = {};
    p.clock().last_12_months(months);
    EXPECT_EQ(months[11], 3.0f);
    CSummaryGraphDlg chart(0);
    fill_machine_times(chart, capture.machines, months);
    EXPECT_EQ(chart.m_legend_count, 4);
    EXPECT_EQ(std::string(chart.m_legend[0].name), "Process");
    ASSERT_EQ(chart.entry_count(), 4);
    EXPECT_EQ(chart.entry(0).name, "CU");
    EXPECT_EQ(chart.entry(0).line_count, 4);
    show_and_save(chart, "vosk_machine_times_graph.png");
    // The first machine's lines, each as a line and as its points.
    EXPECT_EQ(chart.m_series_count, 8);
}

TEST_F(PlanningRuns, TheMrpLoadProfileOfTheMrpVariant) {
    WiredSession s("TOLL16H.VKB");
    s.run_until(SimTime{127, 3, 11, 8, 1});
    ProductionModel& p = s.company.production;
    struct Capture : ProductionDisplay {
        bool is_active() const override { return false; }
        void redraw_unit_rows(RMachine&) override {}
        void redraw_machine_box(RMachine&) override {}
        void show_mrp_load_profile(const std::string& n, const std::vector<float>& xs,
                                   const std::vector<float>& ys) override {
            name = n;
            x = xs;
            y = ys;
        }
        std::string name;
        std::vector<float> x, y;
    } capture;
    ProductionDisplay* view = p.display();
    p.set_display(&capture);
    show_mrp_load_profile(p, 0);
    p.set_display(view);
    ASSERT_FALSE(capture.x.empty());
    CChartDialog chart(PRODUCTION_CHART_TEMPLATE, 0);
    fill_mrp_load_profile(chart, capture.name, capture.x, capture.y);
    EXPECT_EQ(chart.m_title, "Load Profile - " + capture.name);
    EXPECT_EQ(chart.m_y_title, "Percentage");
    ASSERT_EQ(chart.m_series_count, 1);
    EXPECT_EQ(chart.m_series[0].color, plat::rgb(0, 0, 255));
    EXPECT_EQ(chart.m_series[0].line_width, 2);
    show_and_save(chart, "vosk_mrp_load_profile.png");
}

}  // namespace
