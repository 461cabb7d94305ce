#pragma once
// Dialogs whose tables are made at run time, as tall as their rows: the buttons along the
// bottom move down under the table when it reaches them, and the dialog grows to show them.
#include <cstdint>

#include "plat/types.h"

// Moves every shown push button that lies below `content_top` and starts above
// `content_bottom` + a small gap down by the same amount, so the row stays a row under the
// content; then makes the client area tall enough for the lowest button. Nothing moves when
// the buttons already sit below the content.
void keep_buttons_below(plat::Hwnd dialog, int32_t content_top, int32_t content_bottom);
