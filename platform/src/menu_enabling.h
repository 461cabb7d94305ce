#pragma once
// Command enabling for menu items: the owner frame's route decides whether each item is
// enabled, checked and what it reads.
#include <cstdint>
#include "plat/types.h"

namespace plat::detail {

// Asks the route of `owner` about every command item of `menu` (its popups' items are asked
// when they open). Nothing changes when the owner is not a frame.
void enable_menu_commands(Hmenu menu, Hwnd owner);

// Before an accelerator fires: the frame's route decides about the bar item with that id.
// Answers whether the command may fire (an id missing from the bar may).
bool accelerator_command_enabled(Hwnd frame, uint32_t id);

}  // namespace plat::detail
