#pragma once
// A template's font, its base units measured with the drawing side, and where the dialog's
// window goes.
#include "plat/dialog_units.h"
#include "plat/resource.h"
#include "plat/types.h"

namespace plat::detail {

// The template's font at its point size, regular weight.
Hfont create_template_font(const DialogTemplate& dialog);
// Base width from the 52 letters written in the font, base height its cell height.
DialogBaseUnits measure_base_units(Hfont font);

// The outer rectangle of a dialog window with this style and client size: a top-level one
// centred over `owner` (0: the desktop), a child one at the top left of its parent.
Rect dialog_window_rect(uint32_t style, uint32_t ex_style, Size client, Hwnd owner);

}  // namespace plat::detail
