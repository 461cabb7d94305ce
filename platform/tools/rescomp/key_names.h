#pragma once
// Accelerator keys as written: modifiers joined by '+' before the key ("Alt+F", "Ctrl+Shift+F5",
// "D"). Names compare ignoring case.
#include <cstdint>
#include <string>
#include <string_view>

namespace rescomp {

struct AcceleratorKey {
    uint16_t virtual_key;
    uint8_t modifiers;  // plat::ACCEL_SHIFT, ACCEL_CONTROL, ACCEL_ALT
};

bool parse_accelerator_key(std::string_view key_text, AcceleratorKey& key, std::string& error);

}  // namespace rescomp
