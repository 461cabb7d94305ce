#pragma once
// Typed reads of a scenario record's items for the marketing loaders, and the checks that stop
// loading with the reader's report naming the item just read.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sim_time.h"

class ParametersFile;

namespace scenario_items {

// The named section into `section`: 1 when read, 0 when absent and not required (a required
// one that is absent stops loading).
int16_t read_marketing_section(const ParametersFile& file, const char* name, int16_t must_exist, std::string& section);
// The count in item 1 of the section's first record: a count above `most` stops the program
// with the overflow message naming the limit.
int16_t read_count(std::string_view section, int16_t most, const char* limit_name);

// A number in 16 bits, a count (a number must be written, never below 0), a float: a value that
// does not fit stops loading with the reader's report naming the item.
int16_t short_item(int16_t n, std::string_view record);
int16_t count_item(int16_t n, std::string_view record);
float float_item(int16_t n, std::string_view record);
// The item's text cut to at most `room` characters.
std::string text_item(int16_t n, std::string_view record, size_t room);
// A six-digit day, month and year; a text that is no date stops loading.
SimTime date_item(int16_t n, std::string_view record);
// An index read from item n that must lie in 0 .. count - 1; otherwise loading stops.
int16_t index_item(int16_t n, std::string_view record, int16_t count);
// Stops loading with the report naming the item read last.
[[noreturn]] void refuse_item();
// Copies a text into a fixed NUL-terminated field.
void copy_text(char* field, size_t size, const std::string& text);

}  // namespace scenario_items
