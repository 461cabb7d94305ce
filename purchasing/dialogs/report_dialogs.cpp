#include "purchasing/dialogs/report_dialogs.h"

#include "controls/dialog_fields.h"
#include "controls/summary_graph_dlg.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/window.h"

namespace {

Material const& material_of(const PurchasingModel& model, int16_t family, int16_t material) {
    return *model.material_at(family, material);
}

}  // namespace

// ---- MRP List ----------------------------------------------------------------------------------

CMRPListDlg::CMRPListDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_MRP_LIST, owner_view, parent), m_model(model) {
    set_help_context(kHelpContext);
}

bool CMRPListDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_MRP_LIST);
    list_set_tabs(list, {3, 40, 90});
    const int16_t order = m_model.clock_link().date_order();
    for (int16_t i = 0; i < m_model.requirements.count(); ++i) {
        const MRPRequirement* r = m_model.requirements.Get(i);
        const Material* m = r ? m_model.material_at(r->family, r->material) : nullptr;
        if (!m) continue;
        list_add(list, format_text("\t%c%c\t%d\t%s", m_model.families[r->family].letter, m->letter, r->quantity,
                                   format_date(r->need_date, order).c_str()));
    }
    return true;
}

// ---- The material tables -----------------------------------------------------------------------

CMaterialTableDlg::CMaterialTableDlg(int32_t template_id, int32_t help_context, PurchasingModel& model,
                                     ViewLink* owner_view, plat::Hwnd parent)
    : CGridDialog(template_id, help_context, owner_view, parent), m_model(model) {}

void CMaterialTableDlg::build_grid(int32_t client_width) {
    for (const std::string& c : columns()) m_grid.AddColumn(c, plat::SS_RIGHT);
    for (const std::string& code : m_model.material_codes()) m_grid.AddRow(code);
    create_grid_at_top(client_width, m_grid.row_count() * 22 + 30);
}

bool CMaterialTableDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    int32_t row = 0;
    m_model.for_each_material([&](int16_t f, int16_t i, const Material&) {
        for (int32_t c = 0; c < m_grid.col_count(); ++c) m_grid.SetCellText(row, c, cell(f, i, c));
        ++row;
    });
    return true;
}

// The six months before this one, oldest first, wrapping past January.
std::vector<std::string> CMaterialRedLineStatisticsDlg::columns() const {
    std::vector<std::string> names;
    const int32_t current = m_model.clock_link().now().month;
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t month = ((current - 7 + k) % 12 + 12) % 12 + 1;
        names.emplace_back(month_name(static_cast<int16_t>(month), 0));
    }
    return names;
}

std::string CMaterialRedLineStatisticsDlg::cell(int16_t family, int16_t material, int32_t column) const {
    return format_text("%0.2f", static_cast<double>(material_of(m_model, family, material).red_line_history[column]));
}

std::vector<std::string> CConsumptionSummaryDlg::columns() const {
    return {translate_text("Cost per Unit"), translate_text("Avg. Consumption per Month"),
            translate_text("Avg. Cost per Month")};
}

std::string CConsumptionSummaryDlg::cell(int16_t family, int16_t material, int32_t column) const {
    const float cost = material_of(m_model, family, material).average_unit_cost;
    const int16_t consumption = m_model.average_monthly_consumption(family, material);
    if (column == 0) return format_text("%0.2f%s", static_cast<double>(cost), translate_text("($)").c_str());
    if (column == 1) return format_text("%d%s", consumption, translate_text("(Un.)").c_str());
    return format_text("%0.0f%s", static_cast<double>(static_cast<float>(consumption) * cost),
                       translate_text("($)").c_str());
}

std::vector<std::string> CDailyUnsuppliedMaterialDlg::columns() const { return {translate_text("Unsupplied units")}; }

std::string CDailyUnsuppliedMaterialDlg::cell(int16_t family, int16_t material, int32_t) const {
    return std::to_string(static_cast<int16_t>(m_model.unsupplied_today[family][material]));
}

bool CUnsuppliedMaterialHistoryDlg::on_init_dialog() {
    CMaterialTableDlg::on_init_dialog();
    plat::enable_window(plat::get_dlg_item(hwnd(), ID_DIALOG_HELP), false);
    return true;
}

std::vector<std::string> CUnsuppliedMaterialHistoryDlg::columns() const {
    float months[12] = {};
    m_model.clock_link().last_12_months(months);
    std::vector<std::string> names;
    for (int32_t k = 6; k < 12; ++k) names.emplace_back(month_name(static_cast<int16_t>(months[k]), 0));
    return names;
}

std::string CUnsuppliedMaterialHistoryDlg::cell(int16_t family, int16_t material, int32_t column) const {
    return std::to_string(m_model.unsupplied_history[column][family][material]);
}

// ---- Measurements Summary ----------------------------------------------------------------------

CMeasurementsSummaryDlg::CMeasurementsSummaryDlg(const PurchasingModel::MeasurementsSummary& values,
                                                 ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_MEASUREMENTS_SUMMARY, owner_view, parent), m_values(values) {
    set_help_context(208);
}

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

void CPurchasingForecastDlg::build_grid(int32_t client_width) {
    m_grid.AddColumn(translate_text("Forecast"), plat::SS_RIGHT);
    for (const std::string& code : m_codes) m_grid.AddColumn(code, plat::SS_RIGHT);
    for (const auto& row : m_table.products) m_grid.AddRow(row.code);
    const int32_t height = m_grid.row_count() * 18 + 30;
    create_grid_at_top(client_width, height);
    // The totals stand under the material columns: they start one cell further right.
    m_totals.m_show_headers = 0;
    for (const char* name : {"Needed", "In order", "Inventory", "WIP", "To order"}) m_totals.AddRow(translate_text(name));
    for (size_t k = 0; k < m_codes.size(); ++k) m_totals.AddColumn("", plat::SS_RIGHT);
    m_totals.m_row_header_width = static_cast<int16_t>(m_grid.m_row_header_width + m_grid.cell_width());
    const int32_t top = kGridMargin + height + 10;
    m_totals.Create(kTotalsGridId, hwnd(), kGridMargin, top, client_width - kGridMargin, top + 110, 0);
}

bool CPurchasingForecastDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    for (int32_t r = 0; r < static_cast<int32_t>(m_table.products.size()); ++r) {
        const auto& row = m_table.products[static_cast<size_t>(r)];
        if (row.need.empty()) {  // withdrawn: nothing forecast
            for (int32_t c = 0; c <= static_cast<int32_t>(m_codes.size()); ++c) m_grid.SetCellText(r, c, "");
            continue;
        }
        m_grid.SetCellInt(r, 0, row.forecast);
        for (size_t k = 0; k < row.need.size(); ++k)
            m_grid.SetCellText(r, static_cast<int32_t>(k + 1), row.need[k] == 0 ? "---" : std::to_string(row.need[k]));
    }
    const std::vector<int32_t>* totals[5] = {&m_table.needed, &m_table.in_order, &m_table.inventory, &m_table.wip,
                                            &m_table.to_order};
    for (int32_t r = 0; r < 5; ++r)
        for (size_t k = 0; k < m_codes.size(); ++k)
            m_totals.SetCellText(r, static_cast<int32_t>(k), std::to_string((*totals[r])[k]));
    return true;
}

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
    constexpr plat::Colorref kBlue = 0xFF0000;
    constexpr plat::Colorref kDarkBlue = 0x800000;
    graph.AddLegend(translate_text("Consumed units"), kBlue);
    float months[12] = {};
    model.clock_link().last_12_months(months);
    graph.SetMonthOrder(months);
    int32_t entry = 0;
    model.for_each_material([&](int16_t f, int16_t, const Material& m) {
        const std::string code{model.families[f].letter, m.letter};
        graph.SetLine(entry++, 0, code.c_str(), m.monthly_consumption, kBlue, kDarkBlue);
    });
    graph.do_modal();
}
