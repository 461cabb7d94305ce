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

    // ---- what the model asks of its display
    bool is_active() const override { return active(); }
    // Machine boxes come with the floor drawing.
    void redraw_unit_rows(RMachine&) override {}
    void redraw_machine_box(RMachine&) override {}
    void show_message(const std::string& text, const std::string& caption, bool translate) override;
    void not_implemented(const std::string& key) override;
    void draw_text_box(const std::string& text, int32_t x, int32_t y) override;
    void show_mrp_load_profile(const std::string& machine_name, const std::vector<float>& x,
                               const std::vector<float>& y) override;
    // The machine the production dialogs work on, its twelve months; the picker over every
    // machine comes with the summary graph dialog.
    void show_machine_times_graph(const std::vector<MachineTimes>& machines) override;

    bool total_load_checked() const;
    // 16 with the total load shown, else 12.
    int16_t help_context() const { return total_load_checked() ? 16 : 12; }
    plat::Hwnd total_load_box() const { return m_total_load.hwnd(); }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnCtlColor(plat::WParam wparam, plat::LParam lparam);
    // The check box's click; a menu or accelerator command 303 carries no control and is not it.
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void OnTotalLoad();

    MSGMAP_DECLARE()

private:
    // The model reads the sections' text where it lies.
    std::string m_sections[4];
    CInfoPopup m_info_popup;
    // Outlives the model that calls it.
    std::unique_ptr<PlanningHooks> m_planning;
    std::unique_ptr<ProductionModel> m_model;
    plat::Button m_total_load;
};
