#pragma once
// The four department models of a session joined through their neighbour adapters and the
// session's clock and run, with each model offered to the session as a SessionDepartment.
// Until the department views own their models this is how a session runs them; the views'
// own wiring can take the same adapters.
#include <memory>
#include <string>

#include "finance/finance_for_marketing.h"
#include "finance/finance_for_purchasing.h"
#include "finance/finance_model.h"
#include "marketing/marketing_model.h"
#include "production/production_model.h"
#include "purchasing/purchasing_model.h"
#include "shell/department_wiring.h"
#include "shell/base/session_departments.h"
#include "shell/session_links.h"

class ClockCalendar;
class SessionRun;
struct ReputationHistory;

// Each model answering the session's protocol.
class MarketingDepartment : public SessionDepartment {
public:
    explicit MarketingDepartment(MarketingModel& model) : m_model(model) {}
    void LoadScenario(const ParametersFile& file) override { m_model.load_data(file); }
    void OnDataLoaded() override { m_model.init_throughput_history(); }
    void OnNewYear() override { m_model.OnNewYear(); }
    void OnNewMonth() override { m_model.OnNewMonth(); }
    int32_t OnNewDay(int16_t kind) override { return m_model.OnNewDay(kind); }
    int16_t CheckPolicies() override { return m_model.CheckPolicies(); }
    void ResumeFromHold() override { m_model.ResumeFromHold(); }

private:
    MarketingModel& m_model;
};

class PurchasingDepartment : public SessionDepartment {
public:
    explicit PurchasingDepartment(PurchasingModel& model) : m_model(model) {}
    void LoadScenario(const ParametersFile& file) override { m_model.LoadData(file); }
    void OnNewYear() override { m_model.OnNewYear(); }
    void OnNewMonth() override { m_model.OnNewMonth(); }
    int32_t OnNewDay(int16_t kind) override { return m_model.OnNewDay(kind); }
    void OnMinute() override { m_model.OnMinute(); }
    int16_t CheckPolicies() override { return m_model.CheckPolicies(); }
    void ResumeFromHold() override { m_model.ResumeFromHold(); }

private:
    PurchasingModel& m_model;
};

class ProductionDepartment : public SessionDepartment {
public:
    ProductionDepartment(ProductionModel& model, const ClockCalendar& clock) : m_model(model), m_clock(clock) {}
    // The four production sections; the week counter starts from the clock's day.
    void LoadScenario(const ParametersFile& file) override;
    void OnDataLoaded() override { m_model.after_load_data(); }
    void OnNewYear() override { m_model.on_new_year(); }
    void OnNewMonth() override { m_model.on_new_month(); }
    void OnNewWeek() override { m_model.on_new_week(); }
    int32_t OnNewDay(int16_t) override { return m_model.on_new_day(); }
    void OnMinute() override { m_model.on_minute(); }

private:
    ProductionModel& m_model;
    const ClockCalendar& m_clock;
    // The model reads the sections' text where it lies.
    std::string m_sections[4];
};

class FinanceDepartment : public SessionDepartment {
public:
    explicit FinanceDepartment(FinanceModel& model) : m_model(model) {}
    void LoadScenario(const ParametersFile& file) override { load_finance_section(m_model, file); }
    void OnDataLoaded() override { m_model.init_finance_after_load(); }
    void OnNewYear() override { m_model.OnNewYear(); }
    void OnNewMonth() override { m_model.OnNewMonth(); }
    int32_t OnNewDay(int16_t) override { return m_model.OnNewDay(); }
    void OnMinute() override { m_model.OnMinute(); }

private:
    FinanceModel& m_model;
};

// Members are declared in construction order: adapters, then Finance (which the others take
// by reference), then the other models.
class WiredCompany {
public:
    explicit WiredCompany(ClockCalendar& clock);
    WiredCompany(const WiredCompany&) = delete;
    WiredCompany& operator=(const WiredCompany&) = delete;

    // The run the clock's minute counter, Hold and the step come from, and the history the
    // monthly delivery ratios roll into.
    void attach_session(SessionRun& run, ReputationHistory& reputation);
    SessionDepartments departments();

    SessionClockLink clock_link;
    SessionShellLink shell_link;
    MarketingForProduction marketing_for_production;
    MarketingForPurchasing marketing_for_purchasing;
    MarketingForFinance marketing_for_finance;
    ProductionForMarketing production_for_marketing;
    ProductionForPurchasing production_for_purchasing;
    ProductionForFinance production_for_finance;
    PurchasingForProduction purchasing_for_production;
    PurchasingForMarketing purchasing_for_marketing;
    PurchasingForFinance purchasing_for_finance;

    FinanceModel finance;
    FinanceForMarketing finance_for_marketing{finance};
    FinanceForPurchasing finance_for_purchasing{finance};
    PurchasingModel purchasing;
    MarketingModel marketing;
    ProductionModel production;

    MarketingDepartment marketing_department{marketing};
    PurchasingDepartment purchasing_department{purchasing};
    ProductionDepartment production_department;
    FinanceDepartment finance_department{finance};
};

// Points every adapter at its model.
void connect_departments(WiredCompany& company);

// A scenario holding a JOBSHOP section runs as a job shop; asked of the indexed file before
// the departments load.
bool scenario_is_jobshop(const ParametersFile& file);
