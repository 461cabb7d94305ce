#pragma once
// The shell's own scenario sections (DEBUG, NEW_FEATURES), the seeding of the generator at
// session start, the program's command-line switches and the fixed menu tables.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sim_time.h"

class ParametersFile;
class ClockCalendar;

// DEBUG: five switches. 1 picks what the marketing product boxes show, 3 is Finance's, the
// rest are kept.
struct DebugSwitches {
    int16_t values[5] = {};
    int16_t get(int16_t n) const { return values[n - 1]; }
};
// A missing section, record or item stops the program with the data-loading report.
DebugSwitches load_debug_section(const ParametersFile& file);

enum : int16_t { SEED_FROM_CLOCK = -1, SEED_ASK_TRAINEE = 0 };

// NEW_FEATURES as read over the defaults; "-1" keeps an item's default.
struct NewFeatures {
    bool present = false;
    // Start department 0 Marketing, 1 Production, 2 Purchasing, 3 Finance.
    int16_t start_department = 0;
    std::string story_file;
    int16_t seed_mode = SEED_FROM_CLOCK;
    int32_t item5 = 0;
    int32_t item6 = 0;
};
// Item 1 replaces the clock's end date; an item that is not a six-digit date stops the program
// with the data-loading report, as the start date does. A start department outside 0-3 gives
// Marketing.
NewFeatures load_new_features(const ParametersFile& file, ClockCalendar& clock);

// Toolbar command of a start department (Marketing for any value outside 0-3).
uint32_t start_department_command(int16_t start_department);

// The generator's seeding at session start: srand from the current time, two draws kept for
// the run log's header, then the seed by mode (from the clock for -1 and 0, the mode itself
// otherwise). Mode 0 then asks the trainee for a seed: the caller does that.
struct SessionSeed {
    uint32_t seed = 0;
    int first_draw = 0;
    int second_draw = 0;
};
SessionSeed seed_session(int16_t seed_mode);

// The program's switches from its command line, from the third argument on.
struct CommandLineSwitches {
    int16_t vga = 0;
    int16_t s = 1;
    int16_t l = 1;
    int16_t replay = 0;
    int16_t replay_number = 0;
};
CommandLineSwitches read_command_line(const std::vector<std::string>& arguments);

// One of the main view's fixed menu tables: texts[0] the title, ids from first_id.
struct FixedMenuTable {
    int16_t x = 0;
    int16_t first_id = 0;
    std::vector<std::string> texts;
};
// General, View, Information, Actions and Policies as the program fills them without a scenario.
std::vector<FixedMenuTable> fixed_menu_tables();

// The state files of a session are named after the scenario path cut at the first dot of its
// file name.
std::string session_base_name(const std::string& scenario_path);
