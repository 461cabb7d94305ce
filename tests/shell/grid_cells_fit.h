#pragma once
// The cells of a report grid whose text the grid shows cut: wider, on one line in the grid's
// font, than the cell's static. One line per cut cell, naming its row, column and text.
#include <string>
#include <vector>

#include "controls/grid.h"
#include "plat/gdi.h"
#include "plat/window.h"

inline std::vector<std::string> cut_grid_cells(const CGrid& grid) {
    std::vector<std::string> cut;
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hgdiobj previous = plat::select_object(dc, grid.font());
    for (int32_t r = 0; r < grid.row_count(); ++r) {
        for (int32_t c = 0; c < grid.col_count(); ++c) {
            const plat::Hwnd cell = grid.GetCellWnd(r, c);
            if (!cell) continue;
            const std::string text = plat::get_window_text(cell);
            plat::Size size{};
            plat::get_text_extent_point(dc, text.c_str(), static_cast<int32_t>(text.size()), size);
            const int32_t room = plat::client_rect(cell).width();
            if (size.cx > room)
                cut.push_back("row " + std::to_string(r) + " column " + std::to_string(c) + " \"" + text + "\" needs " +
                              std::to_string(size.cx) + ", has " + std::to_string(room));
        }
    }
    plat::select_object(dc, previous);
    plat::release_dc(0, dc);
    return cut;
}
