#pragma once
// The Production department's view: owns the production model, forwards the department
// protocol to it and shows the "View total load" check box. Until the wiring gives it its
// neighbours it has no model and answers the shell with neutral values: the clock redraws at
// full hours, nothing is late.
#include <cstdint>
#include <memory>
#include <string>

#include "controls/info_popup.h"
#include "plat/controls.h"
#include "production/planning/planning_hooks.h"
#include "production/production_model.h"
#include "department/department_view.h"
#include "production/dialogs/production_dialog_runs.h"

// Child id of the check box; the Information menu's command 303 is another thing.
constexpr uint32_t TOTAL_LOAD_BOX_ID = 303;

class CProductionView : public CDepartmentView, public ProductionDisplay {
public:
    static constexpr const char* kKeyName = "Production View";

    CProductionView();
    ~CProductionView() override;

    // Builds the model over its neighbours and makes this view its display; a second call
    // replaces it.
    void connect_model(ShellClock& clock, MarketingLink& marketing, PurchasingLink& purchasing,
                       FinanceLink& finance);
    // Null until connect_model.
    ProductionModel* model() const { return m_model.get(); }
    // The view's one pop-up: WO Diagram shows a job's inputs in it.
    CInfoPopup& info_popup() { return m_info_popup; }

    // The clock's display code while Production is shown: 0, 1 or 2.
    virtual int16_t get_display_frequency() const;
    // Rebuilds the main view's red warning list after Production becomes current.
    virtual void report_late_items();
    // The same for a session just reopened: the Warning buttons as its state calls for, its
    // orders' priorities as they were saved.
    void show_late_items_keeping_priorities();

    // ---- the department protocol
    // The four production sections; the week counter starts from the clock's day.
    void LoadScenario(const ParametersFile& file) override;
    void OnDataLoaded() override;
    void OnNewYear() override;
    void OnNewMonth() override;
    void OnNewWeek() override;
    int32_t OnNewDay(int16_t kind) override;
    void OnMinute() override;
    void ShowHelp() override;
    // "%s.PRD": written whole; read only after the whole file was checked against a model
    // loaded afresh from the scenario, so a damaged file marks its BinFile failed, names what
    // is wrong on standard error and leaves this model as it was.
    void save_state(BinFile& file, std::string_view version) override;
    void load_state(BinFile& file, std::string_view version) override;
    // The check alone, reading the file from where it stands, ahead of Marketing's file being
    // taken: true when it is sound. A product introduced during the run is known by its name
    // here; load_state checks its place in Marketing's family again once Marketing holds it.
    bool check_state(BinFile& file, std::string_view version) override;

    // ---- what the model asks of its display
    bool is_active() const override { return active(); }
    // The changed columns of the machine's unit rows, and its whole box; both only while the
    // view is the current department and shows its boxes.
    void redraw_unit_rows(RMachine& machine) override;
    void redraw_machine_box(RMachine& machine) override;
    void show_message(const std::string& text, const std::string& caption, bool translate) override;
    void not_implemented(const std::string& key) override;
    void draw_text_box(const std::string& text, int32_t x, int32_t y) override;
    void show_mrp_load_profile(const std::string& machine_name, const std::vector<float>& x,
                               const std::vector<float>& y) override;
    // The machine the production dialogs work on, its twelve months; the picker over every
    // machine comes with the summary graph dialog.
    void show_machine_times_graph(const std::vector<MachineTimes>& machines) override;

    // ---- the menus and their commands (production_view_menus.cpp, production_commands.cpp)
    void BuildMenuTexts() override;
    // Ids 301-318, 401-414 and 501-514 run their command; any other id does nothing.
    void OnMenuCommand(int32_t command_index) override;
    // The dialogs of other files; null restores the stand-ins.
    void set_dialog_runs(ProductionDialogRuns* runs) { m_runs = runs ? runs : &m_dialogs; }
    ProductionDialogRuns& dialog_runs() const { return *m_runs; }

    // The pickers: an index into the machines, products or work orders, or -1.
    virtual int16_t select_machine(const std::string& caption);
    virtual int16_t select_common_part(const std::string& caption);
    virtual int16_t select_product(const std::string& caption);
    virtual int16_t select_work_order(const std::string& caption);

    // Entry points of the shell, Marketing, the machines and the companion.
    void OnMasterProductionSchedule();
    void OnMachinePolicy(int16_t machine_index);
    void OnWorkOrderPlanning();
    void OnRedLevelPolicy();
    void OnScheduleEnd(int16_t machine_index);
    void OnManualScheduling(int16_t machine_index);
    // -1 asks for the machine.
    void OnSchedulingOptions(int16_t machine_index);
    void run_schedules_options(int16_t machine_index) override { OnSchedulingOptions(machine_index); }
    void on_schedule_end(int16_t machine_index) override { OnScheduleEnd(machine_index); }
    void open_master_production_schedule() override { OnMasterProductionSchedule(); }

    void OnMachineInformation();
    void OnMachinesUtilization();
    void OnMachineTimeGraph();
    void OnMachineMaterials();
    void OnMachinesTotalLoad();
    void OnJobsInformation();
    void OnWorkOrderStatus();
    void OnRoutingDiagram();
    void OnRawMaterialReleaseList();
    void OnProductionTimes();
    void OnRoughCutCapacity();
    void OnMrpLoadProfile();
    void OnWoLeadTimeStatistics();
    void OnAllProductsRouting();
    void OnUnassignedCommonParts();
    void OnSetUnitManually();
    void OnProductionOrder();
    void OnEditForecast();
    void OnRemoveWorkOrder();
    void OnBuyMachineUnit();
    void OnAddExtraShift();
    void OnRawMaterialReleasePolicy();
    void OnAssembleToOrder();
    void OnPlanningForContracts();
    void OnMakeOrBuyDecision();
    void OnProductPriority();
    void OnDbrConstraint();
    void OnShippingBuffers();

    bool total_load_checked() const;
    // 16 with the total load shown, else 12.
    int16_t help_context() const { return total_load_checked() ? 16 : 12; }
    plat::Hwnd total_load_box() const { return m_total_load.hwnd(); }

    // ---- the shop floor's boxes
    // The boxes stand at their guided places while a tutorial or guided run plays (the host
    // says so), or when set here.
    void set_guided_layout(bool guided);
    // Every machine box, as placed for the run shown (guided or not).
    plat::Size LayoutSize() const override;
    bool guided() const;
    // The configuration's setting: the "View total load" check box shows or hides.
    void show_graph_controls(bool shown);
    // The machine whose drawn box holds the point, the first in list order; -1 for none.
    int16_t machine_at(int32_t x, int32_t y) const;
    // Every machine's loads again; with the total-load view on, every box redrawn.
    void redraw_total_load();
    // The loads again, the total-load flag off (the check box keeps its state), a repaint.
    void update_total_load_view();
    // A click on a machine's box: its waiting work orders. The Waiting WO's dialog replaces
    // this; until then it names the missing screen.
    virtual void OnMachineClicked(int16_t machine_index);

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnCtlColor(plat::WParam wparam, plat::LParam lparam);
    // The check box's click; a menu or accelerator command 303 carries no control and is not it.
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void OnTotalLoad();
    plat::LResult OnMachineMouseMove(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnMachineClick(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

private:
    // The model reads the sections' text where it lies.
    std::string m_sections[4];
    CInfoPopup m_info_popup;
    // Outlives the model that calls it.
    std::unique_ptr<PlanningHooks> m_planning;
    std::unique_ptr<ProductionModel> m_model;
    plat::Button m_total_load;
    bool m_guided = false;
    bool m_graph_controls_shown = true;
    plat::Hcursor m_hand = 0;

    // The boxes can be drawn now: a model, a window, the current department.
    bool boxes_drawable() const;
    void paint_caption(plat::Hdc dc);

    ProductionDialogRuns m_dialogs;
    ProductionDialogRuns* m_runs = &m_dialogs;
};
