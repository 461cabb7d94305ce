#pragma once
// Which messages may go to the other program. Only numbers travel: a message whose
// parameters point into the sender's memory means nothing on the other side, and a
// receiver that trusted such a value would read or write at a foreign address.
#include "plat/types.h"

namespace plat::detail {

// The standard messages whose wParam or lParam carries a pointer (texts, structures,
// buffers), whatever window they go to. WM_SETTEXT and WM_GETTEXT are among them: their
// texts travel in the frame instead.
bool message_carries_pointer(Uint message);

// The same for a given window of this program: private-range numbers mean pointers to some
// of the layer's own controls.
bool message_carries_pointer_to(Hwnd target, Uint message);

// Whether a parameter survives the trip as a 32-bit value (unsigned, or negative and
// sign-extended).
bool fits_32_bits(uintptr_t value);

// A message the channel carries as it is: no pointer, both parameters within 32 bits.
bool message_travels_as_values(Uint message, WParam wparam, LParam lparam);

}  // namespace plat::detail
