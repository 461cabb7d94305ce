#pragma once
// The four departments of a session joined together: the clock and shell every department
// sees, and each department's adapters for its neighbours. The department views own the
// models; connect_department_views builds them over these links and points every adapter at
// the model it stands for.
#include <memory>

#include "shell/department_wiring.h"
#include "shell/session_links.h"

class CFinanceView;
class CMarketingView;
class CProductionView;
class CPurchasingView;
class CReputationPane;
class ClockCalendar;
class FinanceForMarketing;
class FinanceForPurchasing;
class ParametersFile;
class SessionRun;

class DepartmentLinks {
public:
    explicit DepartmentLinks(ClockCalendar& clock);
    ~DepartmentLinks();
    DepartmentLinks(const DepartmentLinks&) = delete;
    DepartmentLinks& operator=(const DepartmentLinks&) = delete;

    // The run the clock's minute counter, Hold and the step come from, and the reputation pane
    // the monthly delivery ratios roll into.
    void attach_session(SessionRun& run, CReputationPane& reputation);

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
    // Made with Finance's model, which they hold by reference.
    std::unique_ptr<FinanceForMarketing> finance_for_marketing;
    std::unique_ptr<FinanceForPurchasing> finance_for_purchasing;
};

// Finance first: the others reach it when they are built. A second call rebuilds all four.
void connect_department_views(DepartmentLinks& links, CMarketingView& marketing, CProductionView& production,
                              CPurchasingView& purchasing, CFinanceView& finance);

// A scenario holding a JOBSHOP section runs as a job shop; asked of the indexed file before
// the departments load.
bool scenario_is_jobshop(const ParametersFile& file);
