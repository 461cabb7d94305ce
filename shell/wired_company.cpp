/*
 * Joins the four department models into one company that a session can run. The constructor builds
 * the models around adapters whose model pointers are still to be filled in, and
 * connect_departments sets those pointers once the models exist. attach_session then supplies the
 * run and the reputation history, so it belongs between construction and the running of a session.
 * The session reaches the models through the pointers that departments() returns.
 */
#include "shell/wired_company.h"

#include "core/params.h"
#include "production/production_scenario.h"
#include "shell/base/clock_calendar.h"
#include "shell/session_run.h"

void ProductionDepartment::LoadScenario(const ParametersFile& file) {
    const char* const names[4] = {"RMachines", "RJobs", "RProducts", "PRODUCTION"};
    int32_t length = 0;
    for (int i = 0; i < 4; ++i) read_section(file, names[i], m_sections[i], length, 1);
    // This list and names[] must keep the same order: index 3, for instance, is PRODUCTION in
    // both.
    load_production_data(m_model, ProductionSections{m_sections[0], m_sections[1], m_sections[2], m_sections[3]},
                         m_clock.CurrentTime().day);
}

// The member order in the class, not the order of this list, decides what is built first.
WiredCompany::WiredCompany(ClockCalendar& clock)
    : clock_link(clock),
      finance(FinanceNeighbours{clock_link, shell_link, marketing_for_finance, purchasing_for_finance,
                                production_for_finance}),
      purchasing(clock_link, shell_link, finance_for_purchasing, marketing_for_purchasing, production_for_purchasing),
      marketing(clock_link, shell_link, production_for_marketing, purchasing_for_marketing, finance_for_marketing),
      production(clock_link, marketing_for_production, purchasing_for_production, finance),
      production_department(production, clock) {
    connect_departments(*this);
}

void WiredCompany::attach_session(SessionRun& run, ReputationHistory& reputation) {
    clock_link.set_run(&run);
    shell_link.set_run(&run);
    shell_link.set_reputation(&reputation);
}

// The pointers lead to members of this object, so they last no longer than the company does.
SessionDepartments WiredCompany::departments() {
    return SessionDepartments{&marketing_department, &production_department, &purchasing_department,
                              &finance_department};
}

// The production adapters for Marketing and Purchasing are also given the purchasing model.
void connect_departments(WiredCompany& c) {
    c.marketing_for_production.model = &c.marketing;
    c.marketing_for_purchasing.model = &c.marketing;
    c.marketing_for_finance.model = &c.marketing;
    c.production_for_marketing.model = &c.production;
    c.production_for_marketing.purchasing = &c.purchasing;
    c.production_for_purchasing.model = &c.production;
    c.production_for_purchasing.purchasing = &c.purchasing;
    c.production_for_finance.model = &c.production;
    c.purchasing_for_production.model = &c.purchasing;
    c.purchasing_for_marketing.model = &c.purchasing;
    c.purchasing_for_finance.model = &c.purchasing;
}

// The first section with exactly this name settles it; an index without sections gives false.
bool scenario_is_jobshop(const ParametersFile& file) {
    for (int16_t i = 0; i < file.index().count(); ++i)
        if (file.index().Get(i)->name == "JOBSHOP") return true;
    return false;
}
