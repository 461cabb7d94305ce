#pragma once
// The program's icon: the picture the desktop shows for every window of the program (title
// bar, task bar, window switcher), dialogs and message boxes included.
#include <cstdint>

namespace plat {

// Takes the picture from one of the program's bitmap resources. False when no bitmap has that
// id or its bytes hold no picture: the windows then go on showing none.
bool set_program_icon(int32_t bitmap_id, const char* module = nullptr);

}  // namespace plat
