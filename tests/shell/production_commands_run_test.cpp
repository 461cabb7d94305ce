// The production department's menus in the running program: every item chosen with its dialogs
// answered by a driver, the product picker reaching Marketing's dialog, and the Policy Decisions
// Change buttons opening Production's policy dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "department/department_view.h"
#include "marketing/dialogs/get_product_name_dlg.h"
#include "dialog_driver.h"
#include "plat/dialog.h"
#include "plat/channel.h"
#include "plat/clock.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "production/dialogs/master_schedule_dlg.h"
#include "production/dialogs/picker_dialogs.h"
#include "production/dialogs/production_order_dlg.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/dialogs/routing_diagram_dlgs.h"
#include "production/production_view.h"
#include "shell/policy_decisions_dlg.h"
#include "shell/session_run.h"
#include "core/calendar.h"
#include "department/clock_calendar.h"

namespace {

class ProductionCommandsRun : public AppSessionFixture {};

TEST_F(ProductionCommandsRun, TheProductionMenusFollowTheView) {
    open_demo();
    command(CMD_PRODUCTION);
    ASSERT_EQ(view().current_department(), view().production());
    const plat::Hmenu bar = plat::get_menu(frame());
    const int counts[3] = {18, 14, 14};
    for (int m = 0; m < 3; ++m) ASSERT_EQ(plat::get_menu_item_count(plat::get_sub_menu(bar, 1 + m)), counts[m]);
    EXPECT_EQ(plat::get_menu_string(plat::get_sub_menu(bar, 1), 318, plat::MF_BYCOMMAND), "&Unassigned common parts ");
}

TEST_F(ProductionCommandsRun, PolicyDecisionsChangeButtonsOpenThePolicyDialogs) {
    open_demo();
    const struct {
        uint32_t button;
        const char* caption;
    } cases[] = {{IDC_POLICY_DISPATCH, "Set Machine Policy"},
                 {IDC_POLICY_MIN_BATCH, "Work Order Planning"},
                 {IDC_POLICY_RED_LEVELS, "Red line level policy"}};
    DialogDriver driver;  // cancels them
    for (const auto& c : cases) {
        driver.captions.clear();
        view().RunPolicyChange(c.button);
        plat::testing::process_pending();
        EXPECT_EQ(driver.captions, std::vector<std::string>{c.caption});
    }
}

class ProductionMenusInTheProgram : public AppSessionFixture {
protected:
    void SetUp() override {
        AppSessionFixture::SetUp();
        // The product picker is Marketing's screen.
        CMarketingView::set_dialogs_shown(true);
        open_demo();
        command(CMD_PRODUCTION);
    }
    // The item chosen from its menu, as the frame routes it.
    void choose(int id) {
        driver.captions.clear();
        plat::testing::clear_shown_message_boxes();
        plat::send_message(frame(), plat::WM_COMMAND, static_cast<plat::WParam>(id), 0);
        plat::testing::process_pending();
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.text);
        return texts;
    }
    ProductionModel& model() { return *view().production()->model(); }
    // The session's own step until the time, a department's Hold settled as Enter would.
    void run_until(SimTime time) {
        SessionRun& run = *view().run();
        while (compare_dates(view().clock()->CurrentTime(), time) == 0) {
            run.Step(0);
            if (run.RunState() == RUN_HOLD) run.RestoreHold();
        }
    }

    PickingDriver driver;
};

// Each item of the three menus in the program on the demo: the dialogs it opens, in order, and
// the boxes it shows. Pickers are answered (machine CU, common part U1, the first work order,
// product D1); a picker that refuses its answer and every other dialog are cancelled.
TEST_F(ProductionMenusInTheProgram, EveryItemRunsWithItsDialogsAnswered) {
    using V = std::vector<std::string>;
    const std::string stub = "Not implemented yet";
    const struct {
        int id;
        V captions;
        V boxes;
        const char* machine = "cu";
    } cases[] = {
        {301, {"Machine Information", "Machine Information - CU"}, {}},
        {302, {"Machines Utilization"}, {}},
        {303, {"Machine Times Graph"}, {}},
        {304, {"Machine Materials"}, {}},
        {305, {"Machine Total Load (in hours)"}, {}},
        {306, {"Jobs Information"}, {}},
        {307, {}, {stub}},
        {308, {"WO Diagram"}, {}},
        {309, {"Routing Diagram", "Routing Diagram"}, {}},
        {310, {"Master Production Schedule"}, {}},
        {311, {}, {"No trans orders"}},
        {312, {"Production Times"}, {}},
        {313, {"Rough Cut Capacity"}, {}},
        {314, {}, {"You must set the Raw Material Release to MRP before watching this graph"}},
        {315, {"WO Lead Time Statistics"}, {}},
        {316, {"All Products Routing"}, {}},
        {317, {}, {stub}},
        {318, {"Unassigned common part materials"}, {}},
        {401, {}, {stub}},
        {402, {}, {stub}},
        {405, {"Order"}, {}},
        {406, {}, {}},
        {407, {}, {}},
        {409, {}, {}},
        {410, {"Buy Machine Unit"}, {}},
        {411, {"Unit Shutdown"}, {stub}},
        {412, {}, {stub}},
        {413, {}, {stub}},
        {414, {"Add Extra Shift"}, {}},
        {501, {"Raw Material Release"}, {}},
        {502, {"Set Machine Policy"}, {}},
        {503, {}, {stub}},
        {504, {"Work Order Planning"}, {}},
        {505, {"Schedule Options", "Schedules Options - CU"}, {}},
        {506, {"Red line level policy"}, {}},
        {507, {"Assemble to order", "Assemble to order Policy - U1"}, {}},
        {508, {}, {stub}},
        {509, {"Planning For Contracts"}, {}},
        {510, {"Common Part Source", "Make or Buy Decision"}, {}},
        {511, {}, {stub}},
        {512, {"Product Priority"}, {}},
        {513, {"DBR Params"}, {}},
        {514, {"Shipping Buffer policy"}, {}},
        {403, {"Set Unit Manually"}, {"There are no waiting jobs for machine: CU"}},
        {404, {"Manual Scheduling"}, {"No waiting WO's for machine: CU"}},
        // No work order yet: the empty picker refuses OK and stays open until cancelled.
        {408, {"Remove Work Order", "Remove Work Order"}, {"Invaild WO number !"}},
        {319, {}, {}},
        {415, {}, {}},
    };
    for (const auto& c : cases) {
        driver.machine = c.machine;
        choose(c.id);
        EXPECT_EQ(driver.captions, c.captions) << c.id;
        EXPECT_EQ(boxes(), c.boxes) << c.id;
    }
}

// Once the first day has released work, the commands that need waiting work open their dialogs
// on the busy machine, and the release list has its transports.
TEST_F(ProductionMenusInTheProgram, AfterTheFirstDayTheMachineCommandsOpenTheirDialogs) {
    run_until(SimTime{127, 3, 2, 8, 0});
    int16_t busy = -1;
    for (int16_t i = 0; i < model().machine_list.count() && busy < 0; ++i)
        if (model().machine_list.Get(i)->waiting.count() > 0) busy = i;
    ASSERT_GE(busy, 0);
    const std::string name = model().machine_list.Get(busy)->name;
    driver.machine = name;
    using V = std::vector<std::string>;
    ASSERT_GT(model().work_order_list.count(), 0);
    const RWork_Order* first = model().work_order_list.Get(0);
    const std::string removed = "Remove Work Order " + first->name;
    const struct {
        int id;
        V captions;
        V boxes;
    } cases[] = {
        {311, {"Raw Material Release List"}, {}},
        {403, {"Set Unit Manually", "Set Unit Manually"}, {}},
        {404, {"Manual Scheduling", "Manual Scheduling - " + name}, {}},
        {408, {"Remove Work Order"}, {removed}},
    };
    for (const auto& c : cases) {
        choose(c.id);
        EXPECT_EQ(driver.captions, c.captions) << c.id;
        EXPECT_EQ(boxes(), c.boxes) << c.id;
    }
    for (int16_t i = 0; i < model().work_order_list.count(); ++i)
        EXPECT_NE(model().work_order_list.Get(i), first);
}

// Routing Diagram asks Marketing's Get Product Name, which offers the products alone; a product
// opens its diagram, a family, "Total" or Cancel open nothing.
TEST_F(ProductionMenusInTheProgram, TheProductPickerIsMarketingsDialog) {
    const int16_t d1 = model().find_product_by_name("D1");
    ASSERT_GE(d1, 0);
    const int on_sale = static_cast<int>(view().marketing()->model()->product_codes().size());
    const struct {
        const char* typed;
        std::vector<std::string> captions;
        int product;
    } cases[] = {
        {"D1", {"Routing Diagram", "Routing Diagram"}, d1},
        {"D", {"Routing Diagram"}, -1},
        {"Total", {"Routing Diagram"}, -1},
        {"", {"Routing Diagram"}, -1},  // cancelled
    };
    for (const auto& c : cases) {
        driver.product = c.typed;
        driver.diagram_product = -1;
        choose(309);
        EXPECT_EQ(driver.captions, c.captions) << c.typed;
        EXPECT_EQ(driver.diagram_product, c.product) << c.typed;
        EXPECT_EQ(driver.product_entries, on_sale) << c.typed;
        EXPECT_EQ(boxes(), std::vector<std::string>{}) << c.typed;
    }
}

// An order placed through the Order dialog in the program is a row of the Master Production
// Schedule opened next, with its quantity still all left.
TEST_F(ProductionMenusInTheProgram, AnOrderPlacedThroughTheDialogShowsInTheSchedule) {
    const int16_t d1 = model().find_product_by_name("D1");
    ASSERT_GE(d1, 0);
    std::vector<std::string> rows;
    driver.answer_other = [&](plat::Hwnd, plat::Wnd& w) {
        const plat::Hwnd d = w.hwnd();
        if (dynamic_cast<CProductionOrderDlg*>(&w)) {
            plat::send_dlg_item_message(d, IDC_ORDER_PRODUCTS, plat::LB_SETCURSEL, static_cast<plat::WParam>(d1));
            plat::set_dlg_item_text(d, IDC_ORDER_QUANTITY, "37");
            plat::send_message(d, plat::WM_COMMAND, IDC_ORDER_BUTTON, 0);
            return false;  // then closed
        }
        if (auto* schedule = dynamic_cast<CMasterProductionScheduleDlg*>(&w)) {
            for (int32_t r = 0; r < schedule->m_list.row_count(); ++r) {
                std::string row;
                schedule->m_list.GetRowText(r, row);
                rows.push_back(row);
            }
        }
        return false;
    };
    choose(405);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Order accepted"});
    choose(310);
    EXPECT_EQ(driver.captions, std::vector<std::string>{"Master Production Schedule"});
    const std::string received = format_date(view().clock()->CurrentTime(), static_cast<int16_t>(view().clock()->DateOrder()));
    const std::string expected = "\tD1\t37\t37\t" + received + "\t********\t0\t****";
    EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << ::testing::PrintToString(rows);
}

// Information, Actions and Policies opened from the menu bar as the trainee opens them, each
// pictured (to the test folder) with its items, all enabled.
TEST_F(ProductionMenusInTheProgram, TheThreePopupsOpenFromTheMenuBar) {
    const plat::Hmenu bar = plat::get_menu(frame());
    const char* names[] = {"information", "actions", "policies"};
    for (int m = 0; m < 3; ++m) {
        bool opened = false;
        const std::string png = ::testing::TempDir() + "production_menu_" + names[m] + ".png";
        plat::testing::when_menu_opens([&] {
            opened = true;
            EXPECT_TRUE(plat::testing::save_open_menu_png(png.c_str())) << png;
            plat::end_menu();
        });
        ASSERT_EQ(plat::open_menu_bar_popup(frame(), 1 + m, 20, 30), plat::PopupOpen::opened);
        ASSERT_TRUE(serve_until([&] { return opened; }, 5000)) << names[m];
        const plat::Hmenu popup = plat::get_sub_menu(bar, 1 + m);
        for (int i = 0; i < plat::get_menu_item_count(popup); ++i)
            EXPECT_TRUE(command_enabled(plat::get_menu_item_id(popup, i))) << names[m] << " " << i;
    }
}

}  // namespace
