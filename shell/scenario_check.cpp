#include "shell/scenario_check.h"

#include "core/fatal.h"
#include "core/params.h"
#include "department/clock_calendar.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/scenario_loading.h"
#include "shell/session_company.h"
#include "shell/session_run.h"
#include "shell/session_timer.h"
#include "shell/status_panes.h"
#include "shell/vosk_view.h"

std::optional<std::string> scenario_load_failure(const std::string& path) {
    // The departments as the program ships them, whatever stands in for them on screen.
    const DepartmentFactories factories = DepartmentFactories::standard();
    const TrialLoadScope trial;
    try {
        // Declared in the order a session builds them, so that they go in the order it ends:
        // the run first, then the views with their models, then the links they hold.
        ClockCalendar clock;
        CReputationPane reputation;  // never created as a window: nothing is drawn
        SessionTimer timer;
        DepartmentLinks links(clock);
        const std::unique_ptr<CMarketingView> marketing = factories.marketing();
        const std::unique_ptr<CProductionView> production = factories.production();
        const std::unique_ptr<CPurchasingView> purchasing = factories.purchasing();
        const std::unique_ptr<CFinanceView> finance = factories.finance();
        connect_department_views(links, *marketing, *production, *purchasing, *finance);
        const SessionDepartments departments{marketing.get(), production.get(), purchasing.get(), finance.get()};
        SessionRunHost quiet;
        SessionRun run(clock, timer, departments, quiet);
        links.attach_session(run, reputation);

        ParametersFile file;
        open_parameters_file(path, file);
        links.shell_link.set_jobshop(scenario_is_jobshop(file));
        load_scenario_data(file, ScenarioTargets{clock, reputation.History(), timer, departments});
    } catch (const LoadRefused& refused) {
        return refused.text;
    }
    return std::nullopt;
}
