/*
 * Turns the purchasing model's figures into read-only dialogs. A static table gives the reports of
 * a shared form their template, help topic and two functions, one for column titles and one for
 * rows, and CPurchasingReportDlg runs whichever entry it was opened with. Table reports make their
 * grid in build_grid and get their cell texts in on_init_dialog, while list reports send finished
 * tabbed lines to a list box. The measurements summary, the forecast with its two stacked grids
 * and the consumption graph are filled separately, the first two from values handed to their
 * constructors.
 */
#include "purchasing/dialogs/report_dialogs.h"

#include "controls/dialog_fields.h"
#include "controls/summary_graph_dlg.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/window.h"
#include "purchasing/dialogs/package_dialogs.h"
#include "purchasing/dialogs/supplier_dialogs.h"

namespace {

// Dereferences the lookup unchecked, so the indexes must name an existing material. The callers
// here get theirs from for_each_material through material_rows.
Material const& material_of(const PurchasingModel& model, int16_t family, int16_t material) {
    return *model.material_at(family, material);
}

// One row per material in display order, titled by its code, with a cell per column.
template <class Cell>
std::vector<ReportRow> material_rows(const PurchasingModel& model, int32_t columns, Cell cell) {
    // Titles and cells come from two separate walks over the materials, so material_codes() must
    // give one code per material, in the order for_each_material visits them. Otherwise cells
    // would land under the wrong title, or rows[row] would run past the end.
    std::vector<ReportRow> rows;
    for (std::string& code : model.material_codes()) rows.push_back({std::move(code), {}});
    size_t row = 0;
    model.for_each_material([&](int16_t f, int16_t i, const Material&) {
        for (int32_t c = 0; c < columns; ++c) rows[row].cells.push_back(cell(f, i, c));
        ++row;
    });
    return rows;
}

// Builds finished lines for a list box, with empty cells. A requirement that is null, or whose
// material the model does not have, is left out, so the list can be shorter than
// requirements.count().
std::vector<ReportRow> mrp_lines(const PurchasingModel& model) {
    std::vector<ReportRow> lines;
    const int16_t order = model.clock_link().date_order();
    for (int16_t i = 0; i < model.requirements.count(); ++i) {
        const MRPRequirement* r = model.requirements.Get(i);
        const Material* m = r ? model.material_at(r->family, r->material) : nullptr;
        if (!m) continue;
        // The leading tab puts even the first field at a tab stop; the code is the family's letter
        // followed by the material's.
        lines.push_back({format_text("\t%c%c\t%d\t%s", model.families[r->family].letter, m->letter, r->quantity,
                                     format_date(r->need_date, order).c_str()),
                         {}});
    }
    return lines;
}

// The six months before this one, oldest first, wrapping past January.
std::vector<std::string> red_line_months(const PurchasingModel& model) {
    // The 12 is added before the second remainder because C++ gives a negative remainder for a
    // negative number. In March (3), k = 0 gives -4, then 8, so month 9; k = 5 gives 1, so month
    // 2. The list runs September to February.
    std::vector<std::string> names;
    const int32_t current = model.clock_link().now().month;
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t month = ((current - 7 + k) % 12 + 12) % 12 + 1;
        names.emplace_back(month_name(static_cast<int16_t>(month), 0));
    }
    return names;
}

// Column k reads red_line_history[k] under the k-th title of red_line_months, so the history has
// to be stored oldest month first for the two to agree.
std::vector<ReportRow> red_line_rows(const PurchasingModel& model) {
    return material_rows(model, 6, [&](int16_t family, int16_t material, int32_t column) {
        return format_text("%0.2f", static_cast<double>(material_of(model, family, material).red_line_history[column]));
    });
}

std::vector<std::string> consumption_columns(const PurchasingModel&) {
    return {translate_text("Cost per Unit"), translate_text("Avg. Consumption per Month"),
            translate_text("Avg. Cost per Month")};
}

// The three cells follow the order of consumption_columns. The monthly cost is the product of the
// other two: 40 units at 2.50 show as 2.50, 40 and 100, each followed by its unit. The product
// uses the unrounded cost, so it can differ slightly from what the printed figures give.
std::vector<ReportRow> consumption_rows(const PurchasingModel& model) {
    return material_rows(model, 3, [&](int16_t family, int16_t material, int32_t column) {
        const float cost = material_of(model, family, material).average_unit_cost;
        const int16_t consumption = model.average_monthly_consumption(family, material);
        if (column == 0) return format_text("%0.2f%s", static_cast<double>(cost), translate_text("($)").c_str());
        if (column == 1) return format_text("%d%s", consumption, translate_text("(Un.)").c_str());
        return format_text("%0.0f%s", static_cast<double>(static_cast<float>(consumption) * cost),
                           translate_text("($)").c_str());
    });
}

std::vector<std::string> daily_unsupplied_columns(const PurchasingModel&) { return {translate_text("Unsupplied units")}; }

std::vector<ReportRow> daily_unsupplied_rows(const PurchasingModel& model) {
    return material_rows(model, 1, [&](int16_t family, int16_t material, int32_t) {
        return std::to_string(static_cast<int16_t>(model.unsupplied_today[family][material]));
    });
}

std::vector<std::string> unsupplied_history_months(const PurchasingModel& model) {
    // The clock fills twelve month numbers as floats, and the last six entries become the titles.
    // They must stay in step with the first index of unsupplied_history, which
    // unsupplied_history_rows reads from 0 to 5.
    float months[12] = {};
    model.clock_link().last_12_months(months);
    std::vector<std::string> names;
    for (int32_t k = 6; k < 12; ++k) names.emplace_back(month_name(static_cast<int16_t>(months[k]), 0));
    return names;
}

std::vector<ReportRow> unsupplied_history_rows(const PurchasingModel& model) {
    return material_rows(model, 6, [&](int16_t family, int16_t material, int32_t column) {
        return std::to_string(model.unsupplied_history[column][family][material]);
    });
}

std::vector<std::string> lead_time_columns(const PurchasingModel&) { return {translate_text("Average Lead Time")}; }

// The rows here are suppliers, not materials, so this one does not go through material_rows; each
// is titled by the supplier's number and has a single cell.
std::vector<ReportRow> lead_time_rows(const PurchasingModel& model) {
    std::vector<ReportRow> rows;
    for (const SupplierInfo& s : model.suppliers)
        rows.push_back({std::to_string(s.number), {format_text("%0.2f", static_cast<double>(s.average_lead_time))}});
    return rows;
}

std::vector<ReportRow> package_lines(const PurchasingModel& model) {
    // With no contract the list still gets one line, so that it does not open blank.
    if (model.contracts.empty()) return {{translate_text("No packgaes ordered"), {}}};
    std::vector<ReportRow> lines;
    const int16_t order = model.clock_link().date_order();
    for (const PackageContract& c : model.contracts) {
        const SupplierPackage& pk = c.contract_package;
        // The id and dates are printed only in front of the contract's first item. Later items
        // start with three bare tabs in their place, which keeps code, quantity and price at the
        // same tab stops. A package without items adds only the closing line below.
        std::string head = format_text("\t%d\t%s\t%s", pk.id, format_date(c.start_date, order).c_str(),
                                       format_date(c.end_date, order).c_str());
        for (int16_t k = 0; k < pk.item_count && k < kMaxPackageItems; ++k) {
            const PackageItem& item = pk.items[k];
            lines.push_back({(k == 0 ? head : std::string("\t\t\t")) +
                                 format_text("\t%s\t%d\t%d", item_code(model, item).c_str(), item.quantity, item.price),
                             {}});
        }
        // A line of 80 repeated characters closes each contract, the last one included.
        lines.push_back({std::string(80, '\xAF'), {}});
    }
    return lines;
}

std::vector<std::string> no_columns(const PurchasingModel&) { return {}; }

}  // namespace

// ---- The reports of one form -------------------------------------------------------------------

const PurchasingReportForm& purchasing_report_form(PurchasingReport report) {
    // Entries stand in the order of the PurchasingReport enumerators, because the enum value is
    // used as the index: a new report needs its entry at the matching place. The table is static,
    // so the reference returned stays valid for the dialog that keeps it in m_form.
    static const PurchasingReportForm forms[] = {
        {IDD_MRP_LIST, 210, IDC_MRP_LIST, {3, 40, 90}, no_columns, mrp_lines},
        {IDD_RED_LINE_STATISTICS, 202, 0, {}, red_line_months, red_line_rows},
        {IDD_CONSUMPTION_SUMMARY, 207, 0, {}, consumption_columns, consumption_rows},
        {IDD_DAILY_UNSUPPLIED, 216, 0, {}, daily_unsupplied_columns, daily_unsupplied_rows},
        {IDD_UNSUPPLIED_HISTORY, 0, 0, {}, unsupplied_history_months, unsupplied_history_rows},
        {IDD_SUPPLIERS_AVERAGE_LEAD_TIME, 205, 0, {}, lead_time_columns, lead_time_rows},
        {IDD_PACKAGES_LIST, 203, IDC_PACKAGES, {5, 20, 60, 101, 138, 162}, no_columns, package_lines},
    };
    return forms[static_cast<size_t>(report)];
}

CPurchasingReportDlg::CPurchasingReportDlg(PurchasingReport report, PurchasingModel& model, ViewLink* owner_view,
                                           plat::Hwnd parent)
    : CGridDialog(purchasing_report_form(report).template_id, purchasing_report_form(report).help_context, owner_view,
                  parent),
      m_report(report),
      m_form(purchasing_report_form(report)),
      m_model(model) {}

// A list has no grid: its lines go in its list box as the dialog opens.
void CPurchasingReportDlg::build_grid(int32_t client_width) {
    // For a listed report m_rows stays empty; on_init_dialog asks for the lines itself.
    if (m_form.list_id != 0) return;
    for (const std::string& c : m_form.columns(m_model)) m_grid.AddColumn(c, plat::SS_RIGHT);
    // The rows are kept because only their titles are used here; on_init_dialog writes the cells
    // from the same vector, so grid row r and m_rows[r] belong together.
    m_rows = m_form.rows(m_model);
    for (const ReportRow& row : m_rows) m_grid.AddRow(row.title);
    // The height grows with the rows: 22 for each plus 30, so ten rows ask for 250.
    create_grid_at_top(client_width, m_grid.row_count() * 22 + 30);
}

// The base call comes first, since the code after it needs the window's controls and, for a table,
// the grid with its rows and columns.
bool CPurchasingReportDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    if (m_form.list_id != 0) {
        const plat::Hwnd list = plat::get_dlg_item(hwnd(), m_form.list_id);
        // Tab stops are set before the lines are added, as the lines rely on them for their
        // columns.
        list_set_tabs(list, m_form.tabs);
        for (const ReportRow& line : m_form.rows(m_model)) list_add(list, line.title);
    } else {
        for (int32_t r = 0; r < m_grid.row_count(); ++r) {
            const std::vector<std::string>& cells = m_rows[static_cast<size_t>(r)].cells;
            // Stops at the shorter of the grid's columns and the row's cells, so a row with fewer
            // cells leaves the rest of its line unset.
            for (int32_t c = 0; c < m_grid.col_count() && c < static_cast<int32_t>(cells.size()); ++c)
                m_grid.SetCellText(r, c, cells[static_cast<size_t>(c)]);
        }
    }
    if (m_form.help_context == 0) plat::enable_window(plat::get_dlg_item(hwnd(), ID_DIALOG_HELP), false);
    return true;
}

// ---- Measurements Summary ----------------------------------------------------------------------

CMeasurementsSummaryDlg::CMeasurementsSummaryDlg(const PurchasingModel::MeasurementsSummary& values,
                                                 ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_MEASUREMENTS_SUMMARY, owner_view, parent), m_values(values) {
    set_help_context(208);
}

// Shows the copy of the values taken at construction, so later changes in the model do not reach
// an open dialog. The casts to long match the %ld formats.
bool CMeasurementsSummaryDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd d = hwnd();
    plat::set_dlg_item_text(d, IDC_MEASURE_VALUE, format_text("%ld", static_cast<long>(m_values.raw_material_value)).c_str());
    plat::set_dlg_item_text(d, IDC_MEASURE_COST_INDEX, format_text("%0.2f", m_values.cost_index).c_str());
    plat::set_dlg_item_text(d, IDC_MEASURE_UNSUPPLIED_MONTH,
                            format_text("%ld", static_cast<long>(m_values.unsupplied_this_month)).c_str());
    plat::set_dlg_item_text(d, IDC_MEASURE_UNSUPPLIED_LAST_MONTH,
                            format_text("%ld", static_cast<long>(m_values.unsupplied_last_month)).c_str());
    plat::set_dlg_item_text(d, IDC_MEASURE_UNSUPPLIED_YEAR,
                            format_text("%ld", static_cast<long>(m_values.unsupplied_year)).c_str());
    return true;
}

// ---- Purchasing Forecast -----------------------------------------------------------------------

MSGMAP_BEGIN(CPurchasingForecastDlg, CGridDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CPurchasingForecastDlg::CPurchasingForecastDlg(PurchasingModel::PurchasingForecast table,
                                               std::vector<std::string> material_codes, ViewLink* owner_view,
                                               plat::Hwnd parent)
    : CGridDialog(IDD_PURCHASING_FORECAST, kHelpContext, owner_view, parent),
      m_table(std::move(table)),
      m_codes(std::move(material_codes)) {}

// Column 0 holds the product's forecast and material k stands in column k + 1, an offset
// on_init_dialog repeats when it fills the cells.
void CPurchasingForecastDlg::build_grid(int32_t client_width) {
    m_grid.AddColumn(translate_text("Forecast"), plat::SS_RIGHT);
    for (const std::string& code : m_codes) m_grid.AddColumn(code, plat::SS_RIGHT);
    for (const auto& row : m_table.products) m_grid.AddRow(row.code);
    // Kept in a variable because the second grid is placed from it: five products give 120, and
    // the totals then start 10 below that.
    const int32_t height = m_grid.row_count() * 18 + 30;
    create_grid_at_top(client_width, height);
    // The totals stand under the material columns: they start one cell further right.
    m_totals.m_show_headers = 0;
    // The order of these names fixes the row numbers that the totals array in on_init_dialog must
    // follow.
    for (const char* name : {"Needed", "In order", "Inventory", "WIP", "To order"}) m_totals.AddRow(translate_text(name));
    for (size_t k = 0; k < m_codes.size(); ++k) m_totals.AddColumn("", plat::SS_RIGHT);
    // Widening the row header by one cell skips the Forecast column, so totals column k lies under
    // column k + 1 above. With a header of 60 and cells of 50, the totals' cells start at 110,
    // where the first material does.
    m_totals.m_row_header_width = static_cast<int16_t>(m_grid.m_row_header_width + m_grid.cell_width());
    const int32_t top = kGridMargin + height + 10;
    m_totals.Create(kTotalsGridId, hwnd(), kGridMargin, top, client_width - kGridMargin, top + 110, 0);
}

bool CPurchasingForecastDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    for (int32_t r = 0; r < static_cast<int32_t>(m_table.products.size()); ++r) {
        const auto& row = m_table.products[static_cast<size_t>(r)];
        if (row.need.empty()) {  // withdrawn: nothing forecast
            // The bound is inclusive because there is one column more than there are materials:
            // the Forecast column is blanked too.
            for (int32_t c = 0; c <= static_cast<int32_t>(m_codes.size()); ++c) m_grid.SetCellText(r, c, "");
            continue;
        }
        m_grid.SetCellInt(r, 0, row.forecast);
        // A need of zero is shown as dashes, so that the materials a product does use stand out.
        for (size_t k = 0; k < row.need.size(); ++k)
            m_grid.SetCellText(r, static_cast<int32_t>(k + 1), row.need[k] == 0 ? "---" : std::to_string(row.need[k]));
    }
    // Pointers to the five vectors, in the row order of build_grid. Each must hold at least one
    // entry per material code, since the loop below indexes them by m_codes.size().
    const std::vector<int32_t>* totals[5] = {&m_table.needed, &m_table.in_order, &m_table.inventory, &m_table.wip,
                                            &m_table.to_order};
    for (int32_t r = 0; r < 5; ++r)
        for (size_t k = 0; k < m_codes.size(); ++k)
            m_totals.SetCellText(r, static_cast<int32_t>(k), std::to_string((*totals[r])[k]));
    return true;
}

// Both grids are drawn inside one begin_paint and end_paint pair. The pair also validates the
// window's update region; without it Windows would keep sending WM_PAINT.
void CPurchasingForecastDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    m_grid.Paint(dc);
    m_totals.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

// ---- Consumed units graph ----------------------------------------------------------------------

void show_consumed_units_graph(const PurchasingModel& model, plat::Hwnd parent) {
    CSummaryGraphDlg graph(parent);
    graph.m_title = translate_text("Consumed Units Graph");
    graph.m_y_title = "[Units]";
    graph.m_label_text = "Material:";
    graph.set_help_context(204);
    // A COLORREF is laid out as 0x00BBGGRR, so the blue part is the high byte of the three.
    constexpr plat::Colorref kBlue = 0xFF0000;
    constexpr plat::Colorref kDarkBlue = 0x800000;
    graph.AddLegend(translate_text("Consumed units"), kBlue);
    float months[12] = {};
    model.clock_link().last_12_months(months);
    graph.SetMonthOrder(months);
    int32_t entry = 0;
    // Each material becomes the next entry, numbered from 0 in display order, and is labelled with
    // its family letter and its own letter.
    model.for_each_material([&](int16_t f, int16_t, const Material& m) {
        const std::string code{model.families[f].letter, m.letter};
        graph.SetLine(entry++, 0, code.c_str(), m.monthly_consumption, kBlue, kDarkBlue);
    });
    graph.do_modal();
}
