#pragma once
// The Marketing department's view: owns the marketing model and forwards the department
// protocol to it. Until the wiring gives it its neighbours it has no model and answers with
// the base's defaults.
#include <cstdint>
#include <memory>

#include "marketing/marketing_model.h"
#include "shell/base/department_view.h"

class CMarketingView : public CDepartmentView {
public:
    static constexpr const char* kKeyName = "Marketing View";

    CMarketingView();
    ~CMarketingView() override;

    // Builds the model over its neighbours; a second call replaces it.
    void connect_model(MarketingClock& clock, MarketingShell& shell, MarketingProduction& production,
                       MarketingPurchasing& purchasing, MarketingFinance& finance);
    // Null until connect_model.
    MarketingModel* model() const { return m_model.get(); }

    // Asked before the view becomes current; reads the production link mode only.
    virtual void check_link_mode() {}

    // The marketing sections; the throughput history once every department has loaded.
    void LoadScenario(const ParametersFile& file) override;
    void OnDataLoaded() override;
    void OnNewYear() override;
    void OnNewMonth() override;
    int32_t OnNewDay(int16_t kind) override;
    void ResumeFromHold() override;
    int16_t CheckPolicies() override;
    void BuildMenuTexts() override;
    void OnMenuCommand(int32_t command_index) override;
    void ShowHelp() override;

private:
    std::unique_ptr<MarketingModel> m_model;
};
