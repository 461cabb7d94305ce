#pragma once
// The light grey, bevelled strip at the main view's left edge below the toolbar on which the
// status panes sit.
#include "controls/tip_wnd.h"

class CPanePanel : public CTipWnd {
public:
    static constexpr int32_t WIDTH = 125;

    // Left edge of the parent, from the toolbar's bottom to one pixel above the parent's foot.
    void Place();

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();

    MSGMAP_DECLARE()
};
