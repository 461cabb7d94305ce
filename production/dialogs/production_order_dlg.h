#pragma once
// The Order dialog: the trainee asks production for a quantity of a product by hand, as many
// times as wanted before closing.
#include <cstdint>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_PRODUCTION_ORDER = 145,
    IDC_ORDER_PRODUCTS = 1088,
    IDC_ORDER_QUANTITY = 1130,
    IDC_ORDER_BUTTON = 1128,
    HELP_PRODUCTION_ORDER = 414,
};

// The most an order's 16-bit quantity holds.
constexpr int32_t kOrderQuantityMax = 32767;

class CProductionOrderDlg : public CSimDialog {
public:
    CProductionOrderDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    // Reads the controls and places the order; nothing when a value is refused.
    void OnOrder();

    int32_t m_quantity = 0;

private:
    ProductionModel& m_model;
};
