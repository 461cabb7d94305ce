/*
 * Fills the two chart dialogs with titles, help contexts, legends and series, and leaves showing
 * them to the caller. The values stay in the caller's arrays.
 */
#include "production/production_charts.h"

#include "controls/chart_dialog.h"
#include "controls/summary_graph_dlg.h"
#include "core/language.h"

void fill_mrp_load_profile(CChartDialog& chart, const std::string& machine_name, const std::vector<float>& x,
                           const std::vector<float>& y) {
    chart.m_title = translate_text("Load Profile") + " - " + machine_name;
    chart.m_y_title = translate_text("Percentage");
    chart.set_help_context(MRP_LOAD_PROFILE_HELP);
    // The number of points comes from x alone, so y must hold at least as many values.
    chart.AddSeries(x.data(), y.data(), static_cast<int16_t>(x.size()), 0, plat::rgb(0, 0, 255), 2, 0);
}

void fill_machine_times(CSummaryGraphDlg& graph, const std::vector<ProductionDisplay::MachineTimes>& machines,
                        const float months[12]) {
    graph.m_title = translate_text("Machine Times Graph");
    graph.m_y_title.clear();
    graph.m_label_text = "Machine:";
    graph.set_help_context(MACHINE_TIMES_HELP);
    const plat::Colorref yellow = plat::rgb(255, 255, 0), navy = plat::rgb(0, 0, 128), olive = plat::rgb(128, 128, 0),
                         red = plat::rgb(255, 0, 0), maroon = plat::rgb(128, 0, 0);
    graph.AddLegend("Process", yellow);
    graph.AddLegend("Idle", navy);
    graph.AddLegend("Setup", olive);
    graph.AddLegend("Break", red);
    graph.SetMonthOrder(months);
    // Each line's points take the darker colour of the palette; navy and olive are dark already.
    int32_t entry = 0;
    // Taken by reference, because the graph reads these arrays while it shows and a loop copy
    // would be gone by then.
    for (const ProductionDisplay::MachineTimes& machine : machines) {
        const char* name = machine.name.c_str();
        // The slots run process, idle, break, setup, while the legend lists setup before break.
        // Only the colours tie a line to its legend text, so change a colour in both places.
        graph.SetLine(entry, 0, name, machine.production, yellow, olive);
        graph.SetLine(entry, 1, name, machine.idle, navy, navy);
        graph.SetLine(entry, 2, name, machine.breaks, red, maroon);
        graph.SetLine(entry, 3, name, machine.setup, olive, olive);
        ++entry;
    }
}
