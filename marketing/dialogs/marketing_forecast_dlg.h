#pragma once
// Marketing Forecast: each product's finished goods, work in process, firm demand over the
// forecast range and the forecast of further orders. Each contract held for a decision has a
// check box; ticked, the contract is left out of the firm demand.
#include <cstdint>
#include <vector>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t {
    IDD_MARKETING_FORECAST = 128,
    IDC_FORECAST_TABLE_PLACE = 1222,
    IDC_FORECAST_HELD_FIRST = 2000,
};

// One product's row: FG, WIP, Firm, Forecast, Firm+Forecast.
struct ForecastRow {
    int16_t family, product;
    int32_t cells[5];
};
// The rows of the products still sold, each held contract counted as firm when its flag is 1.
std::vector<ForecastRow> forecast_rows(const MarketingModel& model, const std::vector<int16_t>& include_held);

class CMarketingForecastDlg : public CSimDialog {
public:
    static constexpr int32_t kRowHeight = 22;
    static constexpr int32_t kBoxSpacing = 20;

    CMarketingForecastDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    CGrid& table() { return m_table; }

protected:
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void OnPaint();
    MSGMAP_DECLARE()

private:
    void fill();
    MarketingModel& m_model;
    CGrid m_table;
    std::vector<int16_t> m_include;
};
