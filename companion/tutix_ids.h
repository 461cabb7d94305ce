#pragma once
// The companion's messages with the simulator, its command ids and its control ids.
#include "core/companion_protocol.h"
#include "plat/types.h"

namespace tutix {

// Simulator to companion: wParam TUTOR_START (lParam: the low 16 bits of the simulator's frame)
// or TUTOR_CONTINUE (lParam: the code just carried out).
inline constexpr plat::Uint WM_TUTOR_STEP = MSG_COMPANION_STEP;
inline constexpr plat::WParam TUTOR_START = COMPANION_START;
inline constexpr plat::WParam TUTOR_CONTINUE = COMPANION_CONTINUE;

// Companion to the simulator's frame: carry out the block in the hand-over file, or the run is over.
inline constexpr plat::Uint WM_TUTOR_COMMAND = MSG_COMPANION_COMMAND;
inline constexpr plat::WParam TUTOR_EXECUTE = COMPANION_EXECUTE;
inline constexpr plat::WParam TUTOR_FINISHED = COMPANION_FINISHED;

// The Decisions tree to its frame: wParam what happened, lParam the item.
inline constexpr plat::Uint WM_TREE_NOTIFY = 1062;
inline constexpr plat::WParam TREE_EXPANDED = 1;
inline constexpr plat::WParam TREE_SELECTED = 2;

// Buttons and their keys.
inline constexpr uint32_t ID_EXIT_BUTTON = 32771;
inline constexpr uint32_t ID_CONTINUE_BUTTON = 32772;
inline constexpr uint32_t ID_EXIT_KEY = 32773;
inline constexpr uint32_t ID_CONTINUE_KEY = 32774;
inline constexpr uint32_t ID_DECISION_TREE = 13;

// The simulator's department commands, departments 1 to 3 of the decisions menu file.
inline constexpr uint32_t ID_DEPARTMENT_COMMANDS[3] = {32777, 32778, 32779};

// Resources of the companion.
inline constexpr int32_t IDR_MAINFRAME = 2;     // menu, accelerators and the program's icon
inline constexpr int32_t IDR_SCRIPT_MENU = 3;
inline constexpr int32_t IDB_DEPARTMENT_1 = 104;  // then 105, 106
inline constexpr int32_t IDB_ENTRY = 107;
inline constexpr int32_t IDB_ACTIONS_GROUP = 108;
inline constexpr int32_t IDB_POLICIES_GROUP = 109;

// The step timer and its pause after a command the simulator carried out or a posted command.
inline constexpr uint32_t STEP_TIMER = 1;
inline constexpr uint32_t CONTINUE_DELAY_MS = 250;
// Until the script's first text shows, how often the strip looks whether the simulator holds a
// box of its own up for the trainee.
inline constexpr uint32_t BOX_WATCH_TIMER = 2;
inline constexpr uint32_t BOX_WATCH_MS = 250;

// The hand-over file and the decisions menu file, in the current folder.
inline constexpr const char* HAND_OVER_FILE = HANDOVER_FILE;
inline constexpr const char* DECISION_MENU_FILE = DECISIONS_MENU_FILE;

inline constexpr const char* WINDOW_TITLE = COMPANION_WINDOW_TITLE;
inline constexpr const char* APP_NAME = "Tutix Windows Application";

}  // namespace tutix
