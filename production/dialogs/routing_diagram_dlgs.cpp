#include "production/dialogs/routing_diagram_dlgs.h"

#include "core/fatal.h"
#include "core/scaling.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "production/dialogs/diagram_drawing.h"
#include "production/machine_box.h"
#include "production/route_drawing.h"

MSGMAP_BEGIN(CRoutingDiagramDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

DiagramScale dialog_scale(plat::Hwnd dialog) {
    const plat::Rect outer = plat::window_rect(dialog);
    const int16_t w = static_cast<int16_t>(outer.width() - 20);
    const int16_t h = static_cast<int16_t>(outer.height() - 20);
    return {static_cast<float>(w) / 510.0f, static_cast<float>(h) / 409.0f};
}

CRoutingDiagramDlg::CRoutingDiagramDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model,
                                       int16_t product_index)
    : CSimDialog(IDD_ROUTING_DIAGRAM, owner_view, parent), m_model(model), m_product(product_index) {
    set_help_context(407);
}

plat::LResult CRoutingDiagramDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    m_model.route_mode = ROUTE_PRODUCT;
    m_items.clear();
    if (m_product >= 0 && m_product < m_model.product_list.count()) {
        m_model.collect_route_info(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(m_product), 1}, m_items, 0, 0,
                                   true, nullptr);
    }
    return 0;
}

void CRoutingDiagramDlg::draw(plat::Hdc dc) {
    const DiagramScale scale = dialog_scale(hwnd());
    DiagramDrawing drawing(hwnd(), dc, scale.x, scale.y);
    GfxBoxCanvas canvas;
    draw_route(canvas, m_model, m_items, true, 0, ROUTE_PRODUCT);
    canvas.select_font(2);
    for (const RouteItem& item : m_items) {
        draw_number_box(canvas, scale_x(static_cast<int16_t>(item.x + 15)), scale_y(static_cast<int16_t>(item.y - 24)),
                        item.quantity, false, plat::rgb(192, 192, 192));
    }
}

void CRoutingDiagramDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) draw(dc);
    plat::end_paint(hwnd(), &ps);
}

void run_routing_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index) {
    CRoutingDiagramDlg dialog(owner_view, parent, model, product_index);
    dialog.do_modal();
}

void run_all_products_routing(ViewLink*, plat::Hwnd, ProductionModel&) { not_implemented("CAllProductsRoutingDlg"); }
