#pragma once
// Reading a scenario into a new session: the parameters file and its section index, then every
// section in the fixed order of the loaders.
#include <string>

#include "department/session_departments.h"
#include "shell/shell_sections.h"

class ClockCalendar;
class ParametersFile;
class SessionTimer;
struct ReputationHistory;

// Rebuilds the file's section index (one pass over its whole text). Answers the entry count.
int16_t load_parameters_file(ParametersFile& file);

// Reads the file, notes whether it is coded and indexes it; a file that cannot be read ends
// the program ("Unable to open paramters file").
void open_parameters_file(const std::string& path, ParametersFile& file);

// What the loaders fill.
struct ScenarioTargets {
    ClockCalendar& clock;
    ReputationHistory& reputation;
    SessionTimer& timer;
    SessionDepartments departments;
};

struct ShellSettings {
    DebugSwitches debug;
    NewFeatures features;
};

// A file without its closing section stops loading first, naming it; then TIME, STATUS and TIMER; the departments' loaders (Purchasing, Marketing, Production,
// Finance); DEBUG and NEW_FEATURES; each department's menus in the same order; then the
// post-load steps of Marketing, Finance and Production. The index goes once all have read.
ShellSettings load_scenario_data(ParametersFile& file, const ScenarioTargets& targets);
