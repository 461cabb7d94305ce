#pragma once
// Shipping Buffer policy: every product's shipping buffer in hours, edited in a grid; OK logs
// and stores each changed value. Under drum-buffer-rope with a constraint the command rebuilds
// the constraint schedule afterwards.
#include <cstdint>

#include "production/dialogs/grids_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_SHIPPING_BUFFER_POLICY = 252,
    IDC_SHIPPING_BUFFER_PLACE = 1251,
};

class CShippingBufferPolicyDlg : public CGridsDialog {
public:
    CShippingBufferPolicyDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    CGrid m_grid;

    bool on_init_dialog() override;
    void on_ok() override;

private:
    ProductionModel& m_model;
};

bool run_shipping_buffer_policy(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
