#pragma once
// New Product: the product whose introduction date has come, with its price, lead time,
// costs and expected sales, and the launch date the trainee sets on Accept.
#include <cstdint>

#include "controls/sim_dialog.h"

class MarketingModel;
struct MrkNewProduct;

enum : uint32_t {
    IDD_NEW_PRODUCT = 212,
    IDC_NEW_PRODUCT_CODE = 1088,
    IDC_NEW_PRODUCT_QLT = 1122,
    IDC_NEW_PRODUCT_PRICE = 1123,
    IDC_NEW_PRODUCT_ESTIMATED = 1243,
    IDC_NEW_PRODUCT_EXPENSES = 1244,
    IDC_NEW_PRODUCT_SHELF_LIFE = 1245,
    IDC_NEW_PRODUCT_MATERIALS = 1246,
    IDC_NEW_PRODUCT_LAUNCH = 1250,
    IDC_NEW_PRODUCT_HOLD = 1010,
};

class CNewProductDlg : public CSimDialog {
public:
    CNewProductDlg(MarketingModel& model, MrkNewProduct& product, ViewLink* owner_view, plat::Hwnd parent = 0);

    bool on_init_dialog() override;
    // "&Accept": the launch date read in the clock's order.
    void on_ok() override;
    void on_cancel() override;

protected:
    void OnHold();
    void OnClose();
    MSGMAP_DECLARE()

private:
    MarketingModel& m_model;
    MrkNewProduct& m_product;
};
