/*
 * Reads 16-bit settings from a text box or a grid cell. The number is parsed into 32 bits,
 * checked, and only then narrowed, so 40000 is refused instead of wrapping to -25536. On a refusal
 * the caller's value is left untouched.
 */
#include "production/dialogs/short_values.h"

#include <string>

#include "controls/grid.h"
#include "core/number_text.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

void refuse(plat::Hwnd dialog) { refuse_whole_number(dialog, 0, kShortValueMax); }

// The leading whole number of the text, held within 32 bits.
int32_t leading_number(std::string_view text) { return parse_int32(text); }

}  // namespace

void refuse_whole_number(plat::Hwnd dialog, int32_t min, int32_t max) {
    plat::message_box(dialog, plat::whole_number_range_message(min, max).c_str(), nullptr,
                      plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

bool read_short_box(plat::Hwnd dialog, uint32_t id, int16_t& value) {
    const int32_t number = leading_number(plat::get_dlg_item_text(dialog, id));
    if (number < 0 || number > kShortValueMax) {
        refuse(dialog);
        const plat::Hwnd box = plat::get_dlg_item(dialog, id);
        plat::set_focus(box);
        // Selecting from 0 to -1 marks the whole text, so the next typing replaces it.
        plat::send_message(box, plat::EM_SETSEL, 0, -1);
        return false;
    }
    value = static_cast<int16_t>(number);
    return true;
}

bool read_short_cell(plat::Hwnd dialog, CGrid& grid, int32_t row, int32_t col, int16_t& value) {
    const int32_t number = leading_number(grid.GetCellText(row, col));
    if (number < 0 || number > kShortValueMax) {
        refuse(dialog);
        // The message box is modal, so the cell's editor opens only after the message has been
        // dismissed.
        grid.BeginEdit(row, col);
        return false;
    }
    value = static_cast<int16_t>(number);
    return true;
}
