#pragma once
// The base of the production dialogs that lay grids over themselves: the grids are no
// windows, so the dialog paints them and hands them its left clicks.
#include <cstdint>
#include <vector>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class CGridsDialog : public CSimDialog {
public:
    using CSimDialog::CSimDialog;

protected:
    // Grids painted in this order; an editable one also takes the clicks on its cells.
    void add_grid(CGrid& grid, bool editable) { m_grids.push_back({&grid, editable}); }
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    struct Laid {
        CGrid* grid;
        bool editable;
    };
    std::vector<Laid> m_grids;
};
