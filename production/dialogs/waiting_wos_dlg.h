#pragma once
// Waiting WO's: the work orders waiting at one machine, as Manual Scheduling shows them but
// without its schedule marks; opened by a click on the machine's box.
#include <cstdint>

#include "controls/column_list.h"
#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_WAITING_WOS = 197,
    IDC_WAITING_ROWS = 1591,
    IDC_WAITING_PLACE = 1326,
};

class CWaitingWOsDlg : public CSimDialog {
public:
    CWaitingWOsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index);

    CColumnList m_rows;
    bool on_init_dialog() override;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    int16_t m_machine;
};

void run_waiting_wos(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index);
