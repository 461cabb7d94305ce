#pragma once
// The Purchasing department's view: owns the purchasing model and forwards the department
// protocol to it, and shows one box per material with its stock, its units on order and its
// status colour; a click on a box opens the material's information. Until the wiring gives it
// its neighbours it has no model, draws no box and answers with the base's defaults.
#include <cstdint>
#include <memory>

#include "department/department_view.h"
#include "purchasing/material_box_layout.h"
#include "purchasing/purchasing_model.h"

class CPurchasingView : public CDepartmentView, public PurchasingDisplay {
public:
    static constexpr const char* kKeyName = "Purchasing View";
    // The Purchasing forecast item, which Ctrl+F also opens while the view is shown.
    static constexpr int32_t kForecastCommand = 306;

    CPurchasingView();
    ~CPurchasingView() override;

    // Builds the model over its neighbours; a second call replaces it.
    void connect_model(PurchasingClock& clock, PurchasingShell& shell, PurchasingFinance& finance,
                       PurchasingMarketing& marketing, PurchasingProduction& production);
    // Null until connect_model.
    PurchasingModel* model() const { return m_model.get(); }

    // Both purchasing sections and every material's default supplier.
    void LoadScenario(const ParametersFile& file) override;
    void OnNewYear() override;
    void OnNewMonth() override;
    int32_t OnNewDay(int16_t kind) override;
    void OnMinute() override;
    void ResumeFromHold() override;
    int16_t CheckPolicies() override;
    void BuildMenuTexts() override;
    void OnMenuCommand(int32_t command_index) override;
    // The Legend button shows the purchasing legend.
    void ShowHelp() override { ShowLegend(); }
    virtual void ShowLegend();
    void save_state(BinFile& file, std::string_view version) override;
    void load_state(BinFile& file, std::string_view version) override;
    bool check_state(BinFile& file, std::string_view version) override;

    // While a guided run shows the companion window the boxes stand at their guided places.
    void set_guided_layout(bool guided);
    // Every material box, as placed for the run shown (guided or not).
    plat::Size LayoutSize() const override;
    bool guided_layout() const { return m_guided; }
    // The material whose box, as drawn, holds the point of the view; false outside every box.
    bool material_at_point(int32_t x, int32_t y, int16_t& family, int16_t& material) const;

    // ---- the boxes; each draws nothing while another department is on screen, and nothing
    // without a model
    void draw_all_materials() override;
    void draw_family(int16_t family);
    void draw_material_box(int16_t family, int16_t material);
    void draw_material_label(int16_t family, int16_t material);
    // Part 0 the stock and status, 2 the units on order, 3 the MRP flag; others draw nothing.
    void update_material_box(int16_t part, int16_t family, int16_t material) override;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnMouseMove(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

private:
    bool drawable() const;
    MaterialBoxFrame frame_of(int16_t family, int16_t material) const;
    // The drawing itself, for the painting and the public operations once they may draw.
    void paint_box(int16_t family, int16_t material);
    void paint_label(int16_t family, int16_t material);
    void paint_part(int16_t part, int16_t family, int16_t material);
    void fill_status_cell(int16_t family, int16_t material, plat::Colorref colour);

    std::unique_ptr<PurchasingModel> m_model;
    plat::Hcursor m_hand = 0;
    bool m_guided = false;
};
