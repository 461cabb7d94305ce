#pragma once
// The single purchase orders: the Order dialog, which orders a material from any supplier that
// prices it and stays open for the next order, and the list of open orders.
#include <cstdint>

#include "controls/sim_dialog.h"

class PurchasingModel;

enum : uint32_t {
    IDD_ORDER_RM = 129,
    IDD_OPEN_ORDERS_FROM_VENDORS = 134,
    IDC_ORDER_MATERIAL = 1092,
    IDC_ORDER_QUANTITY = 1070,
    IDC_ORDER_SUPPLIER = 1093,
    IDC_ORDER_CONFIRMED = 1071,
    IDC_ORDER_QUIET = 1072,  // hidden: the same order without the confirmation box
    IDC_OPEN_ORDERS = 1075,
};

class COrderRMDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 211;
    // The largest quantity one order takes: the order counts units in 16 bits.
    static constexpr int32_t kMostUnits = 32767;

    COrderRMDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    // Checks the fields and orders; false, nothing ordered, after a refusal's box.
    bool place_order(bool confirm);

protected:
    void OnOrder() { place_order(true); }
    void OnQuietOrder() { place_order(false); }
    MSGMAP_DECLARE()

private:
    PurchasingModel& m_model;
};

class COpenOrdersFromVendorsDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 209;
    COpenOrdersFromVendorsDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;

private:
    PurchasingModel& m_model;
};
