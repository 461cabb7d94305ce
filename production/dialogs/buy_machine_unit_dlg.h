#pragma once
// Buy Machine Unit: the machines that have room for another unit, with its price and delivery
// months; OK orders one unit of the chosen row's machine through the model, which has Finance
// book the purchase.
#include <cstdint>
#include <vector>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_BUY_MACHINE_UNIT = 200,
    IDC_BUY_UNIT_LIST = 1164,
};

class CBuyMachineUnitDlg : public CSimDialog {
public:
    CBuyMachineUnitDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    // The machine of each row, in row order.
    const std::vector<int16_t>& row_machines() const { return m_rows; }

    bool on_init_dialog() override;
    void on_ok() override;

protected:
    void OnHelpContents();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    std::vector<int16_t> m_rows;
};

// True when a unit was bought.
bool run_buy_machine_unit(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
