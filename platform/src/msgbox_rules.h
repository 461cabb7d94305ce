#pragma once
// Which buttons a message box of a given type has, and which of them Enter and Escape press.
#include <cstdint>
#include <vector>

namespace plat::detail {

// The buttons left to right (IDOK, IDCANCEL, ...). An unknown button set shows OK.
std::vector<int> message_box_buttons(uint32_t type);
// The button the box starts on (MB_DEFBUTTONn; the first when there are fewer buttons).
int message_box_default_button(uint32_t type);
// The button Escape presses: Cancel when present, OK when it is the only one, otherwise 0.
int message_box_escape_button(uint32_t type);

}  // namespace plat::detail
