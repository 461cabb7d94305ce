/*
 * Draws the routing of the work order chosen in a list and shows a pop-up while the left button is
 * held on a box. m_index is the choice; the list changes it and work_order() checks it at each
 * use. Painting and hit testing both rebuild the items through route_items() and use the same
 * scale, so a click is matched against what was drawn. m_pressed records that the pop-up is up,
 * and release, loss of capture and destruction all take it down through hide_popup().
 */
#include "production/dialogs/wo_diagram_dlg.h"

#include <string>

#include "core/format_text.h"
#include "core/language.h"
#include "core/scaling.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/window.h"
#include "production/dialogs/diagram_drawing.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/routing_diagram_dlgs.h"
#include "production/dialogs/work_order_product.h"
#include "production/machine_box.h"
#include "production/route_drawing.h"

MSGMAP_BEGIN(CWODiagramDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSG_ENTRY(plat::WM_LBUTTONUP, OnLButtonUp)
MSG_ENTRY(plat::WM_CAPTURECHANGED, OnCaptureChanged)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
CONTROL_ENTRY(plat::CBN_SELCHANGE, IDC_WO_DIAGRAM_LIST, OnSelChange)
MSGMAP_END()

namespace {

// The work order's routing lies 25 below the dialog's top, out of the way of the list.
constexpr int16_t kRouteTop = 25;

}  // namespace

CWODiagramDlg::CWODiagramDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t work_order_index,
                             CInfoPopup* popup)
    : CSimDialog(IDD_WO_DIAGRAM, owner_view, parent), m_model(model), m_index(work_order_index), m_popup(popup) {
    set_help_context(406);
}

plat::LResult CWODiagramDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    // A pop-up passed in is only borrowed. Otherwise m_own_popup owns a new one, and m_popup
    // points to whichever is in use.
    if (m_popup == nullptr) {
        m_own_popup = std::make_unique<CInfoPopup>();
        m_own_popup->CreatePopup(hwnd());
        m_popup = m_own_popup.get();
    }
    return 0;
}

bool CWODiagramDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    auto& orders = m_model.work_orders();
    // The orders are added in model order because the list position is used as the work order
    // index.
    for (int16_t i = 0; i < orders.count(); ++i)
        combo_add(hwnd(), IDC_WO_DIAGRAM_LIST, format_text("%d", static_cast<int>(orders.Get(i)->number)));
    if (orders.count() == 0) {
        m_index = -1;
    } else {
        // An index outside the list falls back to the first order: with three orders, both -1 and
        // 3 become 0.
        if (m_index < 0 || m_index >= orders.count()) m_index = 0;
        combo_select(hwnd(), IDC_WO_DIAGRAM_LIST, m_index);
    }
    plat::invalidate_rect(hwnd(), nullptr, true);
    plat::set_window_text(hwnd(), translate_text("WO Diagram").c_str());
    return true;
}

// The index is tested against the current count at each call, so callers must expect null.
RWork_Order* CWODiagramDlg::work_order() const {
    return m_index >= 0 && m_index < m_model.work_orders().count() ? m_model.work_orders().Get(m_index) : nullptr;
}

std::vector<RouteItem> CWODiagramDlg::route_items() {
    std::vector<RouteItem> items;
    RWork_Order* wo = work_order();
    if (wo == nullptr) return items;
    const int16_t product = work_order_product(m_model, *wo);
    if (product < 0) return items;
    // The mode and product are written into the shared model before the items are collected, and
    // they stay set afterwards.
    m_model.route_mode = ROUTE_WORK_ORDER;
    m_model.routing_product = product;
    m_model.collect_route_info(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(product), 1}, items, 0, kRouteTop,
                               false, wo);
    return items;
}

void CWODiagramDlg::draw(plat::Hdc dc) {
    RWork_Order* wo = work_order();
    if (wo == nullptr) return;
    std::vector<RouteItem> items = route_items();
    const DiagramScale scale = dialog_scale(hwnd());
    // The 0.95 shortens the vertical scale, so 2.0 becomes 1.9. OnLButtonDown must use the same
    // factor or clicks would miss the drawn boxes.
    DiagramDrawing drawing(hwnd(), dc, scale.x, scale.y * 0.95f);
    GfxBoxCanvas canvas;
    draw_route_quantities(canvas, m_model, items, wo);
    draw_route(canvas, m_model, items, true, kRouteTop, ROUTE_WORK_ORDER);
}

void CWODiagramDlg::OnPaint() {
    plat::PaintStruct ps;
    // begin_paint and end_paint stay paired even when there is no work order and nothing is drawn.
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) draw(dc);
    plat::end_paint(hwnd(), &ps);
}

void CWODiagramDlg::OnSelChange() {
    m_index = static_cast<int16_t>(combo_selection(hwnd(), IDC_WO_DIAGRAM_LIST));
    plat::invalidate_rect(hwnd(), nullptr, true);
}

plat::LResult CWODiagramDlg::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    RWork_Order* wo = work_order();
    if (wo == nullptr) return 0;
    const plat::Point point{plat::get_x_lparam(lparam), plat::get_y_lparam(lparam)};
    std::string text;
    bool hit = false;
    {
        // The inner block ends the drawing object's life before the capture is taken and the
        // pop-up shown.
        const std::vector<RouteItem> items = route_items();
        const DiagramScale scale = dialog_scale(hwnd());
        DiagramDrawing drawing(hwnd(), 0, scale.x, scale.y * 0.95f);
        hit = route_hit_test(m_model, items, wo, point, text);
    }
    if (!hit) return 0;
    // The layer has no implicit capture: the release must come here to hide the pop-up.
    plat::set_capture(hwnd());
    m_pressed = true;
    // The hit test works on client coordinates, but the pop-up is placed in screen coordinates.
    plat::Point screen = point;
    plat::client_to_screen(hwnd(), &screen);
    m_popup->ShowAt(screen, text, hwnd());
    return 0;
}

void CWODiagramDlg::hide_popup() {
    // The flag is cleared before hiding, so repeated calls for one press do nothing more.
    if (!m_pressed) return;
    m_pressed = false;
    m_popup->HidePopup();
}

plat::LResult CWODiagramDlg::OnLButtonUp(plat::WParam, plat::LParam) {
    // Kept in a copy because hide_popup() clears the flag. Releasing the capture then leads to
    // OnCaptureChanged, which finds nothing left to hide.
    const bool pressed = m_pressed;
    hide_popup();
    if (pressed) plat::release_capture();
    return 0;
}

plat::LResult CWODiagramDlg::OnCaptureChanged(plat::WParam, plat::LParam) {
    hide_popup();
    return 0;
}

// Covers a dialog destroyed while the button is still down; the pop-up goes before the base class
// does its part.
void CWODiagramDlg::OnDestroy() {
    hide_popup();
    CSimDialog::OnDestroy();
}

void run_wo_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t work_order_index,
                    CInfoPopup* popup) {
    CWODiagramDlg dialog(owner_view, parent, model, work_order_index, popup);
    dialog.do_modal();
}
