#pragma once
// The read-only purchasing reports: the MRP requirements, red-line history, purchasing
// forecast, consumption and measurement summaries and the unsupplied units of today and of
// the last six months. The tables' rows are the materials in display order.
#include <cstdint>

#include "controls/grid_dialog.h"
#include "controls/sim_dialog.h"
#include "purchasing/purchasing_model.h"

enum : uint32_t {
    IDD_MRP_LIST = 130,
    IDD_MEASUREMENTS_SUMMARY = 167,
    IDD_PURCHASING_FORECAST = 169,
    IDD_CONSUMPTION_SUMMARY = 170,
    IDD_RED_LINE_STATISTICS = 180,
    IDD_DAILY_UNSUPPLIED = 198,
    IDD_UNSUPPLIED_HISTORY = 248,
    IDC_MRP_LIST = 1075,
    IDC_MEASURE_VALUE = 1159,
    IDC_MEASURE_COST_INDEX = 1160,
    IDC_MEASURE_UNSUPPLIED_MONTH = 1161,
    IDC_MEASURE_UNSUPPLIED_LAST_MONTH = 1162,
    IDC_MEASURE_UNSUPPLIED_YEAR = 1163,
};

class CMRPListDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 210;
    CMRPListDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;

private:
    PurchasingModel& m_model;
};

// A table of one row per material whose columns and cells a report gives.
class CMaterialTableDlg : public CGridDialog {
public:
    CMaterialTableDlg(int32_t template_id, int32_t help_context, PurchasingModel& model, ViewLink* owner_view,
                      plat::Hwnd parent);
    bool on_init_dialog() override;

protected:
    void build_grid(int32_t client_width) override;
    virtual std::vector<std::string> columns() const = 0;
    virtual std::string cell(int16_t family, int16_t material, int32_t column) const = 0;
    PurchasingModel& m_model;
};

class CMaterialRedLineStatisticsDlg : public CMaterialTableDlg {
public:
    CMaterialRedLineStatisticsDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
        : CMaterialTableDlg(IDD_RED_LINE_STATISTICS, 202, model, owner_view, parent) {}

protected:
    std::vector<std::string> columns() const override;
    std::string cell(int16_t family, int16_t material, int32_t column) const override;
};

class CConsumptionSummaryDlg : public CMaterialTableDlg {
public:
    CConsumptionSummaryDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
        : CMaterialTableDlg(IDD_CONSUMPTION_SUMMARY, 207, model, owner_view, parent) {}

protected:
    std::vector<std::string> columns() const override;
    std::string cell(int16_t family, int16_t material, int32_t column) const override;
};

class CDailyUnsuppliedMaterialDlg : public CMaterialTableDlg {
public:
    CDailyUnsuppliedMaterialDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
        : CMaterialTableDlg(IDD_DAILY_UNSUPPLIED, 216, model, owner_view, parent) {}

protected:
    std::vector<std::string> columns() const override;
    std::string cell(int16_t family, int16_t material, int32_t column) const override;
};

// Its Help button is disabled: the screen has no topic.
class CUnsuppliedMaterialHistoryDlg : public CMaterialTableDlg {
public:
    CUnsuppliedMaterialHistoryDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
        : CMaterialTableDlg(IDD_UNSUPPLIED_HISTORY, 0, model, owner_view, parent) {}
    bool on_init_dialog() override;

protected:
    std::vector<std::string> columns() const override;
    std::string cell(int16_t family, int16_t material, int32_t column) const override;
};

class CMeasurementsSummaryDlg : public CSimDialog {
public:
    CMeasurementsSummaryDlg(const PurchasingModel::MeasurementsSummary& values, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;

private:
    PurchasingModel::MeasurementsSummary m_values;
};

// The forecast's needs per product (grid 12) and per material (grid 13, under the material
// columns of the first).
class CPurchasingForecastDlg : public CGridDialog {
public:
    static constexpr int32_t kHelpContext = 206;
    static constexpr int32_t kTotalsGridId = 13;
    CPurchasingForecastDlg(PurchasingModel::PurchasingForecast table, std::vector<std::string> material_codes,
                           ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    const CGrid& totals() const { return m_totals; }

protected:
    void build_grid(int32_t client_width) override;
    void OnPaint();
    MSGMAP_DECLARE()

private:
    PurchasingModel::PurchasingForecast m_table;
    std::vector<std::string> m_codes;
    CGrid m_totals;
};

// The twelve months' consumption of each material, one material at a time.
void show_consumed_units_graph(const PurchasingModel& model, plat::Hwnd parent);
