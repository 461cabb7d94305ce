#pragma once
// A modal dialog built around one table: the grid is made in the creation handler, before the
// template's controls, once the client width is known; the dialog paints it and hands it its
// clicks. The reports of the departments derive from it and fill the grid as they open.
#include <cstdint>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class CGridDialog : public CSimDialog {
public:
    // The grids' usual place: id 12 at (10, 10) to the client width less 10.
    static constexpr int32_t kGridId = 12;
    static constexpr int32_t kGridMargin = 10;

    CGridDialog(int32_t template_id, int32_t help_context, ViewLink* owner_view, plat::Hwnd parent);

    CGrid& grid() { return m_grid; }
    const CGrid& grid() const { return m_grid; }

protected:
    // Adds the grid's columns and rows and creates it (or, for a dialog without one, nothing);
    // the client width is the dialog's.
    virtual void build_grid(int32_t client_width) = 0;
    // A left click on the dialog, in its client coordinates; a report ignores it, an editable
    // table hands it to the grid.
    virtual void on_click(int32_t x, int32_t y) { (void)x, (void)y; }
    // The usual creation: (10, 10) to (client width - 10, 10 + height).
    void create_grid_at_top(int32_t client_width, int32_t height, int32_t id = kGridId);

    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);

    CGrid m_grid;

    MSGMAP_DECLARE()
};
