/*
 * Runs the finance department's window, which shows either the profit and loss statement or the
 * summary graphs, and passes the department's clock, scenario and session events on to a
 * FinanceModel. The model exists only after connect_model, and it reports back to this view for
 * its graph points, so each side holds a link to the other. OnCreate makes the controls, OnSize
 * places those that follow the window's edges, and OnSummaryGraphs decides which are visible. That
 * choice rests on the "Summary graphs" box and two remembered flags, one for the graph controls
 * and one for the profit graph.
 */
#include "finance/finance_view.h"

#include <algorithm>

#include "core/bin_file.h"
#include "controls/gfx_context.h"
#include "core/fatal.h"
#include "core/fonts.h"
#include "core/language.h"
#include "core/scaling.h"
#include "controls/dialog_host.h"
#include "finance/dialogs/select_graphs_dlg.h"
#include "finance/finance_menu.h"
#include "finance/finance_view_layout.h"
#include "finance/profit_graph_dlg.h"
#include "finance/statement_layout.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"
#include "plat/help.h"
#include "plat/window.h"
#include "department/clock_calendar.h"
#include "department/day_helpers.h"
#include "department/department_host.h"

namespace {

constexpr int32_t kTitlePoints = 14;

// An empty handle is passed over, so the visibility code can run before the windows exist.
void show(plat::Hwnd window, bool shown) {
    if (window) plat::show_window(window, shown ? plat::SW_SHOW : plat::SW_HIDE);
}

// A box not yet created counts as clear, so the view behaves as a statement view until OnCreate
// has run.
bool checked(const plat::Button& box) { return box.hwnd() && box.get_check() != 0; }

// Callers pass the untranslated text. The auto style makes the box change its own mark on a click,
// so the click handlers read the new state and must not flip it themselves. The last argument ties
// the new window to the Button object.
plat::Hwnd create_check_box(plat::Button& box, plat::Hwnd parent, uint32_t id, const char* text,
                            const plat::Rect& place) {
    return plat::create_window(0, "BUTTON", translate_text(text).c_str(),
                               plat::WS_CHILD | plat::WS_VISIBLE | plat::BS_AUTOCHECKBOX, place.left, place.top,
                               place.width(), place.height(), parent, id, &box);
}

}  // namespace

MSGMAP_BEGIN(CFinanceView, CDepartmentView)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_SIZE, OnSize)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_CTLCOLORBTN, OnCtlColor)
    MSG_ENTRY(plat::WM_CTLCOLORSTATIC, OnCtlColor)
    // The Legend button and "Summary graphs" share child id 102: the button reaches the view
    // through 0x40C, the check box through its click notification.
    MSG_ENTRY(WM_BUTTON_COMMAND, OnGraphButton)
MSGMAP_END()

CFinanceView::CFinanceView(const GraphLibrary& graph_library)
    : m_graph_library(graph_library), m_summary_graph(graph_library) {}

// The model is a member and outlives this body, so its link back to the view is cut first. The
// profit graph is destroyed only if its dialog is still alive, as it may have gone earlier.
CFinanceView::~CFinanceView() {
    if (m_model) m_model->set_graphs(nullptr);
    if (profit_graph()) plat::destroy_window(m_profit_graph);
}

// Until this is called the methods that need a model do nothing or give a neutral answer, such as
// 0 for cash. A second call replaces the model and its figures.
void CFinanceView::connect_model(const FinanceNeighbours& links) {
    m_model = std::make_unique<FinanceModel>(links);
    m_model->set_graphs(this);
}

// Only the window handle is stored, and the dialog is looked up from it at each use. The result
// can be null at any time, so callers test it and do not keep it.
CProfitGraphDlg* CFinanceView::profit_graph() const {
    return m_profit_graph ? CModelessDlg::alive<CProfitGraphDlg>(m_profit_graph) : nullptr;
}

// Points that arrive before the graph window exists are dropped, not stored for later.
void CFinanceView::add_summary_points(const std::array<double, 7>& values) {
    if (m_summary_graph.hwnd()) m_summary_graph.AddDayPoints(values);
}

void CFinanceView::add_profit_points(double profit, double due_date_performance) {
    if (CProfitGraphDlg* graph = profit_graph()) {
        // Series 0 is the profit and series 1 the due-date performance. The two are added
        // together, so the series stay the same length.
        graph->AddPoint(0, profit);
        graph->AddPoint(1, due_date_performance);
    }
}

void CFinanceView::show_selected_series() {
    if (m_summary_graph.hwnd()) m_summary_graph.ShowSelectedSeries(m_summary_slots);
}

int32_t CFinanceView::cash() const { return m_model ? m_model->cash : 0; }

int32_t CFinanceView::compute_profit(char period, int16_t mode) const {
    return m_model ? m_model->compute_profit(period, mode) : 0;
}

int32_t CFinanceView::shown_net_profit(char period) const { return m_model ? m_model->shown_net_profit(period) : 0; }

void CFinanceView::get_report_period(char report, SimTime& from, SimTime& to) const {
    if (m_model) {
        m_model->get_report_period(report, from, to);
        return;
    }
    // With no model the period is empty: it starts and ends at the present time, or at a zero time
    // when there is no clock either.
    const ClockCalendar* clock = session_clock();
    to = clock ? clock->CurrentTime() : SimTime{};
    from = to;
}

// ---- the department protocol ---------------------------------------------------------------

void CFinanceView::Activate() {
    CDepartmentView::Activate();
    // The graph comes back only if the summary graphs are on and the user last asked for it.
    // Deactivate hides the window without touching either setting, so they survive a switch to
    // another department.
    show(m_profit_graph, summary_graphs_checked() && m_profit_graph_wanted);
}

void CFinanceView::Deactivate() {
    show(m_profit_graph, false);
    CDepartmentView::Deactivate();
}

void CFinanceView::LoadScenario(const ParametersFile& file) {
    if (m_model) load_finance_section(*m_model, file);
}

void CFinanceView::OnDataLoaded() {
    if (m_model) m_model->init_finance_after_load();
}

void CFinanceView::OnNewYear() {
    if (m_model) m_model->OnNewYear();
}

void CFinanceView::OnNewMonth() {
    if (m_model) m_model->OnNewMonth();
}

// Without a model the answer is 1. Otherwise the model's own result goes back to the caller.
int32_t CFinanceView::OnNewDay(int16_t) { return m_model ? m_model->OnNewDay() : 1; }

void CFinanceView::OnMinute() {
    if (m_model) m_model->OnMinute();
}

void CFinanceView::save_state(BinFile& file, std::string_view version) {
    if (m_model) m_model->save_state(file, version);
}

bool CFinanceView::check_state(BinFile& file, std::string_view version) {
    // With no model there is nothing to read, so the check passes unless the file had failed
    // before it got here.
    return m_model ? m_model->check_state(file, version) : !file.Failed();
}

void CFinanceView::load_state(BinFile& file, std::string_view version) {
    if (!m_model) return;
    m_model->load_state(file, version);
    // The flag is part of the saved figures, so the box has to be brought into line with it. If
    // the load was refused the model kept its old flag and the box stays right.
    if (m_added_value.hwnd()) m_added_value.set_check(m_model->added_value_flag);
}

void CFinanceView::BuildMenuTexts() {
    if (!host()) return;
    const FinanceMenuTexts texts = finance_menu_texts();
    MenuTextTables& tables = host()->menu_tables();
    // The order has to match the host's menu tables, since the loop below uses one index for both.
    const std::vector<std::string>* menus[DEPARTMENT_MENU_COUNT] = {&texts.information, &texts.actions,
                                                                    &texts.policies};
    for (size_t m = 0; m < tables.size(); ++m) {
        int16_t count = 0;
        for (const std::string& text : *menus[m]) {
            // Texts beyond MENU_TEXT_MAX are left out.
            if (count >= MENU_TEXT_MAX) break;
            // Entries are numbered from 1: three texts fill 1, 2 and 3 and give a count of 3.
            // Entry 0 is not written.
            tables[m].texts[static_cast<size_t>(++count)] = text;
        }
        tables[m].count = count;
    }
}

void CFinanceView::OnMenuCommand(int32_t command_index) {
    if (m_model) m_model->OnMenuCommand(static_cast<int16_t>(command_index));
}

void CFinanceView::ShowHelp() {
    plat::show_help(0, "vosk.hlp", plat::HELP_CONTEXT, static_cast<uintptr_t>(help_context()));
}

int16_t CFinanceView::help_context() const { return finance_help_context(summary_graphs_checked()); }

// ---- the window ----------------------------------------------------------------------------

plat::Hwnd CFinanceView::control(uint32_t id) const {
    // Any other id gives 0, which stands for no window.
    switch (id) {
    case FINANCE_ADDED_VALUE_BOX: return m_added_value.hwnd();
    case FINANCE_SUMMARY_GRAPHS_BOX: return m_summary_graphs.hwnd();
    case FINANCE_SELECT_BUTTON: return m_select.hwnd();
    case FINANCE_SHOW_PROFIT_BOX: return m_show_profit.hwnd();
    case FINANCE_SUMMARY_GRAPH_WINDOW: return m_summary_graph.hwnd();
    default: return 0;
    }
}

bool CFinanceView::summary_graphs_checked() const { return checked(m_summary_graphs); }

plat::LResult CFinanceView::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // A result of -1 tells the system to give up creating the window, so no controls are made
    // after it.
    if (CDepartmentView::OnCreate(wparam, lparam) == -1) return -1;
    create_check_box(m_added_value, hwnd(), FINANCE_ADDED_VALUE_BOX, "With added value on FG and WIP",
                     added_value_box_rect());
    // Without a model the box starts set, which is also the value load_finance gives the flag.
    m_added_value.set_check(m_model ? m_model->added_value_flag : 1);
    // These boxes hang on the right edge, whose position is not known yet. OnSize gives them their
    // place.
    const plat::Rect nowhere{0, 0, 0, 0};
    create_check_box(m_summary_graphs, hwnd(), FINANCE_SUMMARY_GRAPHS_BOX, "Summary graphs", nowhere);
    create_check_box(m_show_profit, hwnd(), FINANCE_SHOW_PROFIT_BOX, "Show profit", nowhere);
    if (const plat::Hfont font = gfx_font(0)) {
        plat::send_message(m_summary_graphs.hwnd(), plat::WM_SETFONT, static_cast<plat::WParam>(font), 1);
        plat::send_message(m_show_profit.hwnd(), plat::WM_SETFONT, static_cast<plat::WParam>(font), 1);
    }
    // Its caption starts clear of its picture, as Warning's does.
    if (m_select.Create(hwnd(), FINANCE_SELECT_BUTTON, select_button_rect(), translate_text("Select").c_str(),
                        "Select Graph", 20)) {
        m_select.SetUpImage(192);
    }
    m_summary_graph.Create(hwnd(), FINANCE_SUMMARY_GRAPH_WINDOW, plat::Rect{0, 0, 0, 0}, plat::WS_BORDER);
    // The dialog object is reached later through this handle alone, by way of profit_graph().
    m_profit_graph = (new CProfitGraphDlg(hwnd(), m_graph_library))->hwnd();
    if (m_profit_graph) {
        const plat::Rect profit = profit_graph_rect();
        plat::move_window(m_profit_graph, profit.left, profit.top, profit.width(), profit.height());
        show(m_profit_graph, false);
    }
    // Last, because it shows and hides the controls made above. It also applies a
    // show_graph_controls call that came before the window existed, since that call left its
    // choice in the flag.
    show_graph_controls(m_graph_controls_shown);
    return 0;
}

// The smallest client size at which nothing overlaps or is cut off. It starts from the base view's
// size and only grows: first for the fixed controls, then for the boxes on the right edge, then
// for the statement.
plat::Size CFinanceView::LayoutSize() const {
    plat::Size size = CDepartmentView::LayoutSize();
    // At a client width of 0 the left edge of a right-hand box is minus its distance from that
    // edge. If the fixed controls end at 500 and the box starts at -120, the width must be at
    // least 500 + 120 = 620, plus the margin.
    int32_t fixed_right = 0;
    for (const plat::Rect& at : {added_value_box_rect(), select_button_rect(), profit_graph_rect()}) {
        fixed_right = std::max(fixed_right, at.right);
        size.cy = std::max(size.cy, at.bottom + kLayoutMargin);
    }
    // The boxes kept at the right edge stay clear of the fixed controls.
    size.cx = std::max(size.cx, fixed_right - show_profit_box_rect(0).left + kLayoutMargin);
    // The statement's places are kept in the model, so without one the controls alone set the
    // size.
    if (!m_model) return size;
    const FinanceModel& m = *m_model;
    const StatementPlaces places{m.statement_label_x, m.statement_figure_x, m.statement_first_row_y,
                                m.statement_row_height};
    // Laid out with empty figures, because only the positions of the texts are wanted.
    const StatementDrawing drawing = lay_out_statement(places, PlSnapshot{}, PlStatement{}, SimTime{}, SimTime{}, 0);
    int32_t figures_right = places.figure_x + kStatementFigureBox;
    int32_t bottom = 0;
    for (const StatementText& text : drawing.texts) bottom = std::max(bottom, text.y + places.row_height);
    // The white boxes the statement is written in end that far inside the client area.
    const StatementFrame frame = statement_frame(0, 0);
    figures_right = std::max(figures_right, frame.period_box.right);
    // The same reckoning as for the boxes: statement_frame(0, 0) gives the right and bottom edges
    // as negative insets. Figures ending at 430 in a box whose edge is at -10 need a width of 440
    // plus the margin.
    size.cx = std::max(size.cx, figures_right - frame.figures_box.right + kLayoutMargin);
    size.cy = std::max(size.cy, bottom - frame.figures_box.bottom + kLayoutMargin);
    return size;
}

// Only the three controls that depend on the client size are moved. The added value box, the
// Select button and the profit graph keep the places OnCreate gave them.
plat::LResult CFinanceView::OnSize(plat::WParam wparam, plat::LParam lparam) {
    CDepartmentView::OnSize(wparam, lparam);
    const plat::Rect client = plat::client_rect(hwnd());
    const auto place = [](plat::Hwnd window, const plat::Rect& at) {
        if (window) plat::move_window(window, at.left, at.top, at.width(), at.height());
    };
    place(m_summary_graphs.hwnd(), summary_graphs_box_rect(client.width()));
    place(m_show_profit.hwnd(), show_profit_box_rect(client.width()));
    place(m_summary_graph.hwnd(), summary_graph_window_rect(client.width(), client.height()));
    return 0;
}

void CFinanceView::OnPaint() {
    plat::PaintStruct ps;
    // begin_paint also marks the window as painted, and end_paint must follow it even when no
    // drawing context came back.
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) {
        DrawTitleBar(dc);
        // With the summary graphs on, their window takes the statement's place, so only the title
        // bar is drawn.
        if (!summary_graphs_checked()) {
            DrawStatement(dc);
            const plat::Hfont font = create_font(language_font("Ms Sans Serif"), kTitlePoints, true, true, false, false);
            const plat::Hgdiobj previous = plat::select_object(dc, font);
            plat::set_bk_mode(dc, plat::TRANSPARENT);
            plat::set_text_color(dc, plat::rgb(0, 0, 0));
            const std::string title = translate_text("Profit and Loss Statement");
            plat::text_out(dc, scale_x(90), scale_y(34), title.c_str(), static_cast<int32_t>(title.size()));
            // The old font goes back before the new one is deleted, because a font must not be
            // deleted while it is selected in a drawing context.
            plat::select_object(dc, previous);
            plat::delete_object(font);
        }
    }
    plat::end_paint(hwnd(), &ps);
}

// The brush returned paints the background of the control that asks, grey for the two graph boxes
// and white for the added value box on the statement. Stock brushes belong to the system and need
// no deleting.
plat::LResult CFinanceView::OnCtlColor(plat::WParam wparam, plat::LParam lparam) {
    const auto control_window = static_cast<plat::Hwnd>(lparam);
    const auto dc = static_cast<plat::Hdc>(wparam);
    if (control_window == m_summary_graphs.hwnd() || control_window == m_show_profit.hwnd()) {
        plat::set_bk_mode(dc, plat::TRANSPARENT);
        return static_cast<plat::LResult>(plat::get_stock_object(plat::LTGRAY_BRUSH));
    }
    if (control_window == m_added_value.hwnd()) return static_cast<plat::LResult>(plat::get_stock_object(plat::WHITE_BRUSH));
    return 0;
}

plat::LResult CFinanceView::OnGraphButton(plat::WParam wparam, plat::LParam lparam) {
    // The message carries the child id in wparam. Any button other than Select goes on to
    // OnButton.
    if (static_cast<uint32_t>(wparam) == FINANCE_SELECT_BUTTON) {
        dlg_select_graphs();
        return 0;
    }
    return OnButton(wparam, lparam);
}

bool CFinanceView::on_command(plat::WParam wparam, plat::LParam lparam) {
    const auto from = static_cast<plat::Hwnd>(lparam);
    // Menu commands carry no window in lparam and fall through to the base class. The boxes are
    // told apart by window and not by id, because id 102 is not unique.
    if (from && plat::hiword(wparam) == plat::BN_CLICKED) {
        if (from == m_added_value.hwnd()) return OnAddedValue(), true;
        if (from == m_summary_graphs.hwnd()) return OnSummaryGraphs(), true;
        if (from == m_show_profit.hwnd()) return OnShowProfit(), true;
    }
    return CDepartmentView::on_command(wparam, lparam);
}

// The dialog starts from the series now selected. Cancel leaves the selection alone, and the
// series are shown again in either case.
void CFinanceView::dlg_select_graphs() {
    CSelectGraphsDlg dialog(active_view_link(), 0);
    dialog.m_choice = choice_from_slots(m_summary_slots);
    show(m_added_value.hwnd(), false);
    if (m_summary_graph.hwnd()) {
        show(m_summary_graph.hwnd(), true);
        // Paints the graph at once, so that it is complete before the modal dialog opens over the
        // view.
        plat::update_window(m_summary_graph.hwnd());
    }
    if (dialog.do_modal() == plat::IDOK) m_summary_slots = slots_from_choice(dialog.m_choice);
    show_selected_series();
}

void CFinanceView::show_graph_controls(bool shown) {
    // Stored first, because OnSummaryGraphs reads it to decide on the Select button and the profit
    // box.
    m_graph_controls_shown = shown;
    show(m_summary_graphs.hwnd(), shown);
    OnSummaryGraphs();
}

// The one place that sets all the controls after a change of mode. finance_controls_shown gives
// the choice, and the two graph controls also need m_graph_controls_shown. The repaint is needed
// because OnPaint draws the statement in one mode only.
void CFinanceView::OnSummaryGraphs() {
    const FinanceControlsShown shown = finance_controls_shown(summary_graphs_checked(), m_profit_graph_wanted);
    show(m_added_value.hwnd(), shown.added_value_box);
    show(m_show_profit.hwnd(), shown.show_profit_box && m_graph_controls_shown);
    show(m_select.hwnd(), shown.select_button && m_graph_controls_shown);
    show(m_summary_graph.hwnd(), shown.summary_graph_window);
    show(m_profit_graph, shown.profit_graph);
    Repaint();
}

void CFinanceView::OnShowProfit() {
    // Remembered apart from the box, as Activate and OnSummaryGraphs use it to bring the graph
    // back.
    m_profit_graph_wanted = checked(m_show_profit);
    if (CProfitGraphDlg* graph = profit_graph()) graph->m_shown = m_profit_graph_wanted ? 1 : 0;
    show(m_profit_graph, m_profit_graph_wanted);
}

void CFinanceView::OnAddedValue() {
    if (m_model) m_model->added_value_flag = checked(m_added_value) ? 1 : 0;
    // The figures follow the flag: the whole statement is drawn again.
    Repaint();
}
