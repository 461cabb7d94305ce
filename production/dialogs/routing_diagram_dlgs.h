#pragma once
// Routing Diagram: how one product flows through the shop, drawn inside the dialog at the
// dialog's scale with each item's quantity in a small box.
//
// Seam: All Products Routing (every product's routing one below the other, scrolling) is not
// built yet: its run function shows "Not implemented yet" captioned "CAllProductsRoutingDlg".
#include <cstdint>
#include <vector>

#include "controls/sim_dialog.h"
#include "production/production_model.h"

enum : uint32_t {
    IDD_ROUTING_DIAGRAM = 181,
};

// The dialog scale: the outer width - 20 over 510 and the outer height - 20 over 409.
struct DiagramScale {
    float x;
    float y;
};
DiagramScale dialog_scale(plat::Hwnd dialog);

class CRoutingDiagramDlg : public CSimDialog {
public:
    CRoutingDiagramDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index);

    const std::vector<RouteItem>& items() const { return m_items; }
    // Draws the routing on the device context (0: the dialog's own).
    void draw(plat::Hdc dc);

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    int16_t m_product;
    std::vector<RouteItem> m_items;
};

void run_routing_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index);
void run_all_products_routing(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
