/*
 * Ties a department window to the production model it owns. Clock events and loaded data go down
 * to the model, while the model calls back through the display interface and the planning hooks
 * for messages, charts and redraws. connect_model has to run before LoadScenario, because without
 * a model the scenario sections are not even read. The check box and the model's total_load_view
 * flag meet in OnTotalLoad, which copies one into the other and repaints.
 */
#include "production/production_view.h"

#include "controls/chart_dialog.h"
#include "controls/context_drawing.h"
#include "controls/gfx_context.h"
#include "controls/summary_graph_dlg.h"
#include "core/fatal.h"
#include "core/language.h"
#include "core/params.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"
#include "plat/help.h"
#include "plat/input.h"
#include "plat/window.h"
#include "plat/msgbox.h"
#include "production/late_items_report.h"
#include "production/production_charts.h"
#include "production/production_scenario.h"

namespace {

// The planning's steps, and the view's own two: the late-items report and the loads.
class ViewCycleHooks : public PlanningHooks {
public:
    ViewCycleHooks(ProductionModel& model, CProductionView& view) : PlanningHooks(model), m_view(view) {}
    void report_late_items() override { m_view.report_late_items(); }
    void redraw_total_load() override { m_view.redraw_total_load(); }

private:
    // The view owns this object through m_planning, so the reference stays valid for as long as
    // the hooks exist.
    CProductionView& m_view;
};

constexpr int32_t kBoxWidth = 95;
constexpr int32_t kBoxHeight = 20;
// Measured from the client's right edge to the box's left edge: in a client 600 wide the box
// starts at 500 and ends at 595, leaving 5 pixels free.
constexpr int32_t kBoxRightMargin = 100;
// The hand shown over a machine's box.
constexpr int32_t kHandCursorId = 106;

}  // namespace

// The menu's command 303 reaches the department through OnMenuCommand, never OnTotalLoad.
MSGMAP_BEGIN(CProductionView, CDepartmentView)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_SIZE, OnSize)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_CTLCOLORBTN, OnCtlColor)
    MSG_ENTRY(plat::WM_CTLCOLORSTATIC, OnCtlColor)
    MSG_ENTRY(plat::WM_MOUSEMOVE, OnMachineMouseMove)
    MSG_ENTRY(plat::WM_LBUTTONDOWN, OnMachineClick)
MSGMAP_END()

CProductionView::CProductionView() = default;

// Takes the view out of the model before the members are destroyed, so the model's own destruction
// finds no display to call.
CProductionView::~CProductionView() {
    if (m_model) m_model->set_display(nullptr);
}

void CProductionView::connect_model(ShellClock& clock, MarketingLink& marketing, PurchasingLink& purchasing,
                                    FinanceLink& finance) {
    // On a second call this assignment destroys the old model while its old hooks are still alive;
    // the hooks are replaced only afterwards. Swapping the two steps would leave the old model
    // holding a dead pointer, and the new hooks need the new model anyway.
    m_model = std::make_unique<ProductionModel>(clock, marketing, purchasing, finance);
    m_model->set_display(this);
    m_planning = std::make_unique<ViewCycleHooks>(*m_model, *this);
    m_model->set_hooks(m_planning.get());
}

int16_t CProductionView::get_display_frequency() const { return m_model ? m_model->get_display_frequency() : 1; }

void CProductionView::report_late_items() {
    // The leading :: picks the free function; without it the name would find this member. The list
    // is drawn up for the host, so both model and host must be there.
    if (m_model && host()) ::report_late_items(*m_model, *host());
}

void CProductionView::show_late_items_keeping_priorities() {
    if (!m_model) return;
    // Working the list out sets the orders' priorities; a session just reopened keeps the ones
    // it was saved with, so that saved again it is the same save.
    std::vector<int16_t> priorities;
    // Both lists go into one vector, orders first: with 2 orders and 3 work orders, entries 0-1
    // are priorities and entries 2-4 are lateness values. They are put back by position, which
    // relies on the report keeping the lists' order.
    NamedListOf<ProductionOrder>& orders = m_model->orders;
    NamedListOf<RWork_Order>& work_orders = m_model->work_orders();
    for (int16_t i = 0; i < orders.count(); ++i) priorities.push_back(orders.Get(i)->priority);
    for (int16_t i = 0; i < work_orders.count(); ++i) priorities.push_back(work_orders.Get(i)->lateness);
    report_late_items();
    size_t at = 0;
    // The bound on at stops the restoring when the saved values run out, so an entry beyond them
    // keeps what the report gave it.
    for (int16_t i = 0; i < orders.count() && at < priorities.size(); ++i) orders.Get(i)->priority = priorities[at++];
    for (int16_t i = 0; i < work_orders.count() && at < priorities.size(); ++i)
        work_orders.Get(i)->lateness = priorities[at++];
}

void CProductionView::LoadScenario(const ParametersFile& file) {
    if (!m_model) return;
    // The order matters: section i lands in m_sections[i], and check_state and load_state pass the
    // same four strings in this order again to build their trial model.
    const char* const names[4] = {"RMachines", "RJobs", "RProducts", "PRODUCTION"};
    int32_t length = 0;
    for (int i = 0; i < 4; ++i) read_section(file, names[i], m_sections[i], length, 1);
    load_production_data(*m_model, ProductionSections{m_sections[0], m_sections[1], m_sections[2], m_sections[3]},
                         m_model->clock().now().day);
}

void CProductionView::OnDataLoaded() {
    if (m_model) m_model->after_load_data();
}

void CProductionView::OnNewYear() {
    if (m_model) m_model->on_new_year();
}

void CProductionView::OnNewMonth() {
    if (m_model) m_model->on_new_month();
}

void CProductionView::OnNewWeek() {
    if (m_model) m_model->on_new_week();
}

int32_t CProductionView::OnNewDay(int16_t) { return m_model ? m_model->on_new_day() : 1; }

void CProductionView::OnMinute() {
    if (m_model) m_model->on_minute();
}

void CProductionView::ShowHelp() {
    plat::show_help(0, "vosk.hlp", plat::HELP_CONTEXT, static_cast<uintptr_t>(help_context()));
}

// Before OnCreate has made the box there is no handle, and the answer is simply false.
bool CProductionView::total_load_checked() const { return m_total_load.hwnd() && m_total_load.get_check() != 0; }

plat::LResult CProductionView::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // Answering -1 to WM_CREATE makes the system give the window up, so a failure in the base
    // class must be passed on before any child is made.
    if (CDepartmentView::OnCreate(wparam, lparam) == -1) return -1;
    // The x of 0 is provisional; OnSize moves the box to the right edge.
    plat::create_window(0, "BUTTON", translate_text("View total load").c_str(),
                        plat::WS_CHILD | plat::WS_VISIBLE | plat::BS_AUTOCHECKBOX, 0, 5, kBoxWidth, kBoxHeight, hwnd(),
                        TOTAL_LOAD_BOX_ID, &m_total_load);
    if (const plat::Hfont font = gfx_font(1))
        plat::send_message(m_total_load.hwnd(), plat::WM_SETFONT, static_cast<plat::WParam>(font), 1);
    // The setting may have been chosen before the window existed, so it is applied to the new box
    // here.
    show_graph_controls(m_graph_controls_shown);
    m_hand = plat::load_cursor_resource(kHandCursorId);
    // The system's hand stands in when the program's own cursor cannot be loaded.
    if (!m_hand) m_hand = plat::load_cursor(plat::IDC_HAND);
    m_info_popup.CreatePopup(hwnd());
    return 0;
}

plat::LResult CProductionView::OnSize(plat::WParam wparam, plat::LParam lparam) {
    CDepartmentView::OnSize(wparam, lparam);
    const plat::Rect client = plat::client_rect(hwnd());
    if (m_total_load.hwnd()) plat::move_window(m_total_load.hwnd(), client.width() - kBoxRightMargin, 5, kBoxWidth, kBoxHeight);
    return 0;
}

plat::LResult CProductionView::OnCtlColor(plat::WParam wparam, plat::LParam lparam) {
    // Other controls get 0, which leaves their colours alone. The brush returned for the box is a
    // stock object, so nobody has to delete it.
    if (static_cast<plat::Hwnd>(lparam) != m_total_load.hwnd()) return 0;
    plat::set_bk_mode(static_cast<plat::Hdc>(wparam), plat::TRANSPARENT);
    return static_cast<plat::LResult>(plat::get_stock_object(plat::LTGRAY_BRUSH));
}

bool CProductionView::on_command(plat::WParam wparam, plat::LParam lparam) {
    const auto from = static_cast<plat::Hwnd>(lparam);
    // The handle is tested for null first because a menu command carries 0 there, and so does
    // m_total_load before its window exists; comparing alone would let 0 match 0.
    if (from && from == m_total_load.hwnd() && plat::hiword(wparam) == plat::BN_CLICKED) {
        OnTotalLoad();
        return true;
    }
    return CDepartmentView::on_command(wparam, lparam);
}

void CProductionView::OnTotalLoad() {
    // An automatic check box has already flipped when BN_CLICKED arrives, so this reads the new
    // state.
    const bool shown = total_load_checked();
    if (m_model) {
        // The flag must be set before the hook runs: redraw_total_load works the loads out in
        // either case but stops before drawing while the flag is 0.
        m_model->total_load_view = shown ? 1 : 0;
        if (shown) m_model->hooks().redraw_total_load();
    }
    Repaint();
}

void CProductionView::show_message(const std::string& text, const std::string& caption, bool translate) {
    if (translate) message_box_tr(hwnd(), text.c_str(), caption.c_str(), plat::MB_OK);
    else plat::message_box(hwnd(), text.c_str(), caption.c_str(), plat::MB_OK);
}

void CProductionView::not_implemented(const std::string& key) { ::not_implemented(key.c_str()); }

void CProductionView::draw_text_box(const std::string& text, int32_t x, int32_t y) {
    ::draw_text_box(text, x, y, plat::rgb(0, 0, 0), plat::rgb(192, 192, 192), 0);
}

void CProductionView::show_mrp_load_profile(const std::string& machine_name, const std::vector<float>& x,
                                            const std::vector<float>& y) {
    CChartDialog chart(PRODUCTION_CHART_TEMPLATE, hwnd());
    fill_mrp_load_profile(chart, machine_name, x, y);
    chart.do_modal();
}

void CProductionView::show_machine_times_graph(const std::vector<MachineTimes>& machines) {
    // With no machines there is nothing to plot, so no dialog opens. The clock supplies the twelve
    // month values that are handed to the graph along with the times.
    if (machines.empty() || !m_model) return;
    float months[12] = {};
    m_model->clock().last_12_months(months);
    CSummaryGraphDlg graph(hwnd());
    fill_machine_times(graph, machines, months);
    graph.do_modal();
}
