// The product combo box of the dialogs that ask for a product.
#include "marketing/product_combo.h"

#include "plat/controls.h"
#include "plat/window.h"

void fill_product_combo(const MarketingModel& model, plat::Hwnd combo) {
    for (const std::string& code : model.product_codes())
        plat::send_message(combo, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(code.c_str()));
}
