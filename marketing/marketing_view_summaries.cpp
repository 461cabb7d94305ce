// The sales and throughput summary graphs of the Information menu: twelve months per product
// and in total, months labelled by the clock's last twelve.
#include "department/clock_calendar.h"
#include "department/day_helpers.h"
#include "marketing/marketing_view.h"

namespace {

// Answers two menu commands by filling a CSummaryGraphDlg and running it modally. Entry 0 is the
// total and the products follow family by family, so both graphs number them alike. The throughput
// graph adds up its total here, while the sales graph asks the model for ready series. The lines
// point into a local vector, which must neither move nor die before run_summary_graph returns.
constexpr int32_t kSalesSummaryCommand = 306;
constexpr int32_t kThroughputSummaryCommand = 315;
constexpr uint32_t kSummaryHelpContext = 11;

constexpr plat::Colorref kRed = plat::rgb(255, 0, 0), kDarkRed = plat::rgb(128, 0, 0);
constexpr plat::Colorref kCyan = plat::rgb(0, 255, 255), kTeal = plat::rgb(0, 128, 128);
constexpr plat::Colorref kGreen = plat::rgb(0, 255, 0), kDarkGreen = plat::rgb(0, 128, 0);
constexpr plat::Colorref kBlue = plat::rgb(0, 0, 255), kNavy = plat::rgb(0, 0, 128);

// Without a session clock the months are simply 1 to 12, so the graph still gets valid labels.
void month_order(float months[12]) {
    const ClockCalendar* clock = session_clock();
    if (clock) {
        clock->GetLast12Months(months);
        return;
    }
    for (int i = 0; i < 12; ++i) months[i] = static_cast<float>(i + 1);
}

}  // namespace

// The model is checked here for both graphs, which dereference it unasked; a direct caller of
// either must make sure of it. False means the command is still unhandled.
bool CMarketingView::summary_graph_command(int32_t command) {
    if (!m_model) return false;
    if (command == kSalesSummaryCommand) {
        dlg_sales_summary_graph();
        return true;
    }
    if (command == kThroughputSummaryCommand) {
        dlg_throughput_summary_graph();
        return true;
    }
    return false;
}

void CMarketingView::dlg_throughput_summary_graph() {
    const MarketingModel& m = *m_model;
    SummaryValues values;
    float months[12];
    month_order(months);
    CSummaryGraphDlg dialog(hwnd());
    dialog.m_title = "Troughput Summary Graph";
    dialog.m_y_title = "[Dollars]";
    dialog.m_label_text = "Product:";
    dialog.set_help_context(kSummaryHelpContext);
    dialog.AddLegend("Total", kBlue);
    dialog.SetMonthOrder(months);
    // The dialog keeps pointers into the values: no growth may move them.
    values.reserve(1 + MAX_FAMILYS * MAX_PRODUCTS);
    // A new array starts as zeros, which the summing below relies on.
    values.emplace_back();
    for (int16_t f = 0; f < m.family_count; ++f)
        for (int16_t pi = 0; pi < m.families[f].product_count; ++pi)
            for (int i = 0; i < 12; ++i) values[0][static_cast<size_t>(i)] += m.product(f, pi).throughput_series[i];
    dialog.SetLine(0, 0, "Total", values[0].data(), kBlue, kNavy);
    // The counter runs on across families: with families of 3 and 2 products, the first takes
    // entries 1 to 3 and the second 4 and 5.
    int32_t entry = 1;
    for (int16_t f = 0; f < m.family_count; ++f) {
        for (int16_t pi = 0; pi < m.families[f].product_count; ++pi, ++entry) {
            values.emplace_back();
            const MrkProduct& p = m.product(f, pi);
            for (int i = 0; i < 12; ++i) values.back()[static_cast<size_t>(i)] = p.throughput_series[i];
            dialog.SetLine(entry, 0, m.product_code(f, pi).c_str(), values.back().data(), kBlue, kNavy);
        }
    }
    run_summary_graph(dialog);
}

void CMarketingView::dlg_sales_summary_graph() {
    const MarketingModel& m = *m_model;
    float months[12];
    month_order(months);
    CSummaryGraphDlg dialog(hwnd());
    dialog.m_title = "Sales Summary Graph";
    dialog.m_y_title = "[Dollars]";
    dialog.m_label_text = "Product:";
    dialog.set_help_context(kSummaryHelpContext);
    const bool exported = m.has_export_line() != 0;
    dialog.AddLegend("Customers", kRed);
    if (exported) dialog.AddLegend("Customers(Exp)", kCyan);
    dialog.AddLegend("Clients", kGreen);
    dialog.AddLegend("Total", kBlue);
    dialog.SetMonthOrder(months);
    SummaryValues values;
    // Four series for the total and for each possible product. The resize in the loop stays within
    // this room, so pointers already handed to the dialog remain good.
    values.reserve(static_cast<size_t>(4 * (1 + MAX_FAMILYS * MAX_PRODUCTS)));
    int16_t entries = 1;
    for (int16_t f = 0; f < m.family_count; ++f) entries = static_cast<int16_t>(entries + m.families[f].product_count);
    for (int16_t entry = 0; entry < entries; ++entry) {
        values.resize(values.size() + 4);
        // The entry's four arrays are, in order, customers, export customers, clients and total.
        // The export series is fetched in any case but gets a line only when there is an export
        // line.
        auto* v = &values[values.size() - 4];
        m.sales_graph_series(entry, v[0].data(), v[2].data(), v[3].data());
        m.sales_graph_export_series(entry, v[1].data());
        std::string name = "Total";
        if (entry > 0) {
            // Finds the product by counting in the order of the families: entry 4 with families of
            // 3 and 2 products is the second family's first. The model's series must follow the
            // same numbering, or names and curves part.
            int16_t ordinal = 0;
            for (int16_t f = 0; f < m.family_count; ++f)
                for (int16_t pi = 0; pi < m.families[f].product_count; ++pi)
                    if (++ordinal == entry) name = m.product_code(f, pi);
        }
        int32_t line = 0;
        dialog.SetLine(entry, line++, name.c_str(), v[0].data(), kRed, kDarkRed);
        if (exported) dialog.SetLine(entry, line++, name.c_str(), v[1].data(), kCyan, kTeal);
        dialog.SetLine(entry, line++, name.c_str(), v[2].data(), kGreen, kDarkGreen);
        dialog.SetLine(entry, line, name.c_str(), v[3].data(), kBlue, kNavy);
    }
    run_summary_graph(dialog);
}

// do_modal returns only once the dialog has closed, which keeps the callers' local values alive
// long enough. An override that returns sooner must not keep the dialog.
int CMarketingView::run_summary_graph(CSummaryGraphDlg& dialog) { return dialog.do_modal(); }
