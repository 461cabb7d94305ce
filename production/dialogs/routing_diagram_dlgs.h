#pragma once
// Routing Diagram: how one product flows through the shop, drawn inside the dialog at the
// dialog's scale with each item's quantity in a small box. All Products Routing: every
// product's routing one below the other at the design size, scrolled in pixels.
#include <cstdint>
#include <vector>

#include "controls/sim_dialog.h"
#include "production/production_model.h"

enum : uint32_t {
    IDD_ROUTING_DIAGRAM = 181,
    IDD_ALL_PRODUCTS_ROUTING = 182,
    IDC_ALL_ROUTING_SCROLL = 1188,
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

class CAllProductsRoutingDlg : public CSimDialog {
public:
    CAllProductsRoutingDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    bool on_init_dialog() override;
    // Draws the bands on the device context (0: the dialog's own), clipped to the area.
    void draw(plat::Hdc dc);
    // A scroll bar code (SB_LINEUP, ...) with the thumb's position for SB_THUMBPOSITION.
    void scroll(uint32_t code, int32_t thumb);

    const plat::Rect& area() const { return m_area; }
    int16_t scroll_position() const { return m_scroll; }
    int32_t largest_scroll() const { return m_largest; }
    // The top of each product's band at the last drawing, in client pixels.
    const std::vector<int32_t>& band_tops() const { return m_band_tops; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnVScroll(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    plat::Rect m_area{};
    int16_t m_scroll = 0;
    int32_t m_largest = 0;
    bool m_first_paint = true;
    std::vector<int32_t> m_band_tops;
};

void run_routing_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index);
void run_all_products_routing(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
