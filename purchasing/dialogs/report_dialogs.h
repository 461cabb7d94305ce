#pragma once
// The read-only purchasing reports. Those of one form (a table of titled columns, or a list
// box's lines at its tab stops) are rows of one table opened by one dialog: the MRP
// requirements, red-line history, consumption summary, the unsupplied units of today and of
// the last six months, the suppliers' average lead times and the package contracts in force.
// The purchasing forecast and the measurements summary have forms of their own.
#include <cstdint>
#include <string>
#include <vector>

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

enum class PurchasingReport {
    mrp_list,
    red_line_statistics,
    consumption_summary,
    daily_unsupplied,
    unsupplied_history,
    suppliers_average_lead_time,
    packages_list,
};

// A row of a report: its title and cells in a table, or a list's line (its title alone).
struct ReportRow {
    std::string title;
    std::vector<std::string> cells;
};

// What a report opens and where its columns and rows come from.
struct PurchasingReportForm {
    int32_t template_id;
    int32_t help_context;  // 0: the screen has no topic and its Help button is disabled
    uint32_t list_id;      // the list box of a listed report; 0 for a table
    std::vector<int32_t> tabs;  // a list's tab stops
    std::vector<std::string> (*columns)(const PurchasingModel&);  // a table's column titles
    std::vector<ReportRow> (*rows)(const PurchasingModel&);
};

const PurchasingReportForm& purchasing_report_form(PurchasingReport report);

class CPurchasingReportDlg : public CGridDialog {
public:
    CPurchasingReportDlg(PurchasingReport report, PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    PurchasingReport report() const { return m_report; }

protected:
    void build_grid(int32_t client_width) override;

private:
    PurchasingReport m_report;
    const PurchasingReportForm& m_form;
    PurchasingModel& m_model;
    std::vector<ReportRow> m_rows;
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
