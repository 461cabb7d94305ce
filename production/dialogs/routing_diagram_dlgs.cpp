/*
 * Draws product routings from the RouteItem lists that the production model collects. The
 * single-product dialog collects its items once, at creation, and fits the picture to the dialog's
 * size at each paint. The all-products dialog collects afresh at every paint, because a band's
 * place depends on the scroll position and on the heights of the bands above it. Its first paint
 * also measures the total height and sets up the scroll bar, so nothing scrolls before that. After
 * that, scroll() changes the stored position and invalidates the area, which leads back to draw().
 */
#include "production/dialogs/routing_diagram_dlgs.h"

#include <algorithm>

#include "controls/gfx_context.h"
#include "plat/controls.h"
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
    // The scale follows the window's present outer size: 530 x 429 gives 1 both ways, and a width
    // of 1040 gives 2 across.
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
    // An index outside the product list leaves m_items empty, so the dialog still opens but shows
    // no routing.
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
    // The quantity boxes come after the route so that they lie on top of it. The offsets are added
    // before scaling and so grow with the picture: an item at (100, 60) gets its box at the design
    // point (115, 36).
    for (const RouteItem& item : m_items) {
        draw_number_box(canvas, scale_x(static_cast<int16_t>(item.x + 15)), scale_y(static_cast<int16_t>(item.y - 24)),
                        item.quantity, false, plat::rgb(192, 192, 192));
    }
}

void CRoutingDiagramDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) draw(dc);
    // Ends the paint even when there was no device context, because each begin_paint needs its
    // end_paint.
    plat::end_paint(hwnd(), &ps);
}

void run_routing_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index) {
    CRoutingDiagramDlg dialog(owner_view, parent, model, product_index);
    dialog.do_modal();
}

MSGMAP_BEGIN(CAllProductsRoutingDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_VSCROLL, OnVScroll)
MSGMAP_END()

CAllProductsRoutingDlg::CAllProductsRoutingDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_ALL_PRODUCTS_ROUTING, owner_view, parent), m_model(model) {
    set_help_context(411);
}

plat::LResult CAllProductsRoutingDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    const plat::Rect outer = plat::window_rect(hwnd());
    // The window must be widened before the client rectangle is read, since m_area is derived from
    // it. An outer width of 500 becomes 560.
    plat::move_window(hwnd(), outer.left, outer.top, static_cast<int32_t>(outer.width() * 1.12), outer.height(), true);
    const plat::Rect client = plat::client_rect(hwnd());
    // Bands are drawn and scrolled inside this rectangle only. The 30 pixels kept free at the
    // right are where on_init_dialog puts the scroll bar.
    m_area = plat::Rect{client.left, client.top, client.right - 30, client.bottom - 50};
    m_scroll = 0;
    m_first_paint = true;
    return 0;
}

bool CAllProductsRoutingDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd bar = plat::get_dlg_item(hwnd(), IDC_ALL_ROUTING_SCROLL);
    const plat::Rect box = plat::window_rect(bar);
    const plat::Rect client = plat::client_rect(hwnd());
    // The bar goes flush to the right edge of the widened client area. Only the width and height
    // of its window rectangle are used, so it does not matter that the rectangle is in screen
    // coordinates.
    plat::move_window(bar, client.right - box.width(), 0, box.width(), box.height(), true);
    return true;
}

void CAllProductsRoutingDlg::draw(plat::Hdc dc) {
    DiagramDrawing drawing(hwnd(), dc, 1.0f, 1.0f);
    // The clipping below goes to the device context of the current graphics context rather than to
    // dc, because dc may be 0 for the dialog's own.
    const plat::Hdc target = gfx_current() != nullptr ? gfx_current()->dc : 0;
    plat::Rect clip_box{};
    plat::get_clip_box(target, clip_box);
    plat::intersect_clip_rect(target, m_area.left, m_area.top, m_area.right, m_area.bottom);
    GfxBoxCanvas canvas;
    int32_t total = 0;
    m_band_tops.clear();
    for (int16_t p = 0; p < m_model.product_list.count(); ++p) {
        const StructureItem product{ITEM_PRODUCT, static_cast<uint8_t>(p), 1};
        m_model.route_mode = ROUTE_PRODUCT;
        std::vector<RouteItem> items;
        m_model.collect_route_info(product, items, 0, 0, true, nullptr);
        // A product without routing items takes no band and no entry in m_band_tops, so a position
        // there is not necessarily a product index.
        if (items.empty()) continue;
        int32_t lowest = items.front().y;
        int32_t highest = items.front().y;
        for (const RouteItem& item : items) {
            lowest = std::min<int32_t>(lowest, item.y);
            highest = std::max<int32_t>(highest, item.y);
        }
        lowest -= 20;
        highest += 20;
        // The first collection, at offset 0, only measures; the second places the items. With y
        // from 40 to 160 the band runs from 20 to 180 and is 160 high. As the first band at scroll
        // 0 it gets the offset -20, and the next band's top is 160.
        const int32_t top = total - m_scroll;
        m_band_tops.push_back(top);
        items.clear();
        m_model.collect_route_info(product, items, 0, static_cast<int16_t>(top - lowest), true, nullptr);
        draw_route(canvas, m_model, items, false, 0, ROUTE_PRODUCT);
        total += highest - lowest;
    }
    if (m_first_paint) {
        m_first_paint = false;
        // The total does not depend on the scroll position, so it is measured once. A total of 900
        // over an area ending at 400 leaves 500 pixels to scroll; when everything fits, the bar is
        // hidden.
        m_largest = std::max<int32_t>(0, total - m_area.bottom);
        const plat::Hwnd bar = plat::get_dlg_item(hwnd(), IDC_ALL_ROUTING_SCROLL);
        if (m_largest < 1) {
            plat::show_window(bar, plat::SW_HIDE);
        } else {
            plat::set_scroll_range(bar, plat::SB_CTL, 0, m_largest, true);
            plat::set_scroll_pos(bar, plat::SB_CTL, 0, true);
        }
    }
    // Puts the clipping back to the box saved at the start. Selecting a clip region copies it, so
    // the region can be deleted at once.
    const plat::Hrgn whole = plat::create_rect_rgn_indirect(clip_box);
    plat::select_clip_rgn(target, whole);
    plat::delete_object(whole);
}

void CAllProductsRoutingDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) draw(dc);
    plat::end_paint(hwnd(), &ps);
}

void CAllProductsRoutingDlg::scroll(uint32_t code, int32_t thumb) {
    const plat::Hwnd bar = plat::get_dlg_item(hwnd(), IDC_ALL_ROUTING_SCROLL);
    int32_t range_min = 0;
    int32_t range_max = 0;
    plat::get_scroll_range(bar, plat::SB_CTL, &range_min, &range_max);
    int32_t change = 0;
    switch (code) {
        case plat::SB_LINEUP: change = -25; break;
        case plat::SB_LINEDOWN: change = 20; break;
        case plat::SB_PAGEUP: change = -100; break;
        case plat::SB_PAGEDOWN: change = 100; break;
        case plat::SB_THUMBPOSITION:
            // draw() sets the bar's range to m_largest, so the thumb is normally the wanted
            // position itself: a thumb at 120 with m_scroll at 50 gives a change of 70. The
            // product is taken in 64 bits so that it cannot overflow.
            change = (range_max > 0 ? static_cast<int32_t>(static_cast<int64_t>(thumb) * m_largest / range_max) : 0) -
                     m_scroll;
            break;
        case plat::SB_TOP: change = -m_scroll; break;
        case plat::SB_BOTTOM: change = m_largest - m_scroll; break;
        default: return;  // tracking and the end of a scroll move nothing
    }
    const int32_t wanted = std::clamp<int32_t>(m_scroll + change, 0, m_largest);
    // The change is taken again after clamping, because the window must shift by the distance
    // really moved. At 90 of at most 100, a line down asks for 20 but moves 10.
    change = wanted - m_scroll;
    if (change == 0) return;
    m_scroll = static_cast<int16_t>(wanted);
    // The sign is reversed because the picture moves up as the position grows. The whole area is
    // then invalidated, so every visible band is drawn again and not just the uncovered strip.
    plat::scroll_window(hwnd(), 0, -change, &m_area, &m_area);
    plat::invalidate_rect(hwnd(), &m_area, true);
    // The bar never moves its own thumb.
    if (m_largest > 0) {
        plat::set_scroll_pos(bar, plat::SB_CTL, static_cast<int32_t>(static_cast<int64_t>(m_scroll) * range_max / m_largest),
                             true);
    }
}

plat::LResult CAllProductsRoutingDlg::OnVScroll(plat::WParam wparam, plat::LParam) {
    // WM_VSCROLL carries the scroll code in the low word of wparam and the thumb's position in the
    // high word.
    scroll(plat::loword(wparam), static_cast<int32_t>(plat::hiword(wparam)));
    return 0;
}

void run_all_products_routing(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CAllProductsRoutingDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}
