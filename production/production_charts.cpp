#include "production/production_charts.h"

#include "controls/chart_dialog.h"
#include "core/language.h"

void fill_mrp_load_profile(CChartDialog& chart, const std::string& machine_name, const std::vector<float>& x,
                           const std::vector<float>& y) {
    chart.m_title = translate_text("Load Profile") + " - " + machine_name;
    chart.m_y_title = translate_text("Percentage");
    chart.set_help_context(MRP_LOAD_PROFILE_HELP);
    chart.AddSeries(x.data(), y.data(), static_cast<int16_t>(x.size()), 0, plat::rgb(0, 0, 255), 2, 0);
}

void fill_machine_times(CMonthlyChartDialog& chart, const ProductionDisplay::MachineTimes& machine,
                        const float months[12]) {
    chart.m_title = translate_text("Machine Times Graph");
    if (!machine.name.empty()) chart.m_title += " - " + machine.name;
    chart.set_help_context(MACHINE_TIMES_HELP);
    const plat::Colorref yellow = plat::rgb(255, 255, 0), navy = plat::rgb(0, 0, 128), olive = plat::rgb(128, 128, 0),
                         red = plat::rgb(255, 0, 0);
    chart.AddLegend("Process", yellow);
    chart.AddLegend("Idle", navy);
    chart.AddLegend("Setup", olive);
    chart.AddLegend("Break", red);
    chart.SetMonthOrder(months);
    chart.AddMonthlySeries(machine.production, 0, yellow, 2, 0);
    chart.AddMonthlySeries(machine.idle, 0, navy, 2, 0);
    chart.AddMonthlySeries(machine.breaks, 0, red, 2, 0);
    chart.AddMonthlySeries(machine.setup, 0, olive, 2, 0);
}
