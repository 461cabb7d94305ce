#include "production/dialogs/routing_diagram_dlgs.h"

#include "core/fatal.h"
#include "plat/window.h"

DiagramScale dialog_scale(plat::Hwnd dialog) {
    const plat::Rect outer = plat::window_rect(dialog);
    const int16_t w = static_cast<int16_t>(outer.width() - 20);
    const int16_t h = static_cast<int16_t>(outer.height() - 20);
    return {static_cast<float>(w) / 510.0f, static_cast<float>(h) / 409.0f};
}

void run_routing_diagram(ViewLink*, plat::Hwnd, ProductionModel&, int16_t) { not_implemented("CRoutingDiagramDlg"); }

void run_all_products_routing(ViewLink*, plat::Hwnd, ProductionModel&) { not_implemented("CAllProductsRoutingDlg"); }
