#pragma once
// The Purchasing department's view: owns the purchasing model and forwards the department
// protocol to it. Until the purchasing drawing and menus come it shows its title bar and no
// menu entries; until the wiring gives it its neighbours it has no model and answers with the
// base's defaults.
#include <cstdint>
#include <memory>

#include "purchasing/purchasing_model.h"
#include "department/department_view.h"

class CPurchasingView : public CDepartmentView {
public:
    static constexpr const char* kKeyName = "Purchasing View";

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
    void save_state(BinFile& file, std::string_view version) override;
    void load_state(BinFile& file, std::string_view version) override;

protected:
    // The title bar; the material boxes come with the purchasing drawing.
    void OnPaint();

    MSGMAP_DECLARE()

private:
    std::unique_ptr<PurchasingModel> m_model;
};
