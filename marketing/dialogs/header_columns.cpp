/*
 * Subtracts the list's left edge from each header's, both taken from window_rect: a header at 150
 * over a list at 40 gives 110.
 */
#include "marketing/dialogs/header_columns.h"

#include "plat/dialog.h"
#include "plat/window.h"

std::vector<int32_t> header_columns(plat::Hwnd dialog, plat::Hwnd list, std::span<const uint32_t> header_ids) {
    const int32_t list_left = plat::window_rect(list).left;
    std::vector<int32_t> columns;
    for (uint32_t id : header_ids) columns.push_back(plat::window_rect(plat::get_dlg_item(dialog, id)).left - list_left);
    return columns;
}
