/*
 * Opens and indexes a parameters file, then passes that one file to the loaders in turn.
 * open_parameters_file must come before load_scenario_data, because the index it builds is emptied
 * once the sections are read.
 */
#include "shell/scenario_loading.h"

#include "core/fatal.h"
#include "core/params.h"
#include "core/section_index.h"
#include "department/clock_calendar.h"
#include "department/reputation_history.h"
#include "shell/session_timer.h"

int16_t load_parameters_file(ParametersFile& file) { return build_section_index(file); }

void open_parameters_file(const std::string& path, ParametersFile& file) {
    if (!file.load(path)) fatal_error("Unable to open paramters file");
    load_parameters_file(file);
}

ShellSettings load_scenario_data(ParametersFile& file, const ScenarioTargets& targets) {
    const SessionDepartments& d = targets.departments;
    require_closing_section(file);
    targets.clock.LoadTimeSection(file);
    targets.reputation.LoadStatusSection(file);
    targets.timer.LoadTimerSection(file);

    SessionDepartment* const loader_order[] = {d.purchasing, d.marketing, d.production, d.finance};
    for (SessionDepartment* department : loader_order) department->LoadScenario(file);

    ShellSettings settings;
    settings.debug = load_debug_section(file);
    // Takes the clock after LoadTimeSection has run on it.
    settings.features = load_new_features(file, targets.clock);

    for (SessionDepartment* department : loader_order) department->LoadMenuSection(file);
    // From here the sections can no longer be found through the index; reading the file again
    // needs load_parameters_file first.
    file.index().RemoveAll();

    for (SessionDepartment* department : {d.marketing, d.finance, d.production}) department->OnDataLoaded();
    return settings;
}
