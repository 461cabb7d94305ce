// Texts the program writes into its windows on the demo company, shown whole in the layer's
// fonts at 96 dpi: the profit so far in its pane, the columns of Buy Machine Unit under their
// headers, and the names and figures of the report grids in their columns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "controls/gfx_context.h"
#include "controls/grid_dialog.h"
#include "controls/pane_panel.h"
#include "core/calendar.h"
#include "department/clock_calendar.h"
#include "dialog_driver.h"
#include "finance/dialogs/contract_analysis_dlgs.h"
#include "finance/finance_view.h"
#include "grid_cells_fit.h"
#include "layout_faults.h"
#include "marketing/dialogs/sales_reports.h"
#include "marketing/marketing_view.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "production/dialogs/buy_machine_unit_dlg.h"
#include "production/dialogs/dialog_lists.h"
#include "purchasing/purchasing_view.h"
#include "shell/run_state.h"
#include "shell/status_pane_set.h"
#include "shell/status_pane_texts.h"

namespace {

int32_t text_width(plat::Hfont font, const std::string& text) {
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hgdiobj previous = plat::select_object(dc, font);
    plat::Size size{};
    plat::get_text_extent_point(dc, text.c_str(), static_cast<int32_t>(text.size()), size);
    plat::select_object(dc, previous);
    plat::release_dc(0, dc);
    return size.cx;
}

// Where each tab-separated field of the list's first row starts to show, in the list's client
// coordinates: the first inked pixel column at or after the end of the field before it, as the
// list paints the row now. Fields left empty have no start.
std::vector<int32_t> field_ink_starts(plat::Hwnd list, const std::string& row) {
    std::vector<std::string> fields(1);
    for (const char c : row) {
        if (c == '\t') fields.emplace_back();
        else fields.back() += c;
    }
    plat::invalidate_rect(list, nullptr, true);
    plat::update_window(list);
    const auto font = static_cast<plat::Hfont>(plat::send_message(list, plat::WM_GETFONT));
    const auto row_height = static_cast<int32_t>(plat::send_message(list, plat::LB_GETITEMHEIGHT, 0));
    const plat::Rect client = plat::client_rect(list);
    const plat::Hdc dc = plat::get_dc(list);
    const plat::Colorref paper = plat::get_pixel(dc, client.right - 2, row_height / 2);
    // The focus mark may run along the row's edges: only its inside is looked at.
    const auto inked = [&](int32_t x) {
        for (int32_t y = 1; y < row_height - 1; ++y)
            if (plat::get_pixel(dc, x, y) != paper) return true;
        return false;
    };
    std::vector<int32_t> starts;
    int32_t x = 1;
    for (const std::string& field : fields) {
        if (field.empty()) continue;
        while (x < client.right - 1 && !inked(x)) ++x;
        starts.push_back(x);
        x += text_width(font, field);
    }
    plat::release_dc(list, dc);
    return starts;
}

class TextsShownWhole : public AppSessionFixture {};

// The pane writes the year's profit from 7 pixels in, in the body's font, on the white body
// that ends 4 pixels short of the pane's right edge; a profit in the millions with its date is
// the longest it writes. The pane stays inside the panel's bevel.
TEST_F(TextsShownWhole, TheProfitPaneShowsAFigureInTheMillionsWithItsDate) {
    open_demo();
    plat::testing::process_pending();
    CProfitPane& pane = view().panes()->profit;
    const SimTime period_end = view().report_period_end('C');
    const auto order = static_cast<int16_t>(view().clock()->DateOrder());
    const plat::Rect body = plat::client_rect(pane.hwnd());
    const plat::Rect place = layout::rect_in_parent(plat::get_parent(pane.hwnd()), pane.hwnd());
    EXPECT_GE(place.left, 1);
    EXPECT_LE(place.right, CPanePanel::WIDTH - 1);
    for (const int32_t profit : {view().net_profit('C'), 104049, 1517431, -1517431}) {
        const std::string text = profit_text(profit, period_end, order);
        const int32_t right = 7 + text_width(gfx_font(1), text);
        EXPECT_LE(right, body.right - 4) << text;
    }
}

// Each value of Buy Machine Unit's list starts under its column's header: within two pixels of
// where the header's text starts.
TEST_F(TextsShownWhole, BuyMachineUnitValuesStartUnderTheirHeaders) {
    open_demo();
    command(CMD_PRODUCTION);
    DialogDriver answers;
    std::vector<int32_t> values, headers;
    answers.on("Buy Machine Unit", [&](plat::Hwnd d, plat::Wnd&) {
        const plat::Hwnd list = plat::get_dlg_item(d, IDC_BUY_UNIT_LIST);
        ASSERT_GT(list_count(d, IDC_BUY_UNIT_LIST), 0);
        plat::Point origin{0, 0};
        plat::client_to_screen(list, &origin);
        plat::Point dialog_origin{0, 0};
        plat::client_to_screen(d, &dialog_origin);
        for (const int32_t x : field_ink_starts(list, list_line(d, IDC_BUY_UNIT_LIST, 0)))
            values.push_back(x + origin.x - dialog_origin.x);
        for (const char* header : {"Machine", "Can buy", "Price", "Supplly"})
            for (plat::Hwnd child = plat::get_window(d, plat::GW_CHILD); child;
                 child = plat::get_window(child, plat::GW_HWNDNEXT))
                if (plat::get_window_text(child) == header)
                    headers.push_back(layout::static_text_rect(child, layout::rect_in_parent(d, child)).left);
        plat::send_message(d, plat::WM_COMMAND, plat::IDCANCEL, 0);
    });
    command(410);
    ASSERT_TRUE(answers.all_used());
    ASSERT_EQ(headers.size(), 4u);
    ASSERT_EQ(values.size(), 4u);
    for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(values[c], headers[c], 2) << "column " << c;
}

// Every name and figure the report grids write on the demo shows whole in its column; Contract
// Cost Analysis is looked at for each contract of its list.
TEST_F(TextsShownWhole, ReportGridsShowEveryCellWhole) {
    CMarketingView::set_dialogs_shown(true);
    DialogDriver answers;  // Marketing's decisions accepted
    open_demo();
    // To the end of March, when each of the demo's three customers holds a contract.
    while (compare_dates(view().clock()->CurrentTime(), SimTime{127, 3, 30, 8, 0}) == 0) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
        while (view().run_state() == RUN_HOLD) {
            command(CMD_RESTORE_HOLD);
            run_until_paused();
        }
    }
    ASSERT_EQ(view().finance()->model()->listed_contracts(false).size(), 3u);
    const auto pick_each_contract = [](plat::Hwnd d, const std::function<void()>& check) {
        const plat::Hwnd list = plat::get_dlg_item(d, IDC_ANALYSIS_CONTRACTS);
        const auto count = static_cast<int32_t>(plat::send_message(list, plat::LB_GETCOUNT));
        for (int32_t i = 0; i < count; ++i) {
            plat::send_message(list, plat::LB_SETCURSEL, static_cast<plat::WParam>(i));
            plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_ANALYSIS_CONTRACTS, plat::LBN_SELCHANGE),
                               static_cast<plat::LParam>(list));
            check();
        }
    };
    const struct {
        CDepartmentView* department;
        int32_t menu;
        const char* caption;
        bool each_contract;
    } cases[] = {
        {view().purchasing(), 403, "Suppliers", false},
        {view().finance(), 302, "Contract Cost Analysis", true},
        {view().finance(), 311, "Contracts Throughput Summary", false},
        {view().marketing(), 320, "Lost Orders Summary", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::vector<std::string> cut;
        int32_t looked = 0;
        answers.on(c.caption, [&](plat::Hwnd d, plat::Wnd& w) {
            const CGrid* grid = nullptr;
            if (auto* dialog = dynamic_cast<CGridDialog*>(&w)) grid = &dialog->grid();
            if (auto* report = dynamic_cast<CSalesReportDlg*>(&w)) grid = &report->grid();
            if (grid) {
                const auto check = [&] {
                    ++looked;
                    for (const std::string& line : cut_grid_cells(*grid)) cut.push_back(line);
                };
                if (c.each_contract) pick_each_contract(d, check);
                else check();
            }
            plat::send_message(d, plat::WM_CLOSE, 0, 0);
        });
        c.department->OnMenuCommand(c.menu);
        EXPECT_TRUE(answers.all_used());
        EXPECT_GT(looked, 0);
        std::string list;
        for (const std::string& line : cut) list += "  " + line + "\n";
        EXPECT_TRUE(cut.empty()) << list;
    }
}

}  // namespace
