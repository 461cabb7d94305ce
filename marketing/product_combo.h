#pragma once
// Fills a combo box with the codes of the marketing products.
#include "marketing/marketing_model.h"
#include "plat/types.h"

// Adds every product's code ("%c%c"), families and products in order.
void fill_product_combo(const MarketingModel& model, plat::Hwnd combo);
