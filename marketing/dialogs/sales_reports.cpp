/*
 * Builds the sales reports as plain tables of text and shows them in a common grid dialog. Each
 * table function reads the model and returns a ReportTable, which the small dialog classes pass to
 * the CSalesReportDlg constructor. The model is read before the window exists, so a report is a
 * snapshot that does not follow later changes. When the dialog opens, it sizes the grid from the
 * number of rows and copies the cells in; painting then just draws the grid.
 */
#include "marketing/dialogs/sales_reports.h"

#include "controls/dialog_fit.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_text.h"
#include "core/text_edit.h"
#include "marketing/marketing_model.h"
#include "plat/control_styles.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr int32_t kGridId = 12;
constexpr int32_t kRowHeight = 22;
// The Help button of the lost orders summary opens the help file's contents.
constexpr int32_t kHelpContents = 1;

// Steps back one month on a 1 to 12 calendar, with January leading to December.
int16_t month_before(int16_t month) { return month <= 1 ? int16_t{12} : static_cast<int16_t>(month - 1); }

std::string units_text(float units) { return format_fixed(units, 0) + translate_text("(un)"); }
std::string dollars_text(float value) {
    std::string text = format_fixed(value, 0);
    // Edits the text in place, so it must follow the rounding to whole dollars.
    insert_dollar(text);
    return text;
}

// Makes one row per product in family order, headed by the product code, with the cells coming
// from the callback. The callback must return as many texts as there are columns. It runs once per
// listed product, which lets a caller add up totals along the way.
template <typename Fn>
ReportTable product_rows(const MarketingModel& model, std::vector<std::string> columns, bool withdrawn_too, Fn cells) {
    ReportTable table;
    table.columns = std::move(columns);
    for (int16_t f = 0; f < model.family_count; ++f) {
        for (int16_t p = 0; p < model.families[f].product_count; ++p) {
            const MrkProduct& product = model.product(f, p);
            // A withdrawn product is skipped before its callback runs, so it adds nothing to
            // totals gathered there either.
            if (product.withdrawn && !withdrawn_too) continue;
            table.rows.push_back({model.product_code(f, p), cells(f, p, product)});
        }
    }
    return table;
}

}  // namespace

// Gives the twelve complete months before the current one, oldest first, to match the order of the
// model's monthly series.
std::vector<int16_t> last_12_months(int16_t current_month) {
    std::vector<int16_t> months(12);
    int16_t month = current_month;
    for (int i = 11; i >= 0; --i) {
        // Stepping back before storing keeps the unfinished current month out. For current month
        // 3, entry 11 is 2, entry 10 is 1, entry 9 is 12, and entry 0 is 3 of the year before.
        month = month_before(month);
        months[static_cast<size_t>(i)] = month;
    }
    return months;
}

ReportTable sales_summary_table(const SalesSummarySeries& s, int16_t current_month) {
    ReportTable table;
    table.columns = {"Total", "Customers", "Clients", "Units", "Throughput"};
    const std::vector<int16_t> months = last_12_months(current_month);
    // Counts down so the newest month is the top row. The month and all five series share the
    // index i, which keeps each name beside its own figures.
    for (int i = 11; i >= 0; --i) {
        table.rows.push_back({month_name(months[static_cast<size_t>(i)], 0),
                              {format_fixed(s.month_sales[i], 0), format_fixed(s.customer_sales[i], 0),
                               format_fixed(s.client_sales[i], 0), format_fixed(s.units[i], 0),
                               format_fixed(s.throughput[i], 0)}});
    }
    return table;
}

ReportTable monthly_sales_table(const MarketingModel& model) {
    // The six columns are two groups of three: entry 11 of each series is last month, entry 10 the
    // month before it.
    ReportTable table = product_rows(model, {"Units", "Rev.", "Throughput", "Units", "Rev.", "Throughput"}, false,
                                     [](int16_t, int16_t, const MrkProduct& p) {
                                         return std::vector<std::string>{
                                             units_text(p.units_series[11]), dollars_text(p.month_sales_series[11]),
                                             dollars_text(p.throughput_series[11]), units_text(p.units_series[10]),
                                             dollars_text(p.month_sales_series[10]), dollars_text(p.throughput_series[10])};
                                     });
    const std::vector<int16_t> months = last_12_months(model.clock().now().month);
    // The two headings above the grid must name the same entries, 11 and 10, that the cells read.
    // Filling first_month also makes the dialog leave room for them.
    table.first_month = month_name(months[11], 1);
    table.second_month = month_name(months[10], 1);
    return table;
}

ReportTable monthly_ordered_units_table(const MarketingModel& model) {
    const std::vector<int16_t> months = last_12_months(model.clock().now().month);
    // Here the month names serve as column headings as well, in the same order as the cells: last
    // month, then the one before.
    ReportTable table = product_rows(model, {month_name(months[11], 1), month_name(months[10], 1)}, false,
                                     [](int16_t, int16_t, const MrkProduct& p) {
                                         return std::vector<std::string>{units_text(p.ordered_units_series[11]),
                                                                         units_text(p.ordered_units_series[10])};
                                     });
    table.first_month = month_name(months[11], 1);
    table.second_month = month_name(months[10], 1);
    return table;
}

ReportTable units_sales_summary_table(const MarketingModel& model) {
    return product_rows(model, {"Average monthly sales for last year"}, false, [](int16_t, int16_t, const MrkProduct& p) {
        float sum = 0;
        for (float units : p.units_series) sum += units;
        // The total is divided by 12 even if the product sold in just a few of the months. Sales
        // of 150 units in the series give 12.50.
        return std::vector<std::string>{format_fixed(sum / 12.0f, 2)};
    });
}

ReportTable updated_sales_table(const MarketingModel& model) {
    // Withdrawn products are listed here, unlike in the other product tables of this file, so what
    // they sold this year still shows.
    return product_rows(model, {"Current Year", "Current Month"}, true, [](int16_t, int16_t, const MrkProduct& p) {
        return std::vector<std::string>{format_text("%ld", static_cast<long>(p.year_sales_value)),
                                        format_text("%ld", static_cast<long>(p.month_sales_value))};
    });
}

// Lists the lost units per product for the current month and the eleven before it, newest first,
// with a total row at the bottom.
ReportTable lost_orders_summary_table(const MarketingModel& model) {
    std::vector<std::string> columns;
    int16_t month = model.clock().now().month;
    // Adds the name before stepping back, so column 0 is the current month, unlike last_12_months,
    // which leaves it out.
    for (int i = 0; i < 12; ++i, month = month_before(month)) columns.push_back(month_name(month, 0));
    std::vector<int32_t> totals(12, 0);
    ReportTable table = product_rows(model, columns, false, [&](int16_t f, int16_t p, const MrkProduct&) {
        std::vector<std::string> cells;
        for (int c = 0; c < 12; ++c) {
            // The current month is still being counted and has its own array; the earlier ones
            // come from the history, whose newest entry is 11. Column 1 therefore reads entry 11
            // and column 11 reads entry 1.
            const int32_t count = c == 0 ? model.month_lost_order_units[f][p] : model.lost_units_history[f][p][12 - c];
            // totals is captured by reference and filled while product_rows runs, so the total row
            // can be made only after that call.
            totals[static_cast<size_t>(c)] += count;
            cells.push_back(format_text("%d", static_cast<int>(count)));
        }
        return cells;
    });
    std::vector<std::string> total_cells;
    for (int32_t t : totals) total_cells.push_back(format_text("%d", static_cast<int>(t)));
    table.rows.push_back({translate_text("Total"), total_cells});
    return table;
}

MSGMAP_BEGIN(CSalesReportDlg, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CSalesReportDlg::CSalesReportDlg(int32_t template_id, ReportTable table, int32_t help_context, ViewLink* owner_view,
                                 plat::Hwnd parent)
    : CSimDialog(template_id, owner_view, parent), m_table(std::move(table)), m_template_id(template_id) {
    set_help_context(help_context);
}

bool CSalesReportDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // Read here rather than in the constructor because a derived class sets m_caption after the
    // base is built. When empty, the template's own caption stays.
    if (!m_caption.empty()) plat::set_window_text(hwnd(), translate_text(m_caption).c_str());
    for (const std::string& column : m_table.columns) m_grid.AddColumn(column, static_cast<int16_t>(plat::SS_RIGHT));
    for (const ReportTable::Row& row : m_table.rows) m_grid.AddRow(row.header);
    const plat::Rect client = plat::client_rect(hwnd());
    const bool months_above = !m_table.first_month.empty();
    // A top position set in m_grid_top wins; otherwise the grid starts at 30 to clear the month
    // headings, or at 10 without them.
    const int32_t top = m_grid_top > 0 ? m_grid_top : months_above ? 30 : 10;
    const int32_t rows = static_cast<int32_t>(m_table.rows.size());
    // The sales summary fills the window down to 40 above its lower edge. The other reports grow
    // with their rows: three rows under month headings end at 30 + 22 * 3 + 20 = 116.
    const int32_t bottom = m_template_id == IDD_SALES_SUMMARY_TABLE ? client.height() - 40 : top + kRowHeight * rows + 20;
    m_grid.Create(kGridId, hwnd(), 10, top, client.width() - 10, bottom, m_template_id == IDD_LOST_ORDERS_SUMMARY ? 1 : 0);
    // A table of many rows reaches past the buttons: they go under it.
    keep_buttons_below(hwnd(), top, bottom);
    for (int32_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < m_table.rows[static_cast<size_t>(r)].cells.size(); ++c)
            m_grid.SetCellText(r, static_cast<int32_t>(c), m_table.rows[static_cast<size_t>(r)].cells[c]);
    if (months_above) {
        plat::set_dlg_item_text(hwnd(), IDC_REPORT_MONTH_1, translate_text(m_table.first_month).c_str());
        plat::set_dlg_item_text(hwnd(), IDC_REPORT_MONTH_2, translate_text(m_table.second_month).c_str());
    }
    return true;
}

void CSalesReportDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    // The grid draws through the dialog's own device context, so this must stay between
    // begin_paint and end_paint, which also mark the window as painted.
    m_grid.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

CSalesSummaryTableDlg::CSalesSummaryTableDlg(const SalesSummarySeries& series, int16_t current_month,
                                             ViewLink* owner_view)
    : CSalesReportDlg(IDD_SALES_SUMMARY_TABLE, sales_summary_table(series, current_month), 104, owner_view) {
    // The base constructor has already finished, but the caption is not used until the dialog
    // opens, so setting it here is early enough.
    m_caption = series.title;
}
CMonthlySalesDlg::CMonthlySalesDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_MONTHLY_SALES, monthly_sales_table(model), 107, owner_view) {}
CMonthlyOrderedUnitsDlg::CMonthlyOrderedUnitsDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_MONTHLY_ORDERED_UNITS, monthly_ordered_units_table(model), 108, owner_view) {}
CUnitsSalesSummaryDlg::CUnitsSalesSummaryDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_UNITS_SALES_SUMMARY, units_sales_summary_table(model), 109, owner_view) {}
CUpdatedSalesDlg::CUpdatedSalesDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_UPDATED_SALES, updated_sales_table(model), 115, owner_view) {}
CLostOrdersSummaryDlg::CLostOrdersSummaryDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_LOST_ORDERS_SUMMARY, lost_orders_summary_table(model), kHelpContents, owner_view) {}
