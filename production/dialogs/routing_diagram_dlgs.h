#pragma once
// Routing Diagram (one product's routing) and All Products Routing (every product's routing,
// one below the other, scrolling).
//
// Seam: both draw the production view's route items inside themselves; that drawing comes
// with the view's routing drawing. Until then each run function shows "Not implemented yet"
// captioned with its dialog's class name.
#include <cstdint>

#include "plat/types.h"

class ProductionModel;
class ViewLink;

// The dialog scale: the outer width - 20 over 510 and the outer height - 20 over 409.
struct DiagramScale {
    float x;
    float y;
};
DiagramScale dialog_scale(plat::Hwnd dialog);

void run_routing_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index);
void run_all_products_routing(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
