#pragma once
// Dialogs whose tables or pictures are made at run time as large as what they show: the
// controls under them move down when they reach them, and the dialog grows to show everything.
#include <cstdint>

#include "plat/types.h"

// Moves every shown push button that lies below `content_top` and starts above
// `content_bottom` + a small gap down by the same amount, so the row stays a row under the
// content; then makes the client area tall enough for the lowest button. Nothing moves when
// the buttons already sit below the content.
void keep_buttons_below(plat::Hwnd dialog, int32_t content_top, int32_t content_bottom);
// The same for every shown control below `content_top`, for a picture drawn into the dialog
// above its controls.
void keep_controls_below(plat::Hwnd dialog, int32_t content_top, int32_t content_bottom);
// Makes the client area wide enough to reach `content_right` and a margin.
void keep_wide_enough(plat::Hwnd dialog, int32_t content_right);
