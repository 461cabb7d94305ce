#include "marketing/marketing_view.h"

#include "shell/base/department_host.h"

CMarketingView::CMarketingView() = default;

CMarketingView::~CMarketingView() = default;

void CMarketingView::connect_model(MarketingClock& clock, MarketingShell& shell, MarketingProduction& production,
                                   MarketingPurchasing& purchasing, MarketingFinance& finance) {
    m_model = std::make_unique<MarketingModel>(clock, shell, production, purchasing, finance);
}

void CMarketingView::LoadScenario(const ParametersFile& file) {
    if (m_model) m_model->load_data(file);
}

void CMarketingView::OnDataLoaded() {
    if (m_model) m_model->init_throughput_history();
}

void CMarketingView::OnNewYear() {
    if (m_model) m_model->OnNewYear();
}

void CMarketingView::OnNewMonth() {
    if (m_model) m_model->OnNewMonth();
}

int32_t CMarketingView::OnNewDay(int16_t kind) { return m_model ? m_model->OnNewDay(kind) : 1; }

void CMarketingView::ResumeFromHold() {
    if (m_model) m_model->ResumeFromHold();
}

int16_t CMarketingView::CheckPolicies() { return m_model ? m_model->CheckPolicies() : 1; }

void CMarketingView::BuildMenuTexts() {
    if (m_model && host()) m_model->BuildMenuTexts(host()->menu_tables());
}

void CMarketingView::OnMenuCommand(int32_t command_index) {
    if (m_model) m_model->OnMenuCommand(command_index);
}

void CMarketingView::ShowHelp() {
    if (m_model) m_model->ShowHelp();
}
