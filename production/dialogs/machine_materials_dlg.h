#pragma once
// Machine Materials: the materials and parts waiting at every machine, inputs and finished
// outputs by job, with each machine's planned finish time and the time its complete kits
// give it. Lines that belong to no work order are repeated at the top when there are two or
// more of them.
#include <cstdint>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_MACHINE_MATERIALS = 189,
    IDC_MATERIALS_LIST = 1158,
};

class CMachineMaterialsDlg : public CSimDialog {
public:
    CMachineMaterialsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
    bool on_init_dialog() override;
    // Fills the list.
    void dlg_machine_materials();

private:
    ProductionModel& m_model;
};

void run_machine_materials(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
