#pragma once
// Scenario values the reader could read but the department cannot use: the data-loading report
// names the section, topic, record and item and says why, then the program ends.
#include <cstdint>

[[noreturn]] void refuse_scenario_item(const char* section, int16_t topic, int16_t record, int16_t item,
                                       const char* reason);
