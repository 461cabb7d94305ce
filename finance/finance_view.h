#pragma once
// The Finance department's view: owns the finance model and forwards the department protocol
// to it, and shows the profit-and-loss statement or, with "Summary graphs" checked, the graph
// area. Until the wiring gives it its neighbours it has no model and answers the panes with
// neutral values: no cash, no profit, a report period ending today.
#include <cstdint>
#include <memory>

#include "core/sim_time.h"
#include "finance/finance_model.h"
#include "plat/controls.h"
#include "department/department_view.h"
#include "finance/graph_slots.h"
#include "finance/summary_graph_wnd.h"

class CProfitGraphDlg;

class CFinanceView : public CDepartmentView, public FinanceGraphs {
public:
    static constexpr const char* kKeyName = "Finance View";

    // The graphs draw through the library given (a test's recording one, else the real one).
    explicit CFinanceView(const GraphLibrary& graph_library = real_graph_library());
    ~CFinanceView() override;

    // The model's points for the graphs.
    void add_summary_points(const std::array<double, 7>& values) override;
    void add_profit_points(double profit, double due_date_performance) override;
    CSummaryGraphWnd& summary_graph() { return m_summary_graph; }
    // Null once its window is gone.
    CProfitGraphDlg* profit_graph() const;

    // Builds the model over its neighbours; a second call replaces it.
    void connect_model(const FinanceNeighbours& links);
    // Null until connect_model.
    FinanceModel* model() const { return m_model.get(); }
    // The statement with its figures and period box, and the controls placed at fixed points,
    // with room for the ones kept at the right edge.
    plat::Size LayoutSize() const override;

    virtual int32_t cash() const;
    // Net profit (mode 1) or tax (mode 0) of the period 'C' current year, 'L' last year or
    // 'A' accumulated.
    virtual int32_t compute_profit(char period, int16_t mode) const;
    // The net profit of the statement the period's report shows now.
    int32_t shown_net_profit(char period) const;
    // The report's first and last day.
    virtual void get_report_period(char report, SimTime& from, SimTime& to) const;

    // ---- the department protocol
    // The FINANCE section, then the start of every figure once all departments have loaded.
    void LoadScenario(const ParametersFile& file) override;
    void OnDataLoaded() override;
    void Activate() override;
    void Deactivate() override;
    void OnNewYear() override;
    void OnNewMonth() override;
    int32_t OnNewDay(int16_t kind) override;
    void OnMinute() override;
    void BuildMenuTexts() override;
    // The session's "%s.FNC" file.
    void save_state(BinFile& file, std::string_view version) override;
    void load_state(BinFile& file, std::string_view version) override;
    bool check_state(BinFile& file, std::string_view version) override;
    void OnMenuCommand(int32_t command_index) override;
    void ShowHelp() override;

    // The handlers of "Summary graphs" and "Show profit"; the shell's "Summary Graphs" and
    // "Profit Graph" commands call them too.
    void OnSummaryGraphs();
    void OnShowProfit();
    // The added-value box changed: the flag follows it and the statement is redrawn.
    void OnAddedValue();
    // The settings may hide "Summary graphs", "Show profit" and "Select" for the whole run.
    void show_graph_controls(bool shown);
    bool graph_controls_shown() const { return m_graph_controls_shown; }

    bool summary_graphs_checked() const;
    // 17 while the summary graphs show, else 14.
    int16_t help_context() const;
    // Whether the trainee asked for the profit graph with "Show profit".
    bool profit_graph_wanted() const { return m_profit_graph_wanted; }
    plat::Hwnd control(uint32_t id) const;
    plat::Hwnd profit_graph_window() const { return m_profit_graph; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnCtlColor(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnGraphButton(plat::WParam wparam, plat::LParam lparam);
    // A check box's click, told from a menu or accelerator command of the same id by its control.
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    // Select graphs, preset from the series' slots; OK gives the slots anew.
    virtual void dlg_select_graphs();
    // Applies the slots to the summary graph.
    virtual void show_selected_series();
    // The statement's frame, white boxes, labels and figures of the selected report.
    virtual void DrawStatement(plat::Hdc dc);

    MSGMAP_DECLARE()

private:
    std::unique_ptr<FinanceModel> m_model;
    plat::Button m_added_value;
    plat::Button m_summary_graphs;
    plat::Button m_show_profit;
    CImageButton m_select;
    const GraphLibrary& m_graph_library;
    CSummaryGraphWnd m_summary_graph;
    // The profit graph's window; the dialog object goes with it.
    plat::Hwnd m_profit_graph = 0;
    bool m_profit_graph_wanted = false;
    bool m_graph_controls_shown = true;
    SummarySlots m_summary_slots = kStartSlots;

public:
    const SummarySlots& summary_slots() const { return m_summary_slots; }
};
