#pragma once
// The dialog keys: Tab, arrows, Enter, Escape and mnemonics reach the dialog before the
// focused control, unless the control asks for them through WM_GETDLGCODE.
#include <cstdint>
#include "plat/types.h"

namespace plat::detail {

enum : uint32_t { kKeyShift = 1, kKeyControl = 2, kKeyAlt = 4 };

// A key pressed while the focus is in `dialog` (or on the dialog itself). Answers whether
// the dialog took it; otherwise it goes on to the focused control.
bool handle_dialog_key(Hwnd dialog, uint32_t virtual_key, uint32_t modifiers);

// The letter a control's text marks with '&' (upper case), or 0. "&&" is a plain '&'.
char mnemonic_of(const char* text);

// Makes the layer's keyboard path offer key presses to dialogs first (once).
void install_dialog_key_filter();

}  // namespace plat::detail
