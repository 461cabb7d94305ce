#pragma once
// Typed reads of a scenario record's items for the marketing loaders, and the checks that stop
// loading with the reader's report naming the item just read.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sim_time.h"

namespace scenario_items {

int16_t short_item(int16_t n, std::string_view record);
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
