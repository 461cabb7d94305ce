/*
 * Connects the marketing window to the MarketingModel it owns. Department calls for loading, days,
 * months, holds and menus are passed to the model, while mouse, timer and control messages become
 * product-box actions, chart switching and the brief marking of rejected orders. connect_model has
 * to run before any of this reaches a model; until then the calls skip it, and OnNewDay and
 * CheckPolicies answer 1. The "View graph" box is shared state: it is copied into the model, shows
 * or hides the sales chart, and turns off hit testing of the product boxes.
 */
#include "marketing/marketing_view.h"

#include "controls/gfx_context.h"
#include "core/fatal.h"
#include "core/language.h"
#include "marketing/dialogs/inventory_reports.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"
#include "department/department_host.h"
#include "marketing/dialogs/lost_customer_orders_dlg.h"

namespace {

// The check box sits this far left of the view's right edge.
constexpr int32_t kViewGraphFromRight = 100;
// Five less than the distance above, which leaves a 5-pixel margin: in a client area 800 wide the
// box runs from 700 to 795.
constexpr int32_t kViewGraphWidth = 95;
constexpr int32_t kViewGraphHeight = 20;
// Shares the window's timer ids with the pop-up slots, which OnTimer tests first, so it must
// differ from POPUP_LOST_ORDERS and POPUP_INVENTORY.
constexpr uint32_t kRejectFlashTimer = 3;
constexpr uint32_t kRejectFlashMilliseconds = 1000;
// The hand shown over a product's box.
constexpr int32_t kHandCursorId = 106;

// The 16-bit halves are signed: 0xFFFF has to become -1, not 65535, for a point just left of or
// above the client area.
int32_t mouse_x(plat::LParam lparam) { return static_cast<int16_t>(plat::loword(static_cast<uintptr_t>(lparam))); }
int32_t mouse_y(plat::LParam lparam) { return static_cast<int16_t>(plat::hiword(static_cast<uintptr_t>(lparam))); }

}  // namespace

MSGMAP_BEGIN(CMarketingView, CDepartmentView)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_SIZE, OnSize)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_CTLCOLORBTN, OnCtlColor)
    MSG_ENTRY(plat::WM_CTLCOLORSTATIC, OnCtlColor)
    MSG_ENTRY(plat::WM_MOUSEMOVE, OnBoxMouseMove)
    MSG_ENTRY(plat::WM_LBUTTONDOWN, OnBoxClick)
    MSG_ENTRY(plat::WM_TIMER, OnTimer)
    MSG_ENTRY(MSG_TAB_CHOSEN, OnProductWindow)
MSGMAP_END()

CMarketingView::CMarketingView() = default;

CMarketingView::~CMarketingView() {
    // The model holds a plain pointer to this view as its display, so it is withdrawn while the
    // view is still whole.
    if (m_model) m_model->set_display(nullptr);
    // The pop-ups go with the view.
    for (PopupSlot& slot : m_popups) slot.window.reset();
}

// Builds a new model, replacing one from an earlier call. The view always becomes its display, but
// serves its decision screens and pop-ups only when dialogs are shown.
void CMarketingView::connect_model(MarketingClock& clock, MarketingShell& shell, MarketingProduction& production,
                                   MarketingPurchasing& purchasing, MarketingFinance& finance) {
    m_model = std::make_unique<MarketingModel>(clock, shell, production, purchasing, finance);
    m_model->set_display(this);
    if (dialogs_shown()) m_model->set_screens(this);
    if (dialogs_shown()) set_popup_factory(POPUP_LOST_ORDERS, make_lost_customer_orders_popup);
    if (dialogs_shown()) set_popup_factory(POPUP_INVENTORY, make_past_due_inventory);
    // The box may have been ticked before this model existed, so its present state is copied over.
    m_model->view_graph_checked = view_graph_checked() ? 1 : 0;
}

// ---- the department protocol ---------------------------------------------------------------

void CMarketingView::LoadScenario(const ParametersFile& file) {
    if (m_model) m_model->load_data(file);
}

void CMarketingView::OnDataLoaded() {
    if (m_model) m_model->init_throughput_history();
}

void CMarketingView::OnNewYear() {
    if (m_model) m_model->OnNewYear();
}

void CMarketingView::OnNewMonth() {
    if (m_model) m_model->OnNewMonth();
}

int32_t CMarketingView::OnNewDay(int16_t kind) { return m_model ? m_model->OnNewDay(kind) : 1; }

void CMarketingView::ResumeFromHold() {
    if (m_model) m_model->ResumeFromHold();
}

int16_t CMarketingView::CheckPolicies() { return m_model ? m_model->CheckPolicies() : 1; }

void CMarketingView::BuildMenuTexts() {
    if (m_model && host()) m_model->BuildMenuTexts(host()->menu_tables());
}

void CMarketingView::OnMenuCommand(int32_t command_index) {
    // Summary graph commands are taken here and never reach the model.
    if (summary_graph_command(command_index)) return;
    if (m_model) m_model->OnMenuCommand(command_index);
}

void CMarketingView::ShowHelp() {
    if (m_model) m_model->ShowHelp();
}

// ---- the window ----------------------------------------------------------------------------

void CMarketingView::set_guided_layout(bool guided) {
    // Set before the refit and repaint; product_at passes the same flag to the box search, so
    // clicks follow the layout in use.
    m_guided = guided;
    RefitLayout();
    Repaint();
}

void CMarketingView::show_graph_controls(bool shown) {
    // Kept even when the check box has no window yet; OnCreate applies it later.
    m_graph_controls_shown = shown;
    if (m_view_graph.hwnd()) plat::show_window(m_view_graph.hwnd(), shown ? plat::SW_SHOW : plat::SW_HIDE);
}

bool CMarketingView::view_graph_checked() const { return m_view_graph.hwnd() && m_view_graph.get_check() != 0; }

plat::Hwnd CMarketingView::control(uint32_t id) const {
    switch (id) {
    case VIEW_GRAPH_BOX_ID: return m_view_graph.hwnd();
    case DAILY_SALES_WINDOW_ID: return m_sales_chart.hwnd();
    default: return 0;
    }
}

// The family and product places count only when this returns true. With the graph ticked no box is
// hit, so neither the hand cursor nor a click works on boxes.
bool CMarketingView::product_at(int32_t x, int32_t y, int16_t& family, int16_t& product_index) const {
    if (!m_model || view_graph_checked()) return false;
    return find_box_at(*m_model, m_guided, x, y, family, product_index);
}

plat::LResult CMarketingView::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // Answering -1 to WM_CREATE makes Windows abandon the window, so a base class failure is
    // passed on before any child is made.
    if (CDepartmentView::OnCreate(wparam, lparam) == -1) return -1;
    // Made at x 0 and without WS_VISIBLE: OnSize moves it to the right edge, and
    // show_graph_controls below decides whether it appears.
    plat::create_window(0, "BUTTON", translate_text("View graph").c_str(), plat::WS_CHILD | plat::BS_AUTOCHECKBOX, 0,
                        5, kViewGraphWidth, kViewGraphHeight, hwnd(), VIEW_GRAPH_BOX_ID, &m_view_graph);
    if (const plat::Hfont font = gfx_font(1))
        plat::send_message(m_view_graph.hwnd(), plat::WM_SETFONT, static_cast<plat::WParam>(font), 1);
    show_graph_controls(m_graph_controls_shown);
    m_sales_chart.Create(hwnd(), DAILY_SALES_WINDOW_ID);
    m_hand = plat::load_cursor_resource(kHandCursorId);
    if (!m_hand) m_hand = plat::load_cursor(plat::IDC_HAND);
    return 0;
}

plat::LResult CMarketingView::OnSize(plat::WParam wparam, plat::LParam lparam) {
    CDepartmentView::OnSize(wparam, lparam);
    const plat::Rect client = plat::client_rect(hwnd());
    if (m_view_graph.hwnd())
        plat::move_window(m_view_graph.hwnd(), client.right - kViewGraphFromRight, 5, kViewGraphWidth, kViewGraphHeight);
    m_sales_chart.PlaceInParent();
    return 0;
}

void CMarketingView::show_sales_day(const DailySalesSeries& series, const DailySalesDay& day) {
    m_sales_chart.AddDay(series, day);
}

plat::LResult CMarketingView::OnCtlColor(plat::WParam wparam, plat::LParam lparam) {
    if (static_cast<plat::Hwnd>(lparam) != m_view_graph.hwnd()) return 0;
    // Lets the light grey brush returned below show behind the caption. It is a stock object, so
    // nobody has to delete it.
    plat::set_bk_mode(static_cast<plat::Hdc>(wparam), plat::TRANSPARENT);
    return static_cast<plat::LResult>(plat::get_stock_object(plat::LTGRAY_BRUSH));
}

bool CMarketingView::on_command(plat::WParam wparam, plat::LParam lparam) {
    const auto from = static_cast<plat::Hwnd>(lparam);
    // Menu commands carry a zero lparam; without the first test they could match a check box that
    // has no window yet.
    if (from && from == m_view_graph.hwnd() && plat::hiword(wparam) == plat::BN_CLICKED) {
        OnViewGraph();
        return true;
    }
    return CDepartmentView::on_command(wparam, lparam);
}

void CMarketingView::OnViewGraph() {
    // An auto check box flips itself before sending BN_CLICKED, so this already reads the new
    // state.
    const bool checked = view_graph_checked();
    if (m_model) m_model->view_graph_checked = checked ? 1 : 0;
    m_sales_chart.PlaceInParent();
    if (m_sales_chart.hwnd()) plat::show_window(m_sales_chart.hwnd(), checked ? plat::SW_SHOW : plat::SW_HIDE);
    Repaint();
}

plat::LResult CMarketingView::OnBoxMouseMove(plat::WParam, plat::LParam lparam) {
    int16_t family = 0, product_index = 0;
    const bool over_box = product_at(mouse_x(lparam), mouse_y(lparam), family, product_index);
    plat::set_cursor(over_box && m_hand ? m_hand : plat::load_cursor(plat::IDC_ARROW));
    return 0;
}

plat::LResult CMarketingView::OnBoxClick(plat::WParam, plat::LParam lparam) {
    int16_t family = 0, product_index = 0;
    if (product_at(mouse_x(lparam), mouse_y(lparam), family, product_index))
        dlg_product_information(family, product_index);
    return 0;
}

plat::LResult CMarketingView::OnTimer(plat::WParam wparam, plat::LParam) {
    // A pop-up's timer id is also its slot number, so the id alone tells which one to close.
    if (wparam == POPUP_LOST_ORDERS || wparam == POPUP_INVENTORY) {
        close_popup(static_cast<int16_t>(wparam));
        return 0;
    }
    if (static_cast<uint32_t>(wparam) != kRejectFlashTimer) return 0;
    // Windows timers repeat until killed. This comes before the drawing checks so the timer ends
    // even when nothing can be drawn.
    plat::kill_timer(hwnd(), kRejectFlashTimer);
    if (!m_model || !drawable()) return 0;
    // No list of flashed products is kept, so the strip is redrawn unmarked for each active
    // product.
    m_model->for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct&) { draw_reject_strip(f, pi, false); });
    return 0;
}

// Marks the active products with rejected orders today and lets OnTimer unmark them a second
// later. With rejects of 3 and 0, only the first strip is marked; with none, no timer starts. A
// further call within that second restarts the wait, since the timer id is the same.
void CMarketingView::flash_rejects() {
    if (!m_model || !drawable()) return;
    bool any = false;
    m_model->for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct& p) {
        if (p.rejected_today <= 0) return;
        draw_reject_strip(f, pi, true);
        any = true;
    });
    if (any) plat::set_timer(hwnd(), kRejectFlashTimer, kRejectFlashMilliseconds);
}
