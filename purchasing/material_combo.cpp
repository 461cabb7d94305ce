/*
 * Fills a dialog's combo box by sending one add-string message per code that the purchasing model
 * lists.
 */
#include "purchasing/material_combo.h"

#include <string>

#include "plat/controls.h"
#include "plat/window.h"
#include "purchasing/purchasing_model.h"

void fill_material_combo(const PurchasingModel& model, plat::Hwnd combo) {
    for (const std::string& code : model.material_codes())
        plat::send_message(combo, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(code.c_str()));
}
