#pragma once
// The style names a template may combine with '|'.
#include <cstdint>
#include <string_view>

namespace rescomp {

// Answers false for a name that is no window, dialog or control style.
bool find_style(std::string_view name, uint32_t& value);

}  // namespace rescomp
