/*
 * Reports failed memory allocations, with a separate message and way of stopping for the floor,
 * the state and the random table.
 */
#include "production/floor/floor_stops.h"

#include <string>

#include "core/fatal.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {
namespace msg {
constexpr const char* floor_memory = "NOT ENOUGHT MEMORY - ";
constexpr const char* state_memory = "NOT ENOUGH MEMORY (check_mem)";
constexpr const char* state_memory_caption = "Error";
constexpr const char* random_table_memory = "can't allocate memory for rrandom data";
}  // namespace msg

constexpr int state_memory_exit_code = 1;
// The distributions' own code, kept for both of their allocations.
constexpr int random_table_exit_code = 101;
}  // namespace

// The caller's text is appended to the message, so it should tell where the allocation failed.
void stop_floor_memory(const char* variable_and_routine) {
    fatal_error((std::string(msg::floor_memory) + variable_and_routine).c_str());
}

void stop_state_memory() {
    // The box has no owner window and waits for the user, so the message can be read before the
    // process ends.
    plat::message_box(0, msg::state_memory, msg::state_memory_caption, plat::MB_OK | plat::MB_ICONERROR);
    plat::exit_process(state_memory_exit_code);
}

void stop_random_table_memory() {
    not_implemented(msg::random_table_memory);
    plat::exit_process(random_table_exit_code);
}
