#pragma once
// The materials' codes as the dialogs offer them.
#include "plat/types.h"

class PurchasingModel;

// Adds every raw material's code "%c%c" to the combo box, families and materials in order.
void fill_material_combo(const PurchasingModel& model, plat::Hwnd combo);
