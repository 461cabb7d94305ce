#pragma once
// Order To Produce: asks Production for a quantity of a product; the dialog stays open for
// the next order until it is closed.
#include <cstdint>

#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t {
    IDD_ORDER_TO_PRODUCE = 106,
    IDC_ORDER_PRODUCT = 1024,
    IDC_ORDER_QUANTITY = 1070,
    IDC_ORDER_PLACE = 1071,
};

class COrderToProduceDlg : public CSimDialog {
public:
    static constexpr int32_t kLargestQuantity = 32767;

    COrderToProduceDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;

protected:
    void OnOrder();
    MSGMAP_DECLARE()

private:
    MarketingModel& m_model;
};
