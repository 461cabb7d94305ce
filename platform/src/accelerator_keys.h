#pragma once
// A key looked up in the accelerator tables of this program's windows on the other program's
// behalf: while a popup of that program holds the keyboard, its keys cannot reach ours.
#include <cstdint>

namespace plat::detail {

// Posts the command of the first window's accelerator for the key (ACCEL_* modifiers), when
// that window takes input and the command is enabled; answers whether it did.
bool post_accelerator_command(uint32_t virtual_key, uint8_t modifiers);

}  // namespace plat::detail
