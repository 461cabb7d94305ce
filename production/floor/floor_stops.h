#pragma once
// The fatal ends of the shop floor. Each shows its box and ends the process with a failure
// code, so nothing that runs the program mistakes a stop for a clean end.

// An object of the running floor could not be allocated: "NOT ENOUGHT MEMORY - " and the
// variable and routine, in the "Application Error" box.
[[noreturn]] void stop_floor_memory(const char* variable_and_routine);

// An allocation failed while a state file was being read: "NOT ENOUGH MEMORY (check_mem)"
// captioned "Error".
[[noreturn]] void stop_state_memory();

// The outcome arrays of a distribution could not be allocated.
[[noreturn]] void stop_random_table_memory();
