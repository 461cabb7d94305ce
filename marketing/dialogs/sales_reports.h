#pragma once
// The sales reports: read-only tables of the products' sales figures, each built as a table
// of texts and shown in one grid over its dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class MarketingModel;
struct SalesSummarySeries;

enum : uint32_t {
    IDD_SALES_SUMMARY_TABLE = 124,
    IDD_MONTHLY_SALES = 174,
    IDD_MONTHLY_ORDERED_UNITS = 175,
    IDD_UNITS_SALES_SUMMARY = 176,
    IDD_UPDATED_SALES = 191,
    IDD_LOST_ORDERS_SUMMARY = 244,
    IDC_REPORT_MONTH_1 = 1156,
    IDC_REPORT_MONTH_2 = 1157,
};

struct ReportTable {
    std::vector<std::string> columns;
    struct Row {
        std::string header;
        std::vector<std::string> cells;
        friend bool operator==(const Row&, const Row&) = default;
    };
    std::vector<Row> rows;
    // The month names above the column groups, where the report has them.
    std::string first_month, second_month;
};

// The last twelve finished months, oldest first, for a clock in `current_month`.
std::vector<int16_t> last_12_months(int16_t current_month);

ReportTable sales_summary_table(const SalesSummarySeries& series, int16_t current_month);
ReportTable monthly_sales_table(const MarketingModel& model);
ReportTable monthly_ordered_units_table(const MarketingModel& model);
ReportTable units_sales_summary_table(const MarketingModel& model);
ReportTable updated_sales_table(const MarketingModel& model);
ReportTable lost_orders_summary_table(const MarketingModel& model);

// A report's dialog: its table in grid 12 below the month names when it has them.
class CSalesReportDlg : public CSimDialog {
public:
    CSalesReportDlg(int32_t template_id, ReportTable table, int32_t help_context, ViewLink* owner_view,
                    plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    CGrid& grid() { return m_grid; }
    // Set before the modal run: the caption in place of the template's.
    std::string m_caption;
    // Set before the modal run: the grid's top edge, in place of the one the month names decide.
    int32_t m_grid_top = 0;

protected:
    void OnPaint();
    MSGMAP_DECLARE()

private:
    ReportTable m_table;
    int32_t m_template_id;
    CGrid m_grid;
};

class CSalesSummaryTableDlg : public CSalesReportDlg {
public:
    CSalesSummaryTableDlg(const SalesSummarySeries& series, int16_t current_month, ViewLink* owner_view);
};
class CMonthlySalesDlg : public CSalesReportDlg {
public:
    CMonthlySalesDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CMonthlyOrderedUnitsDlg : public CSalesReportDlg {
public:
    CMonthlyOrderedUnitsDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CUnitsSalesSummaryDlg : public CSalesReportDlg {
public:
    CUnitsSalesSummaryDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CUpdatedSalesDlg : public CSalesReportDlg {
public:
    CUpdatedSalesDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CLostOrdersSummaryDlg : public CSalesReportDlg {
public:
    CLostOrdersSummaryDlg(const MarketingModel& model, ViewLink* owner_view);
};
