#pragma once
// DBR Params: the constraint machine, the shipping, constraint and assembly buffers and the
// contract factor; OK switches the release policy to drum-buffer-rope with a constraint. The
// command marks the constraint chain afterwards; nothing is logged here.
#include <cstdint>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_DBR_PARAMS = 207,
    IDC_DBR_MACHINE = 1236,
    IDC_DBR_CONSTRAINT_BUFFER = 1237,
    IDC_DBR_ASSEMBLY_BUFFER = 1238,
    IDC_DBR_SHIPPING_BUFFER = 1239,
    IDC_DBR_CONTRACT_FACTOR = 1240,
};

class CDBRParamsDlg : public CSimDialog {
public:
    CDBRParamsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    void on_ok() override;

private:
    ProductionModel& m_model;
    double m_factor = 0;
};

// True after OK: the settings and the release policy changed.
bool run_dbr_params(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
