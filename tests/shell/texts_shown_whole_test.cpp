// Texts the program writes into its windows on the demo company, shown whole in the layer's
// fonts at 96 dpi: the profit so far in its pane, the columns of Buy Machine Unit under their
// headers, and the names and figures of the report grids in their columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "controls/gfx_context.h"
#include "controls/pane_panel.h"
#include "department/clock_calendar.h"
#include "dialog_driver.h"
#include "production/dialogs/buy_machine_unit_dlg.h"
#include "production/dialogs/dialog_lists.h"
#include "layout_faults.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/window.h"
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

}  // namespace
