// Every dialog template of every program and library built into this test, and every
// department view at its default size, in the layer's fonts at 96 dpi: no control outside its
// window, no two push buttons, edits, lists or grids over one another, no text or caption cut.
// What must stay as it is stands in the exceptions below, each with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "finance/finance_view.h"
#include "finance/finance_view_layout.h"
#include "finance/profit_graph_dlg.h"
#include "graphlib/ktp32.h"
#include "marketing/dialogs/contract_list_dlg.h"
#include "marketing/dialogs/select_new_contracts_dlg.h"
#include "marketing/marketing_model.h"
#include "marketing/marketing_view.h"
#include "core/window_helpers.h"
#include "production/dialogs/set_unit_manually_dlg.h"
#include "production/machine_box.h"
#include "production/production_view.h"
#include "purchasing/purchasing_model.h"
#include "purchasing/purchasing_view.h"
#include "layout_faults.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/resource.h"
#include "app_session_fixture.h"
#include "dialog_driver.h"
#include "plat/menu.h"
#include "shell/command_ids.h"
#include "shell_fixture.h"

namespace {

struct Exception {
    const char* where;  // "module/dialog id" or a view's name
    const char* fault;  // the fault's line, word for word up to where its figures start
    const char* reason;
};

const Exception kExceptions[] = {
    {"test_shell/193", "EDIT 1204 \"\" lies outside the client area",
     "the Background window keeps a second edit out of sight on purpose: it takes no input and shows nothing"},
    {"Finance with summary graphs", "VoskGraphWnd 1000 \"\" lies outside the client area",
     "the summary graph's border is laid one pixel past the view's edges so that the view's own edge frames it"},
    {"Finance with summary graphs and profit",
     "VoskGraphWnd 1000 \"\" lies outside the client area",
     "the summary graph's border is laid one pixel past the view's edges so that the view's own edge frames it"},
    {"Contract List", "VoskColumnList 100 \"\" column 2 runs past the list's edge",
     "the line of dashes that parts one contract from the next is drawn on to the list's edge on purpose"},
    {"Packages List", "LISTBOX 1190 \"\" column 1 runs past the list's edge",
     "the line that parts one contract from the next is drawn on to the list's edge on purpose"},
    {"Machine Materials", "LISTBOX 1158 \"\" column 1 runs past the list's edge",
     "the line of dashes under the machine's name is drawn on to the list's edge on purpose"},
};

bool excepted(const std::string& where, const std::string& fault) {
    for (const Exception& e : kExceptions)
        if (where == e.where && fault.rfind(e.fault, 0) == 0) return true;
    return false;
}

std::string fault_list(const std::vector<std::string>& found) {
    std::string list;
    for (const std::string& f : found) list += "  " + f + "\n";
    return list;
}

class LayoutFit : public ShellFixture {};

TEST_F(LayoutFit, EveryDialogTemplateShowsEveryControlWhole) {
    std::vector<std::string> found;
    int templates = 0;
    for (const plat::ResourceModule* module : plat::resource_modules()) {
        for (const plat::DialogTemplate& t : module->dialogs) {
            ++templates;
            const std::string where = std::string(module->name) + "/" + std::to_string(t.id);
            // A child dialog's template is placed in a window of the program's.
            const bool child = (t.style & plat::WS_CHILD) != 0;
            const plat::Hwnd host =
                child ? plat::create_window(0, "STATIC", "", plat::WS_POPUP, 0, 0, 1000, 700, 0, 0, nullptr) : 0;
            plat::Dialog dialog(t, host);
            ASSERT_TRUE(dialog.create()) << where;
            for (const std::string& fault : layout::layout_faults(dialog.hwnd(), true))
                if (!excepted(where, fault)) found.push_back(where + " \"" + t.caption + "\": " + fault);
            plat::destroy_window(dialog.hwnd());
            if (host) plat::destroy_window(host);
        }
    }
    EXPECT_GT(templates, 100);
    EXPECT_TRUE(found.empty()) << found.size() << " faults:\n" << fault_list(found);
}

// A label is read as lying on a group box's frame when its text crosses the frame's top line
// beside the caption or one of its sides; above the frame or inside it, it is clear.
TEST_F(LayoutFit, AStaticAcrossAGroupBoxFrameIsFound) {
    const struct {
        const char* name;
        int16_t x, y, cx;
        bool crosses;
    } cases[] = {
        {"above the frame", 20, 8, 60, false},
        {"inside the frame", 30, 50, 40, false},
        {"on the top line beside the caption", 70, 20, 40, true},
        {"over the left side", 12, 50, 40, true},
        {"over the right side", 112, 50, 40, true},
    };
    for (const auto& c : cases) {
        const plat::DialogControl controls[] = {
            {"BUTTON", 10, "hold ID's", 20, 20, 100, 80, plat::WS_VISIBLE | plat::BS_GROUPBOX},
            {"STATIC", 11, "Label", c.x, c.y, c.cx, 8, plat::WS_VISIBLE | plat::SS_LEFT},
        };
        const plat::DialogTemplate t{900, 160, 120, "Frame", plat::WS_POPUP | plat::WS_CAPTION, 8, "MS Sans Serif",
                                     controls};
        plat::Dialog dialog(t, 0);
        ASSERT_TRUE(dialog.create()) << c.name;
        bool crosses = false;
        for (const std::string& fault : layout::layout_faults(dialog.hwnd()))
            crosses = crosses || fault.find("crosses the frame") != std::string::npos;
        EXPECT_EQ(crosses, c.crosses) << c.name;
        plat::destroy_window(dialog.hwnd());
    }
}

// The views as the session shows them, Finance also with its summary graphs and the profit
// window.
class ViewLayoutFit : public AppSessionFixture {};

TEST_F(ViewLayoutFit, EveryDepartmentViewShowsEveryControlWhole) {
    // The screen the trainee met the faults on.
    plat::testing::set_desktop_size(1280, 1024);
    open_demo();
    std::vector<std::string> found;
    const auto check = [&](const std::string& where, plat::Hwnd window) {
        for (const std::string& fault : layout::layout_faults(window))
            if (!excepted(where, fault)) found.push_back(where + ": " + fault);
    };
    const struct {
        int32_t command;
        const char* name;
    } views[] = {{CMD_MARKETING, "Marketing"}, {CMD_PRODUCTION, "Production"}, {CMD_PURCHASING, "Purchasing"},
                 {CMD_FINANCE, "Finance"}};
    for (const auto& v : views) {
        command(static_cast<uint32_t>(v.command));
        plat::testing::process_pending();
        ASSERT_NE(view().current_department(), nullptr);
        // Warning shows whenever something runs late: it must never be covered.
        view().current_department()->ShowWarningButton(true);
        check(v.name, view().current_department()->hwnd());
    }
    CFinanceView& finance = *view().finance();
    plat::send_message(finance.control(FINANCE_SUMMARY_GRAPHS_BOX), plat::BM_CLICK);
    plat::testing::process_pending();
    check("Finance with summary graphs", finance.hwnd());
    plat::send_message(finance.control(FINANCE_SHOW_PROFIT_BOX), plat::BM_CLICK);
    plat::testing::process_pending();
    check("Finance with summary graphs and profit", finance.hwnd());
    check("Profit window", finance.profit_graph_window());
    // The profit window lies over the summary graph, never over the view's buttons.
    const plat::Rect over = layout::rect_in_parent(finance.hwnd(), finance.profit_graph_window());
    for (plat::Hwnd child = plat::get_window(finance.hwnd(), plat::GW_CHILD); child;
         child = plat::get_window(child, plat::GW_HWNDNEXT)) {
        if (layout::kind_of(child) != layout::Kind::push_button || !plat::is_window_visible(child)) continue;
        const plat::Rect at = layout::rect_in_parent(finance.hwnd(), child);
        EXPECT_FALSE(layout::meets(at, over)) << "the profit window covers " << layout::describe(child);
    }
    // Each plot holds its three value labels (13 pixels each) apart.
    auto* profit = dynamic_cast<CProfitGraphDlg*>(plat::Wnd::from_handle(finance.profit_graph_window()));
    ASSERT_NE(profit, nullptr);
    for (int32_t slot = 0; slot < 2; ++slot) {
        plat::Rect plot;
        KtpGetSlotRect(profit->graph(), slot, &plot);
        EXPECT_GE(plot.height(), 40) << "plot " << slot;
    }
    EXPECT_TRUE(found.empty()) << found.size() << " faults:\n" << fault_list(found);
}

// Set Unit Manually draws the machine's box above its lists; on a machine of two units at a
// large screen's scale the box is larger than the template's place for it.
TEST_F(ViewLayoutFit, SetUnitManuallyShowsTheMachineClearOfItsControls) {
    plat::testing::set_desktop_size(1280, 1024);
    open_demo();
    ProductionModel& model = *view().production()->model();
    const int16_t cu = 0;
    ASSERT_EQ(model.machines().Get(cu)->name, "CU");
    ASSERT_GE(model.machines().Get(cu)->active_units, 2);
    CSetUnitManuallyDlg dialog(nullptr, 0, model, cu);
    ASSERT_TRUE(dialog.create());
    plat::Rect place{};
    ASSERT_TRUE(item_rect(dialog.hwnd(), IDC_SET_UNIT_MACHINE_PLACE, place));
    MachineBoxFrame frame = machine_box_frame(*model.machines().Get(cu), false);
    const plat::Rect picture{place.left, place.top, place.left + frame.w + 1, place.top + 25 + frame.units * frame.h};
    const plat::Rect client = plat::client_rect(dialog.hwnd());
    EXPECT_LE(picture.right, client.right);
    EXPECT_LE(picture.bottom, client.bottom);
    for (plat::Hwnd child = plat::get_window(dialog.hwnd(), plat::GW_CHILD); child;
         child = plat::get_window(child, plat::GW_HWNDNEXT)) {
        if (!(plat::get_window_long(child, plat::GWL_STYLE) & plat::WS_VISIBLE)) continue;
        const plat::Rect at = layout::rect_in_parent(dialog.hwnd(), child);
        EXPECT_FALSE(layout::meets(at, picture)) << layout::describe(child) << " lies under the machine's picture";
    }
    const std::vector<std::string> faults = layout::layout_faults(dialog.hwnd());
    EXPECT_TRUE(faults.empty()) << fault_list(faults);
    plat::destroy_window(dialog.hwnd());
}

// The contract lists with every contract of the demo's customers in them, offered and then
// running: each name, date, kind and line clear of the next column.
TEST_F(ViewLayoutFit, ContractListsShowEveryDemoContractWhole) {
    open_demo();
    MarketingModel& model = *view().marketing()->model();
    ASSERT_GT(model.customer_count, 1);
    model.offer_list.clear();
    for (int16_t c = 0; c < model.customer_count; ++c)
        for (int16_t k = 0; k < model.customers[c].contract_count; ++k) model.offer_list.push_back({c, k});
    CSelectNewContractsDlg offers(model, nullptr);
    ASSERT_TRUE(offers.create());
    std::vector<std::string> found = layout::layout_faults(offers.hwnd());
    plat::destroy_window(offers.hwnd());
    for (int16_t c = 0; c < model.customer_count; ++c) {
        for (int16_t k = 0; k < model.customers[c].contract_count; ++k) {
            MrkContract& contract = model.customers[c].contracts[k];
            contract.status = CONTRACT_ACCEPTED;
            contract.offer_date = model.clock().now();
        }
    }
    CContractListDlg running(model, nullptr);
    ASSERT_TRUE(running.create());
    for (const std::string& fault : layout::layout_faults(running.hwnd()))
        if (!excepted("Contract List", fault)) found.push_back(fault);
    plat::destroy_window(running.hwnd());
    EXPECT_TRUE(found.empty()) << fault_list(found);
}

// The package screens with a contract ordered from every package of the demo's suppliers:
// each column of both lists under its header, each day's name clear of the minimum after it.
TEST_F(ViewLayoutFit, PackageScreensShowEachColumnUnderItsHeader) {
    open_demo();
    PurchasingModel& model = *view().purchasing()->model();
    for (size_t s = 0; s < model.suppliers.size(); ++s) {
        for (int16_t p = 0; p < model.suppliers[s].package_count && p < kMaxPackages; ++p) {
            std::vector<int16_t> quantities(static_cast<size_t>(kMaxPackageItems), 0);
            quantities[0] = static_cast<int16_t>(std::max<int16_t>(model.suppliers[s].packages[p].minimum_total, 1));
            model.add_package_contract(static_cast<int16_t>(s), p, quantities);
        }
    }
    ASSERT_GT(model.contracts.size(), 1u);
    std::vector<std::string> found;
    DialogDriver answers;
    const auto look = [&](const char* caption) {
        return [&found, caption](plat::Hwnd d, plat::Wnd&) {
            for (const std::string& fault : layout::layout_faults(d))
                if (!excepted(caption, fault)) found.push_back(std::string(caption) + ": " + fault);
            plat::save_window_png(d, (::testing::TempDir() + "layout_fit_" + caption + ".png").c_str());
            plat::send_message(d, plat::WM_COMMAND, plat::IDCANCEL, 0);
        };
    };
    answers.on("Packages List", look("Packages List"));
    view().purchasing()->OnMenuCommand(303);
    answers.on("Packages", look("Packages"));
    view().purchasing()->OnMenuCommand(402);
    EXPECT_TRUE(answers.all_used());
    EXPECT_TRUE(found.empty()) << fault_list(found);
}

// Every dialog the departments' menus open in the program, on the demo a few days in: pickers
// answered, every dialog looked at once by its caption, then cancelled.
TEST_F(ViewLayoutFit, EveryDialogTheMenusOpenShowsEveryControlWhole) {
    CMarketingView::set_dialogs_shown(true);
    PickingDriver driver;
    std::vector<std::string> found;
    std::set<std::string> seen;
    driver.look = [&](plat::Hwnd window) {
        const std::string caption = plat::get_window_text(window);
        if (!seen.insert(caption).second) return;
        for (const std::string& fault : layout::layout_faults(window))
            if (!excepted(caption, fault)) found.push_back(caption + ": " + fault);
    };
    open_demo();
    for (int day = 0; day < 3; ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    for (int32_t department : {CMD_MARKETING, CMD_PRODUCTION, CMD_PURCHASING, CMD_FINANCE}) {
        command(static_cast<uint32_t>(department));
        const plat::Hmenu bar = plat::get_menu(frame());
        for (int m = 1; m <= 3; ++m) {
            const plat::Hmenu popup = plat::get_sub_menu(bar, m);
            for (int i = 0; i < plat::get_menu_item_count(popup); ++i) {
                const uint32_t id = plat::get_menu_item_id(popup, i);
                if (id == 0 || id == static_cast<uint32_t>(-1)) continue;
                command(id);
                plat::testing::process_pending();
            }
        }
    }
    EXPECT_GT(seen.size(), 50u);
    EXPECT_TRUE(found.empty()) << found.size() << " faults:\n" << fault_list(found);
}

}  // namespace
