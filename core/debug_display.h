#pragma once
// A developer's display of named values: row r is a white box 220 x 20 pixels at y = 20 x r
// holding "name=value", shown in a small window that stays on top of the program's others.
#include <cstdint>
#include <string_view>

void debug_show_value(int32_t row, std::string_view name, std::string_view value);
void debug_show_long(int32_t row, std::string_view name, int32_t value);
// The value as "%0.5f".
void debug_show_double(int32_t row, std::string_view name, double value);
// "ThreadID" and the current thread's id.
void debug_show_thread(int32_t row);
// Returns after n empty rounds of a loop.
void debug_delay(int32_t n);

// The display's window (0 before the first row is shown), for a test to look at.
uint32_t debug_display_window();
