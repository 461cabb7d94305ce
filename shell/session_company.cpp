/*
 * Joins the four department models through small adapters. connect_department_views builds the
 * models over the adapters in DepartmentLinks, then fills in the adapters' model pointers, while
 * attach_session supplies the run and the reputation pane. The links must outlive the views, whose
 * models are built over them.
 */
#include "shell/session_company.h"

#include "core/params.h"
#include "finance/finance_for_marketing.h"
#include "finance/finance_for_purchasing.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/session_run.h"

DepartmentLinks::DepartmentLinks(ClockCalendar& clock) : clock_link(clock) {}

// Defined here, where FinanceForMarketing and FinanceForPurchasing are complete types, as their
// unique_ptr members need for deletion; the header only declares them.
DepartmentLinks::~DepartmentLinks() = default;

void DepartmentLinks::attach_session(SessionRun& run, CReputationPane& reputation) {
    clock_link.set_run(&run);
    shell_link.set_run(&run);
    shell_link.set_reputation(&reputation);
}

void connect_department_views(DepartmentLinks& l, CMarketingView& marketing, CProductionView& production,
                              CPurchasingView& purchasing, CFinanceView& finance) {
    finance.connect_model(FinanceNeighbours{l.clock_link, l.shell_link, l.marketing_for_finance,
                                            l.purchasing_for_finance, l.production_for_finance});
    // Taken after Finance's connect_model, which builds it. The two adapters below hold it by
    // reference and Production takes it directly, so Finance has to be connected first.
    FinanceModel& finance_model = *finance.model();
    l.finance_for_marketing = std::make_unique<FinanceForMarketing>(finance_model);
    l.finance_for_purchasing = std::make_unique<FinanceForPurchasing>(finance_model);
    purchasing.connect_model(l.clock_link, l.shell_link, *l.finance_for_purchasing, l.marketing_for_purchasing,
                             l.production_for_purchasing);
    marketing.connect_model(l.clock_link, l.shell_link, l.production_for_marketing, l.purchasing_for_marketing,
                            *l.finance_for_marketing);
    production.connect_model(l.clock_link, l.marketing_for_production, l.purchasing_for_production, finance_model);

    MarketingModel* m = marketing.model();
    ProductionModel* p = production.model();
    PurchasingModel* u = purchasing.model();
    // The adapters were handed to connect_model before these pointers were set, so until here a
    // call through one does not reach the new model.
    l.marketing_for_production.model = m;
    l.marketing_for_purchasing.model = m;
    l.marketing_for_finance.model = m;
    l.production_for_marketing.model = p;
    l.production_for_marketing.purchasing = u;
    l.production_for_purchasing.model = p;
    l.production_for_purchasing.purchasing = u;
    l.production_for_finance.model = p;
    l.purchasing_for_production.model = u;
    l.purchasing_for_marketing.model = u;
    l.purchasing_for_finance.model = u;
}

// The section's presence alone decides; its content is not read, and an emptied index gives false.
bool scenario_is_jobshop(const ParametersFile& file) {
    for (int16_t i = 0; i < file.index().count(); ++i)
        if (file.index().Get(i)->name == "JOBSHOP") return true;
    return false;
}
