/*
 * Shows stock, work in process, firm demand and forecast for each product still sold, with a check
 * box for each held contract. forecast_rows computes the figures, and fill writes them into the
 * grid by row number. m_include ties the boxes to the figures: entry i belongs to held contract i
 * and to the box with id IDC_FORECAST_HELD_FIRST + i. A click changes one entry and the whole
 * table is calculated again.
 */
#include "marketing/dialogs/marketing_forecast_dlg.h"

#include <algorithm>

#include "core/window_helpers.h"
#include "marketing/marketing_model.h"
#include "plat/control_styles.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr int32_t kTableId = 12;
constexpr int32_t kBoxLeftFromRight = 90, kBoxTop = 40, kBoxWidth = 50, kBoxHeight = 18;

}  // namespace

std::vector<ForecastRow> forecast_rows(const MarketingModel& model, const std::vector<int16_t>& include_held) {
    const int16_t horizon = model.forecast_range;
    // Held contracts still counted, then every accepted one.
    std::vector<int16_t> firm_ids;
    // A held contract beyond the end of include_held counts as included, so an empty vector takes
    // them all.
    for (size_t i = 0; i < model.held_contract_ids.size(); ++i)
        if (i >= include_held.size() || include_held[i]) firm_ids.push_back(model.held_contract_ids[i]);
    for (int16_t c = 0; c < model.customer_count; ++c)
        for (int16_t k = 0; k < model.customers[c].contract_count; ++k)
            if (model.customers[c].contracts[k].status == CONTRACT_ACCEPTED) firm_ids.push_back(model.customers[c].contracts[k].id);

    std::vector<ForecastRow> rows;
    model.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) {
        ForecastRow row{f, p, {}};
        row.cells[0] = model.get_stock(f, p);
        row.cells[1] = model.get_work_in_process(f, p);
        int32_t firm = static_cast<int16_t>(model.get_contract_demand(horizon, f, p, firm_ids) +
                                            model.get_units_ordered_in_window(f, p, horizon));
        // Raised to zero before the jobshop units are added, so a negative demand cannot eat into
        // them: -5 with 8 unaccepted units gives 8, not 3.
        firm = std::max(firm, 0);
        if (model.is_jobshop()) firm += model.get_unaccepted_jobshop_units(f, p);
        const int32_t forecast = std::max<int32_t>(static_cast<int32_t>(model.get_expected_orders(f, p, horizon)), 0);
        row.cells[2] = firm;
        row.cells[3] = forecast;
        row.cells[4] = firm + forecast;
        rows.push_back(row);
    });
    return rows;
}

MSGMAP_BEGIN(CMarketingForecastDlg, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CMarketingForecastDlg::CMarketingForecastDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_MARKETING_FORECAST, owner_view, parent), m_model(model) {
    set_help_context(106);
}

bool CMarketingForecastDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    for (const char* title : {"FG", "WIP", "Firm", "Forecast", "Firm+Forecast"})
        m_table.AddColumn(title, static_cast<int16_t>(plat::SS_RIGHT));
    // "Firm+Forecast" is twice as long as the other titles.
    m_table.SetColumnShares(4, 2);
    int32_t rows = 0;
    // The rows are added in the same product order that forecast_rows uses; fill relies on this,
    // as it matches them by position alone.
    m_model.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) {
        m_table.AddRow(m_model.product_code(f, p));
        ++rows;
    });
    plat::Rect place;
    item_rect(hwnd(), IDC_FORECAST_TABLE_PLACE, place);
    m_table.Create(kTableId, hwnd(), place.left, place.top, place.right, place.top + kRowHeight * rows + 20, 0);

    // Every held contract starts as counted, which agrees with the boxes being created unticked.
    m_include.assign(m_model.held_contract_ids.size(), 1);
    const int32_t left = plat::client_rect(hwnd()).width() - kBoxLeftFromRight;
    for (size_t i = 0; i < m_model.held_contract_ids.size(); ++i) {
        const int32_t top = kBoxTop + static_cast<int32_t>(i) * kBoxSpacing;
        const plat::Hwnd box = plat::create_window(
            0, "BUTTON", std::to_string(m_model.held_contract_ids[i]).c_str(),
            plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_AUTOCHECKBOX, left, top, kBoxWidth, kBoxHeight,
            hwnd(), IDC_FORECAST_HELD_FIRST + static_cast<uint32_t>(i), nullptr);
        if (interface_font()) plat::send_message(box, plat::WM_SETFONT, static_cast<plat::WParam>(interface_font()), 0);
    }
    fill();
    return true;
}

void CMarketingForecastDlg::fill() {
    const std::vector<ForecastRow> rows = forecast_rows(m_model, m_include);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c) m_table.SetCellInt(static_cast<int32_t>(r), c, rows[r].cells[c]);
}

bool CMarketingForecastDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const bool taken = CSimDialog::on_command(wparam, lparam);
    const uint32_t id = plat::loword(static_cast<uintptr_t>(wparam));
    // Below the first box's id this unsigned subtraction wraps to a huge number, so the id is
    // tested as well. A high word of 0 is a button click; other notifications get the base's
    // answer.
    const size_t index = id - IDC_FORECAST_HELD_FIRST;
    if (id < IDC_FORECAST_HELD_FIRST || index >= m_include.size() || plat::hiword(static_cast<uintptr_t>(wparam)) != 0)
        return taken;
    // The box has already toggled itself when the click arrives. A tick leaves the contract out of
    // the firm demand, and clearing it counts the contract again.
    m_include[index] = plat::is_dlg_button_checked(hwnd(), id) ? 0 : 1;
    fill();
    return true;
}

void CMarketingForecastDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    m_table.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}
