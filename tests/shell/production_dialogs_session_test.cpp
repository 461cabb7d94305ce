// Production's dialogs in the running program on the demo company: a unit bought, an extra
// shift worked and paid, a machine scheduled by hand, the drum-buffer-rope screens of the
// 24-hour variant, and every diagram and report opened on the floor as the days run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "core/calendar.h"
#include "department/clock_calendar.h"
#include "department/department_view.h"
#include "dialog_driver.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "production/dialogs/add_extra_shift_dlg.h"
#include "production/dialogs/buy_machine_unit_dlg.h"
#include "production/dialogs/dbr_params_dlg.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/manual_scheduling_dlg.h"
#include "production/dialogs/picker_dialogs.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/dialogs/raw_material_release_list_dlg.h"
#include "production/dialogs/realistic_schedule_dlg.h"
#include "production/dialogs/schedule_end_dlg.h"
#include "production/dialogs/shipping_buffer_policy_dlg.h"
#include "production/floor/dispatch_rules.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_unit.h"
#include "production/floor/r_work_order.h"
#include "production/production_view.h"
#include "shell/run_state.h"
#include "shell/session_run.h"
#include "../support/recording_decision_log.h"

namespace {

void press(plat::Hwnd dialog, uint32_t id) { plat::send_message(dialog, plat::WM_COMMAND, id, 0); }

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A picture of a window as it is drawn now, under the test's temporary folder.
std::string picture(plat::Hwnd window, const std::string& name) {
    plat::update_window(window);
    const std::string path = ::testing::TempDir() + "production_session_" + name + ".png";
    EXPECT_TRUE(plat::save_window_png(window, path.c_str())) << name;
    return path;
}

SimTime day(int16_t d, int16_t month, int16_t hour = 8) { return SimTime{127, month, d, hour, 0}; }

class ProductionDialogsSession : public AppSessionFixture {
protected:
    void open_scenario(const char* scenario) {
        start_app();
        if (std::string(scenario) == kDemo) {
            open_from_about(kDemo);
        } else {
            open_from_about(place_own_scenario(file_bytes(std::filesystem::path(VOSK_DATA) / scenario)));
        }
        command(CMD_PRODUCTION);
        ASSERT_EQ(view().current_department(), view().production());
    }

    ProductionModel& production() { return *view().production()->model(); }
    FinanceModel& finance() { return *view().finance()->model(); }
    MarketingModel& marketing() { return *view().marketing()->model(); }
    ClockCalendar& clock() { return *view().clock(); }
    RMachine& machine(const char* name) {
        for (int16_t m = 0; m < production().machine_list.count(); ++m)
            if (production().machine_list.Get(m)->name == name) return *production().machine_list.Get(m);
        ADD_FAILURE() << name;
        return *production().machine_list.Get(0);
    }

    // Steps minute by minute until the clock reaches `time`; a Hold is settled with the boxes'
    // default answers, as a trainee pressing Enter would. `each` sees every minute.
    void run_until(SimTime time, const std::function<void()>& each = {}) {
        SessionRun& run = *view().run();
        while (compare_dates(clock().CurrentTime(), time) == 0) {
            run.Step(0);
            if (run.RunState() == RUN_HOLD) run.RestoreHold();
            if (each) each();
        }
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> out;
        for (const auto& box : plat::testing::shown_message_boxes()) out.push_back(box.text);
        return out;
    }
};

// With every offer accepted and the new product D3 introduced on 3 May, the floor keeps
// planning and making, and the contracts the customers hold are still delivered on time at the
// end of May.
TEST_F(ProductionDialogsSession, TheNewProductJoinsTheFloorAndTheContractsKeepTheirDates) {
    open_scenario(kDemo);
    run_until(day(31, 5, 9));
    MarketingModel& m = marketing();
    // D3 was put before the trainee, accepted and placed after D2.
    ASSERT_EQ(m.families[0].product_count, 3);
    EXPECT_EQ(m.new_products[0].decided, 1);
    EXPECT_GE(production().find_product_by_name("D3"), 0);
    EXPECT_GT(production().work_order_list.count(), 0);
    // Brindle's weekly contract and Wenlow's monthly one still run, nothing of theirs late.
    EXPECT_EQ(m.customers[0].contracts[0].status, CONTRACT_ACCEPTED);
    EXPECT_EQ(m.customers[2].contracts[0].status, CONTRACT_ACCEPTED);
    for (const MrkLoadedDelivery& d : m.loaded_deliveries) EXPECT_EQ(d.days_late, 0) << d.customer << "." << d.contract;
    for (const std::string& text : box_texts()) EXPECT_EQ(text.find("Cancled"), std::string::npos) << text;
    // The floor worked in May: the welding unit's month is mostly production.
    EXPECT_GT(machine("WE").production_minutes, 5000u);
}

// Buy Machine Unit on the demo: WE is chosen, Finance books the purchase two months ahead, the
// unit waits on order and comes into service at the start of May, where it takes work.
TEST_F(ProductionDialogsSession, ABoughtWeldingUnitIsBookedAndWorksFromMay) {
    open_scenario(kDemo);
    RecordingDecisionLog log;
    const int32_t cash = finance().cash;
    DialogDriver answers;
    std::vector<std::string> rows;
    answers.on("Buy Machine Unit", [&](plat::Hwnd d, plat::Wnd&) {
        for (int32_t i = 0; i < list_count(d, IDC_BUY_UNIT_LIST); ++i) rows.push_back(list_line(d, IDC_BUY_UNIT_LIST, i));
        picture(d, "buy_machine_unit");
        list_select(d, IDC_BUY_UNIT_LIST, 0);
        press(d, plat::IDOK);
    });
    command(410);
    EXPECT_TRUE(answers.all_used());
    EXPECT_EQ(rows, (std::vector<std::string>{"\tWE\t1 units\t240000\t2 months", "\tAS\t1 units\t120000\t1 months"}));
    RMachine& we = machine("WE");
    ASSERT_EQ(we.units.count(), 2);
    EXPECT_EQ(we.units.Get(1)->state, UNIT_ON_ORDER);
    EXPECT_EQ(we.active_units, 1);
    EXPECT_EQ(finance().cash, cash - 240000);
    ASSERT_EQ(finance().machine_purchase_count, 1);
    EXPECT_EQ(finance().machine_purchases[0].in_service.month, 5);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].key, "BuyMachineUnit");
    EXPECT_EQ(log.records[0].object, "WE");
    EXPECT_FALSE(plat::testing::shown_message_boxes().empty());  // the purchase's confirmation

    // A second visit offers AS only: the unit on order counts as one of WE's.
    rows.clear();
    answers.on("Buy Machine Unit", [&](plat::Hwnd d, plat::Wnd&) {
        for (int32_t i = 0; i < list_count(d, IDC_BUY_UNIT_LIST); ++i) rows.push_back(list_line(d, IDC_BUY_UNIT_LIST, i));
        press(d, plat::IDCANCEL);
    });
    command(410);
    EXPECT_EQ(rows, std::vector<std::string>{"\tAS\t1 units\t120000\t1 months"});

    run_until(day(30, 4, 15));
    EXPECT_EQ(we.units.Get(1)->state, UNIT_ON_ORDER);
    bool second_unit_worked = false;
    run_until(day(7, 5), [&] {
        if (we.units.count() > 1 && we.units.Get(1)->state == UNIT_PRODUCTION) second_unit_worked = true;
    });
    EXPECT_EQ(we.active_units, 2);
    EXPECT_NE(we.units.Get(1)->state, UNIT_ON_ORDER);
    EXPECT_TRUE(second_unit_worked);
    EXPECT_EQ(finance().machine_purchase_count, 0);  // commissioned
}

// Add Extra Shift for the week of 22 March: the dialog shows a day's cost, the command logs
// the dates, the floor works sixteen hours a day through the week and the month's close pays
// the extra days at time and a half.
TEST_F(ProductionDialogsSession, AnExtraShiftWeekWorksLongerDaysAndIsPaidAtTheClose) {
    open_scenario(kDemo);
    run_until(day(15, 3));
    RecordingDecisionLog log;
    DialogDriver answers;
    std::string cost, today;
    answers.on("Add Extra Shift", [&](plat::Hwnd d, plat::Wnd&) {
        cost = plat::get_dlg_item_text(d, IDC_EXTRA_SHIFT_COST);
        today = plat::get_dlg_item_text(d, IDC_EXTRA_SHIFT_FROM);
        picture(d, "add_extra_shift");
        plat::set_dlg_item_text(d, IDC_EXTRA_SHIFT_FROM, "22/03/27");
        plat::set_dlg_item_text(d, IDC_EXTRA_SHIFT_TO, "26/03/27");
        press(d, plat::IDOK);
    });
    command(414);
    EXPECT_TRUE(answers.all_used());
    EXPECT_EQ(cost, "$20455");
    EXPECT_EQ(today, "15/03/27");  // the demo writes dates day first
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].key, "AddExtraShift");
    EXPECT_EQ(log.records[0].new_value, "22/03/27,26/03/27");

    // A normal day's minutes on the one welding unit, then an extra-shift day's.
    auto counted = [&] {
        const RMachine& we = machine("WE");
        return we.production_minutes + we.setup_minutes_counted + we.break_minutes_counted + we.idle_minutes;
    };
    run_until(day(17, 3));
    uint32_t before = counted();
    run_until(day(18, 3));
    const uint32_t normal_day = counted() - before;
    int16_t latest_hour = 0;
    run_until(day(24, 3));
    before = counted();
    run_until(day(25, 3), [&] { latest_hour = std::max(latest_hour, clock().CurrentTime().hour); });
    const uint32_t extra_day = counted() - before;
    EXPECT_EQ(extra_day, 2 * normal_day);
    EXPECT_GE(latest_hour, 23);
    run_until(day(30, 3));
    EXPECT_EQ(clock().ShiftMode(), SHIFT_8_HOURS);
    EXPECT_EQ(production().extra_shift_days, 5);
    // The close on 31 March pays March's expenses with the five days at time and a half, each
    // day a 22nd of the month's figure.
    const int32_t expenses = finance().production_expenses_year;
    const int32_t labour = finance().direct_labor_year;
    run_until(day(1, 4, 9));
    EXPECT_EQ(finance().production_expenses_year - expenses, 90000 + static_cast<int32_t>(90000 * 1.5 * 5 / 22));
    EXPECT_EQ(finance().direct_labor_year - labour, 210000 + static_cast<int32_t>(210000 * 1.5 * 5 / 22));
    EXPECT_EQ(production().extra_shift_days, 0);
}

// Manual Scheduling on AS in the second week: the machine picked by name, its schedule built
// from the waiting work orders last first, OK puts AS on its schedule. A week runs on it; when
// the schedule is used up, Schedule End sends the trainee to the machine policy, where AS goes
// back to earliest due date.
TEST_F(ProductionDialogsSession, AssemblyScheduledByHandRunsAWeekOnItsSchedule) {
    open_scenario(kDemo);
    run_until(day(8, 3, 10));
    RecordingDecisionLog log;
    RMachine& as = machine("AS");
    const int16_t waiting = as.waiting.count();
    ASSERT_GT(waiting, 1);
    DialogDriver answers;
    answers.on("Manual Scheduling", [](plat::Hwnd d, plat::Wnd&) {
        plat::set_dlg_item_text(d, IDC_PICKER_NAME, "AS");
        press(d, plat::IDOK);
    });
    std::vector<RWaiting_WO_Data*> built;
    answers.on("Manual Scheduling - AS", [&](plat::Hwnd d, plat::Wnd& w) {
        auto& dialog = dynamic_cast<CManualSchedulingDlg&>(w);
        list_select(d, IDC_MS_SCHEDULE, 0);
        dialog.OnRemoveAll();
        for (int32_t row = dialog.m_waiting.row_count() - 1; row >= 0; --row) {
            dialog.m_waiting.SetCurSel(row);
            list_select(d, IDC_MS_SCHEDULE, list_count(d, IDC_MS_SCHEDULE) - 1);
            dialog.OnAdd();
        }
        for (int16_t i = 0; i < as.schedule.count(); ++i) built.push_back(as.schedule.Get(i));
        picture(d, "manual_scheduling");
        press(d, plat::IDOK);
    });
    command(404);
    EXPECT_TRUE(answers.all_used());
    EXPECT_EQ(answers.captions, (std::vector<std::string>{"Manual Scheduling", "Manual Scheduling - AS"}));
    EXPECT_EQ(as.dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(built.size(), static_cast<size_t>(waiting));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].key, "ManualScheduling");

    answers.on("Schedule End", [](plat::Hwnd d, plat::Wnd&) {
        plat::check_radio_button(d, IDC_SCHEDULE_END_POLICY, IDC_SCHEDULE_END_PAUSE, IDC_SCHEDULE_END_POLICY);
        press(d, plat::IDOK);
    });
    answers.on("Set Machine Policy", [&](plat::Hwnd, plat::Wnd& w) {
        auto& dialog = dynamic_cast<CSetMachinePolicyDlg&>(w);
        dialog.m_grid.SetComboSel(as.index, 0, DISPATCH_EDD);
        dialog.on_ok();
    });
    const uint32_t produced = as.production_minutes;
    bool followed_schedule = false;
    run_until(day(15, 3), [&] {
        if (as.dispatch_rule == DISPATCH_SCHEDULE && as.schedule.count() < static_cast<int16_t>(built.size()) &&
            as.units_in_process() > 0)
            followed_schedule = true;
    });
    EXPECT_TRUE(followed_schedule);
    EXPECT_GT(as.production_minutes, produced);
    EXPECT_TRUE(answers.all_used());
    EXPECT_EQ(std::count_if(answers.captions.begin(), answers.captions.end(),
                            [](const std::string& c) { return c == "Schedule End - AS"; }),
              1);
    EXPECT_EQ(as.dispatch_rule, DISPATCH_EDD);
    EXPECT_EQ(as.schedule.count(), 0);
}

// The production view's picture before a screen opens and after it closes.
class ViewPictures {
public:
    explicit ViewPictures(plat::Hwnd view) : m_view(view) { m_before = file_bytes(picture(view, "view_before")); }
    void expect_unchanged(const std::string& after_what) {
        EXPECT_EQ(file_bytes(picture(m_view, "view_after")), m_before) << after_what;
    }

private:
    plat::Hwnd m_view;
    std::string m_before;
};

// Every diagram and report of Production opened from its menus on the running floor in March,
// each pictured; the view draws exactly as before after each.
TEST_F(ProductionDialogsSession, EveryDiagramAndReportOpensOnTheRunningFloor) {
    open_scenario(kDemo);
    run_until(day(10, 3, 11));
    CProductionView& pv = *view().production();
    ViewPictures pictures(pv.hwnd());
    const struct {
        uint32_t command;
        const char* caption;
        const char* picker;  // the machine a picker is answered with, or null
    } cases[] = {
        {304, "Machine Materials", nullptr},
        {306, "Jobs Information", nullptr},
        {308, "WO Diagram", nullptr},
        {311, "Raw Material Release List", nullptr},
        {312, "Production Times", nullptr},
        {313, "Rough Cut Capacity", nullptr},
        {315, "WO Lead Time Statistics", nullptr},
        {316, "All Products Routing", nullptr},
        {318, "Unassigned common part materials", nullptr},
        {403, "Set Unit Manually", "AS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        plat::testing::clear_shown_message_boxes();
        DialogDriver answers;
        if (c.picker) {
            answers.on(c.caption, [&](plat::Hwnd d, plat::Wnd&) {
                plat::set_dlg_item_text(d, IDC_PICKER_NAME, c.picker);
                press(d, plat::IDOK);
            });
        }
        answers.on(c.caption, [&](plat::Hwnd d, plat::Wnd&) {
            picture(d, std::to_string(c.command));
            press(d, plat::IDCANCEL);
        });
        command(c.command);
        EXPECT_TRUE(answers.all_used());
        ASSERT_FALSE(answers.captions.empty());
        EXPECT_EQ(answers.captions.back().rfind(c.caption, 0), 0u) << answers.captions.back();
        EXPECT_TRUE(box_texts().empty()) << box_texts().front();
        pictures.expect_unchanged(c.caption);
    }
    // The routing diagram of a product and the waiting work of a machine, as the product picker
    // and a click on the machine's box open them.
    for (int16_t product = 0; product < production().product_list.count(); ++product) {
        DialogDriver answers;
        answers.on("Routing Diagram", [&](plat::Hwnd d, plat::Wnd&) {
            picture(d, "routing_" + production().product_list.Get(product)->name);
            press(d, plat::IDCANCEL);
        });
        pv.dialog_runs().run_routing_diagram(pv, product);
        EXPECT_TRUE(answers.all_used()) << product;
        pictures.expect_unchanged("Routing Diagram");
    }
    for (int16_t m = 0; m < production().machine_list.count(); ++m) {
        DialogDriver answers;
        answers.on("Waiting WO's", [&](plat::Hwnd d, plat::Wnd&) {
            picture(d, "waiting_" + production().machine_list.Get(m)->name);
            press(d, plat::IDCANCEL);
        });
        pv.dialog_runs().run_waiting_wos(pv, m);
        EXPECT_TRUE(answers.all_used()) << m;
    }
    // A click on AS's box opens its waiting work orders.
    {
        DialogDriver answers;
        answers.on("Waiting WO's - AS", [](plat::Hwnd d, plat::Wnd&) { press(d, plat::IDCANCEL); });
        plat::testing::click(pv.hwnd(), plat::Point{600, 410});
        plat::testing::process_pending();
        EXPECT_TRUE(answers.all_used());
        EXPECT_EQ(answers.captions, std::vector<std::string>{"Waiting WO's - AS"});
    }
    // The red-warnings list opens the work-order diagram of a work order on the floor.
    ASSERT_GT(production().work_order_list.count(), 0);
    DialogDriver answers;
    answers.on("WO Diagram", [&](plat::Hwnd d, plat::Wnd&) {
        picture(d, "wo_diagram_from_warnings");
        press(d, plat::IDCANCEL);
    });
    view().open_work_order_diagram(0);
    EXPECT_TRUE(answers.all_used());
    pictures.expect_unchanged("WO Diagram from the warnings");
}

// The 24-hour variant runs drum-buffer-rope on WE: DBR Params (then Schedule Options for the
// constraint's first use), the shipping buffers, the raw-material release list and, from the
// red-warnings list, Realistic Schedule.
TEST_F(ProductionDialogsSession, TheDrumBufferRopeScreensOfTheTwentyFourHourDemo) {
    open_scenario("TOLL24H.VKB");
    EXPECT_EQ(clock().ShiftMode(), SHIFT_24_HOURS);
    run_until(day(10, 3, 12));
    // Marketing's forecast screen of this variant is still a stand-in that says so in a box.
    plat::testing::clear_shown_message_boxes();
    RecordingDecisionLog log;
    ProductionModel& p = production();
    ASSERT_EQ(p.release_policy(), RELEASE_DBR_CONSTRAINT);
    ASSERT_EQ(p.machine_list.Get(p.constraint_machine)->name, "WE");

    DialogDriver answers;
    std::string constraint;
    answers.on("DBR Params", [&](plat::Hwnd d, plat::Wnd&) {
        constraint = plat::get_dlg_item_text(d, IDC_DBR_MACHINE);
        picture(d, "dbr_params");
        press(d, plat::IDOK);
    });
    command(513);
    EXPECT_TRUE(answers.all_used());
    EXPECT_EQ(constraint, "WE");
    EXPECT_EQ(p.release_policy(), RELEASE_DBR_CONSTRAINT);
    EXPECT_EQ(std::count(answers.captions.begin(), answers.captions.end(), "DBR Params"), 1);
    EXPECT_EQ(answers.captions.size(), 2u);  // and Schedule Options for WE's first use
    EXPECT_TRUE(log.records.empty());

    // D1's shipping buffer raised by one hour: one record, and the constraint plan rebuilt.
    const int16_t d1 = p.find_product_by_name("D1");
    const int16_t buffer = p.product_list.Get(d1)->shipping_buffer;
    answers.on("Shipping Buffer policy", [&](plat::Hwnd d, plat::Wnd& w) {
        auto& dialog = dynamic_cast<CShippingBufferPolicyDlg&>(w);
        dialog.m_grid.SetCellText(d1, 0, std::to_string(buffer + 1));
        picture(d, "shipping_buffers");
        dialog.on_ok();
    });
    command(514);
    EXPECT_TRUE(answers.all_used());
    EXPECT_EQ(p.product_list.Get(d1)->shipping_buffer, buffer + 1);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].key, "PrdShippingBuffer");
    EXPECT_EQ(log.records[0].object, "D1");

    std::vector<std::string> lines;
    answers.on("Raw Material Release List", [&](plat::Hwnd d, plat::Wnd&) {
        for (int32_t i = 0; i < list_count(d, IDC_RELEASE_LIST); ++i) lines.push_back(list_line(d, IDC_RELEASE_LIST, i));
        picture(d, "raw_material_release_list");
        press(d, plat::IDCANCEL);
    });
    command(311);
    EXPECT_TRUE(answers.all_used());
    EXPECT_FALSE(lines.empty());

    int32_t realistic_lines = -1;
    answers.on("Realistic Schedule", [&](plat::Hwnd d, plat::Wnd&) {
        realistic_lines = list_count(d, IDC_REALISTIC_LIST);
        picture(d, "realistic_schedule");
        press(d, IDC_REALISTIC_CLOSE);
    });
    view().open_realistic_schedule();
    EXPECT_TRUE(answers.all_used());
    EXPECT_GE(realistic_lines, 0);
    for (const auto& b : plat::testing::shown_message_boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
