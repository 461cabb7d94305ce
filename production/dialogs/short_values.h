#pragma once
// The 16-bit settings the production dialogs take from texts and grid cells: read leniently
// by their leading digits (0 when there are none), and refused, with the platform's range
// message, outside 0 to 32767 so that nothing wraps.
#include <cstdint>
#include <string_view>

#include "plat/types.h"

class CGrid;

constexpr int32_t kShortValueMax = 32767;

// The platform's message for a whole number outside min..max, in a box over the dialog.
void refuse_whole_number(plat::Hwnd dialog, int32_t min, int32_t max);

// False, after "Enter a whole number from 0 to 32767." and with the focus on the box, when the
// box's number lies outside the range.
bool read_short_box(plat::Hwnd dialog, uint32_t id, int16_t& value);
// The same for a grid cell; the message is owned by the dialog and the cell's editor opens.
bool read_short_cell(plat::Hwnd dialog, CGrid& grid, int32_t row, int32_t col, int16_t& value);
