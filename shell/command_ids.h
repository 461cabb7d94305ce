#pragma once
// Command ids of the simulator's menus, accelerators and toolbar (the department switches,
// CMD_MARKETING to CMD_MANAGEMENT, come with the department view).
#include <cstdint>

enum : uint32_t {
    CMD_OPEN = 32771,
    CMD_SAVE = 32772,
    CMD_RUN = 32774,
    CMD_INFORMATION = 32775,
    CMD_EXIT = 32783,
    CMD_RUN_ON_DAY = 32784,
    CMD_RESTORE_HOLD = 32785,
    CMD_STOP = 32786,
    CMD_HELP_CONTENTS = 32787,
    CMD_HELP_INDEX = 32789,
    CMD_MACHINE_WORK_PERCENT = 32790,
    CMD_BACKGROUND_STORY = 32793,
    CMD_CONTINUE = 32794,
    CMD_SAVE_POLICIES = 32797,
    CMD_LOAD_POLICIES = 32798,
    CMD_INC_TIMER = 32799,
    CMD_INTERMISSION = 32800,
    CMD_SHOW_ID = 32801,
    CMD_CLOSE_SESSION = 32802,
    CMD_VIEW_GRAPH = 32803,
    CMD_RUN_TUTORIAL = 32806,
    CMD_CHANGE_SEED = 32808,
    CMD_POLICY_DECISIONS = 32809,
    CMD_LOGGING = 32810,
    CMD_WRITE_LANG = 32811,
    CMD_COMPARE = 32812,
    CMD_SHOW_FG = 32813,
    CMD_DECISIONS_CENTER = 32815,
    CMD_VERSION = 32816,
    CMD_VIEW_TOTAL_LOAD = 32817,
    CMD_SUMMARY_GRAPHS = 32818,
    CMD_PROFIT_GRAPH = 32819,
    CMD_GUIDED_RUNS = 32821,
    CMD_PAUSE_EVENTS = 32824,
    CMD_RUN_YEAR = 32827,
    CMD_OPEN_RED_LINE = 32828,
    CMD_CLOSE_RED_LINE = 32829,
    // Ctrl+F: the forecast of the department shown, as its menu item advertises.
    CMD_FORECAST_KEY = 32830,
    CMD_ABOUT = 57664,
};

// Department menu items: 301-399 Information, 401-499 Actions, 501-599 Policies; of these
// only the first 23, 20 and 15 can be chosen.
constexpr uint32_t DEPARTMENT_ITEMS_FIRST = 301;
constexpr uint32_t DEPARTMENT_ITEMS_LAST = 599;

// Without a session only these commands act; every other command of the program, the
// department items included, does nothing and shows disabled, because their handlers read
// the clock, the panes and the department views, which exist only with a session.
bool command_allowed_without_session(uint32_t id);
// The program's own commands (department items and the 32768 range, below the platform's
// standard ids).
bool is_program_command(uint32_t id);
