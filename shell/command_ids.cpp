/*
 * Classifies command ids by a fixed list of those allowed without a session and by the ranges that
 * belong to the program.
 */
#include "shell/command_ids.h"

namespace {

constexpr uint32_t kAllowedWithoutSession[] = {
    CMD_OPEN,    CMD_EXIT,    CMD_HELP_CONTENTS, CMD_HELP_INDEX, CMD_SHOW_ID,      CMD_RUN_TUTORIAL,
    CMD_LOGGING, CMD_WRITE_LANG, CMD_VERSION,    CMD_GUIDED_RUNS, CMD_PAUSE_EVENTS, CMD_ABOUT,
};

// The platform's standard command ids start here.
constexpr uint32_t kStandardCommandsFirst = 0xE000;

}  // namespace

bool command_allowed_without_session(uint32_t id) {
    for (uint32_t allowed : kAllowedWithoutSession) {
        if (id == allowed) return true;
    }
    return false;
}

// CMD_ABOUT is 0xE140, above both ranges, so it gives false here although the list above allows
// it.
bool is_program_command(uint32_t id) {
    return (id >= DEPARTMENT_ITEMS_FIRST && id <= DEPARTMENT_ITEMS_LAST) || (id >= 0x8000 && id < kStandardCommandsFirst);
}
