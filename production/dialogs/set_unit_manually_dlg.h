#pragma once
// Set Unit Manually: puts a chosen waiting work order on a chosen unit of the machine at once.
// A load that would be refused changes nothing: the unit keeps its work. The machine's box is
// drawn where the hidden text 1235 lies.
#include <cstdint>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_SET_UNIT_MANUALLY = 146,
    IDC_SET_UNIT_UNITS = 1164,
    IDC_SET_UNIT_WAITING = 1087,
    IDC_SET_UNIT_MACHINE_PLACE = 1235,
};

class CSetUnitManuallyDlg : public CSimDialog {
public:
    CSetUnitManuallyDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index);

    bool on_init_dialog() override;
    void on_ok() override;
    // The machine's box on the device context (0: the dialog's own).
    void draw(plat::Hdc dc);

protected:
    void OnPaint();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    int16_t m_machine;
};

// True after a unit was set; the caller repaints the view.
bool run_set_unit_manually(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index);
