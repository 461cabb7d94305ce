/*
 * The main view hosts the toolbar, the pane column, the status line and the four department views,
 * and answers the program's commands. Its window starts in two stages: OnCreate loads the
 * language, toolbar and configuration, then a posted message makes the fonts and opens the About
 * box. SwitchDepartment keeps the current view, its pressed toolbar button and the clock's display
 * code in step. On each change of size Relayout places the children, and the right edge of the
 * pane column decides where the department views begin.
 */
#include "shell/vosk_view.h"

#include <cstdio>

#include "controls/gfx_context.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "core/scaling.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/geometry.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/about_dlg.h"
#include "department/clock_calendar.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/session_company.h"
#include "shell/status_pane_set.h"
#include "shell/toolbar_layout.h"

namespace {

constexpr const char* kViewClass = "VoskView";
constexpr const char* kPanePanelClass = "VoskPanePanel";
constexpr int32_t kToolbarHeight = 28;

// Department items that can be chosen: 23 Information, 20 Actions and 15 Policies items.
constexpr uint32_t kInformationLast = 323;
constexpr uint32_t kActionsFirst = 401;
constexpr uint32_t kActionsLast = 420;
constexpr uint32_t kPoliciesFirst = 501;
constexpr uint32_t kPoliciesLast = 515;

// Gives each view class a plain function without arguments, which can be stored in the factory
// table.
template <class View>
std::unique_ptr<View> make_view() {
    return std::make_unique<View>();
}

}  // namespace

// CreateDepartmentViews calls one of these for each department; this set makes the ordinary view
// classes.
DepartmentFactories DepartmentFactories::standard() {
    return {make_view<CMarketingView>, make_view<CProductionView>, make_view<CPurchasingView>,
            make_view<CFinanceView>};
}

// A single range entry serves the department buttons and menu items, so their ids must lie between
// CMD_MARKETING and CMD_FINANCE. An id in that range without a view is ignored by
// SwitchDepartment.
MSGMAP_BEGIN(CVoskView, plat::Wnd)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(MSG_POST_CREATE, OnPostCreate)
    MSG_ENTRY(plat::WM_SIZE, OnSize)
    MSG_ENTRY(MSG_TOOLBAR_BUTTON, OnToolbarButton)
    MSG_ENTRY(MSG_RESUME_HOLD, OnResumeHold)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
    COMMAND_ENTRY(CMD_OPEN, OnOpen)
    COMMAND_ENTRY(CMD_SAVE, OnSave)
    COMMAND_ENTRY(CMD_SAVE_POLICIES, OnSavePolicies)
    COMMAND_ENTRY(CMD_LOAD_POLICIES, OnLoadPolicies)
    COMMAND_ENTRY(CMD_RUN, OnRunCommand)
    COMMAND_ENTRY(CMD_RUN_ON_DAY, OnRunOnDay)
    COMMAND_ENTRY(CMD_STOP, OnStop)
    COMMAND_ENTRY(CMD_CONTINUE, OnContinue)
    UPDATE_ENTRY(CMD_CONTINUE, OnUpdateContinue)
    COMMAND_ENTRY(CMD_RESTORE_HOLD, OnRestoreHold)
    COMMAND_ENTRY(CMD_INFORMATION, OnInformation)
    COMMAND_ENTRY(CMD_RUN_YEAR, OnRunYear)
    COMMAND_ENTRY(CMD_LOGGING, OnLogging)
    COMMAND_ENTRY(CMD_WRITE_LANG, OnWriteLang)
    COMMAND_ENTRY(CMD_SHOW_ID, OnShowId)
    COMMAND_ENTRY(CMD_PAUSE_EVENTS, OnPauseEvents)
    COMMAND_ENTRY(CMD_FORECAST_KEY, OnForecastKey)
    COMMAND_ENTRY(CMD_VIEW_GRAPH, OnViewGraph)
    COMMAND_ENTRY(CMD_VIEW_TOTAL_LOAD, OnViewTotalLoad)
    COMMAND_ENTRY(CMD_SUMMARY_GRAPHS, OnSummaryGraphs)
    COMMAND_ENTRY(CMD_PROFIT_GRAPH, OnProfitGraph)
    COMMAND_ENTRY(CMD_COMPARE, OnCompare)
    UPDATE_ENTRY(CMD_COMPARE, OnUpdateCompare)
    COMMAND_ENTRY(CMD_CHANGE_SEED, OnChangeSeed)
    COMMAND_ENTRY(CMD_POLICY_DECISIONS, OnPolicyDecisions)
    COMMAND_ENTRY(CMD_RUN_TUTORIAL, StartTutorial)
    COMMAND_ENTRY(CMD_GUIDED_RUNS, OnGuidedRuns)
    COMMAND_ENTRY(CMD_DECISIONS_CENTER, OnDecisionsCenter)
    COMMAND_ENTRY(CMD_INTERMISSION, OnIntermission)
    COMMAND_ENTRY(CMD_BACKGROUND_STORY, OnBackgroundStory)
    COMMAND_ENTRY(CMD_MACHINE_WORK_PERCENT, OnMachineWorkPercent)
    COMMAND_ENTRY(CMD_SHOW_FG, OnShowFG)
    COMMAND_ENTRY(CMD_HELP_CONTENTS, OnHelpContents)
    COMMAND_ENTRY(CMD_HELP_INDEX, OnHelpSearch)
    COMMAND_ENTRY(CMD_VERSION, OnVersion)
    COMMAND_ENTRY(CMD_INC_TIMER, OnIncTimer)
    COMMAND_ENTRY(CMD_CLOSE_SESSION, OnCloseSession)
    COMMAND_ENTRY(CMD_OPEN_RED_LINE, OnOpenRedLine)
    COMMAND_ENTRY(CMD_CLOSE_RED_LINE, OnCloseRedLine)
    COMMAND_RANGE_ENTRY(CMD_MARKETING, CMD_FINANCE, OnSwitchDepartment)
    COMMAND_RANGE_ENTRY(DEPARTMENT_ITEMS_FIRST, kInformationLast, OnDepartmentItem)
    COMMAND_RANGE_ENTRY(kActionsFirst, kActionsLast, OnDepartmentItem)
    COMMAND_RANGE_ENTRY(kPoliciesFirst, kPoliciesLast, OnDepartmentItem)
MSGMAP_END()

CVoskView::CVoskView() : m_factories(DepartmentFactories::standard()) {
    // Done before any window exists, so that scaling and the language table are ready when
    // OnCreate loads the language file and builds the toolbar.
    const plat::Size desktop = plat::desktop_size();
    set_scale_factors_for_desktop(desktop.cx, desktop.cy);
    reset_language_table();
}

CVoskView::~CVoskView() {
    // The department views are children of this window: they go before it.
    DestroyDepartmentViews();
    // The run log is a member of this view, so the decision log must let go of it before it is
    // destroyed. A target set elsewhere is left in place.
    if (decision_log_target() == &m_run_log) set_decision_log_target(nullptr);
}

bool CVoskView::Create(plat::Hwnd frame) {
    plat::WndClass wc;
    wc.class_name = kViewClass;
    wc.cursor = plat::load_cursor(plat::IDC_ARROW);
    plat::register_class(wc);
    const plat::Rect client = plat::client_rect(frame);
    return plat::create_window(0, kViewClass, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, client.width(),
                               client.height(), frame, 0xE900, this) != 0;
}

plat::LResult CVoskView::OnCreate(plat::WParam, plat::LParam) {
    // Must come before CreateToolbar, which translates the button captions as it makes them.
    load_language_file(0);
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, plat::get_stock_object(plat::WHITE_BRUSH));
    // Returning -1 from WM_CREATE makes the window's creation fail, so Create gives false and the
    // application's start ends there.
    if (!CreateToolbar()) return -1;
    m_config = read_config();
    // Posted rather than sent: the message waits for the message loop, so the modal About box does
    // not hold up the creation of the window.
    plat::post_message(hwnd(), MSG_POST_CREATE);
    return 0;
}

plat::LResult CVoskView::OnPostCreate(plat::WParam, plat::LParam) {
    // Under a parent of another class the menu is left as it is and the rest still runs.
    if (auto* frame = dynamic_cast<CMainFrame*>(plat::Wnd::from_handle(plat::get_parent(hwnd())))) {
        frame->ApplyMenuRemovals();
    }
    const std::string sans = language_font("Ms Sans Serif");
    // The faces depend on the language loaded in OnCreate. OnDestroy releases these fonts.
    gfx_create_fonts(sans, sans, language_font("Ms Serif"));
    ShowAboutBox();
    return 0;
}

void CVoskView::ShowAboutBox() {
    CAboutDlg about(*this);
    about.do_modal();
}

// True for the first call in this view's life and false after that, because asking also sets the
// flag.
bool CVoskView::TakeFirstAboutOk() {
    const bool first = !m_about_ok_taken;
    m_about_ok_taken = true;
    return first;
}

// A child window has no menu bar of its own, so this is the frame's.
plat::Hmenu CVoskView::menu_bar() const { return plat::get_menu(plat::get_parent(hwnd())); }

plat::LResult CVoskView::OnSize(plat::WParam wparam, plat::LParam lparam) {
    default_proc(plat::WM_SIZE, wparam, lparam);
    Relayout();
    return 0;
}

// Before a session only the toolbar is resized. With one open, the pane column goes first because
// its result is the left edge given to each department view. The null tests allow a call while
// some of these windows do not exist.
void CVoskView::Relayout() {
    const plat::Rect client = plat::client_rect(hwnd());
    plat::move_window(m_toolbar.hwnd(), 0, 0, client.width(), kToolbarHeight);
    if (!session_open()) return;
    const int32_t views_left = PlacePaneColumn();
    if (m_status_line) m_status_line->Place();
    for (CDepartmentView* view : {static_cast<CDepartmentView*>(m_marketing.get()),
                                  static_cast<CDepartmentView*>(m_production.get()),
                                  static_cast<CDepartmentView*>(m_purchasing.get()),
                                  static_cast<CDepartmentView*>(m_finance.get())}) {
        if (view) view->PlaceView(views_left);
    }
}

plat::LResult CVoskView::OnToolbarButton(plat::WParam wparam, plat::LParam) {
    const uint32_t id = static_cast<uint32_t>(wparam);
    switch (id) {
    case CMD_RUN:
        // The button continues a run whose target still lies ahead; the menu item always asks.
        OnRunButton();
        break;
    case CMD_OPEN:
    case CMD_SAVE:
    case CMD_MARKETING:
    case CMD_PRODUCTION:
    case CMD_PURCHASING:
    case CMD_FINANCE:
    case CMD_RESTORE_HOLD:
    case CMD_STOP:
        // Through the frame's route, so that a button obeys the same rules as its menu item.
        plat::send_message(plat::get_parent(hwnd()), plat::WM_COMMAND, id, 0);
        break;
    default: {
        char text[40];
        // The fixed text takes 11 characters and an int at most 11 more, so with the closing zero
        // 23 of the 40 are used at most.
        std::snprintf(text, sizeof text, "Button Id: %d", static_cast<int>(id));
        plat::message_box(hwnd(), text, "Button pressed", plat::MB_OK);
        break;
    }
    }
    return 0;
}

void CVoskView::OnPaint() {
    // The toolbar, panes, status line and department views paint themselves.
    plat::PaintStruct ps;
    // The pair marks the window as painted; without it the system would go on sending WM_PAINT.
    plat::begin_paint(hwnd(), &ps);
    plat::end_paint(hwnd(), &ps);
}

void CVoskView::OnDestroy() {
    // The window goes now: nothing can wait for loops to unwind.
    CloseSession();
    gfx_delete_fonts();
}

void CVoskView::OnDepartmentItem(uint32_t) {}

void CVoskView::OnSwitchDepartment(uint32_t id) { SwitchDepartment(static_cast<int32_t>(id)); }

// Each view is stored in its member before CreateView runs, so code reached from there through
// this view can already find it, while the departments further down are still null.
void CVoskView::CreateDepartmentViews() {
    m_marketing = m_factories.marketing();
    m_marketing->CreateView(*this, CMarketingView::kKeyName, translate_text("Marketing View").c_str());
    m_production = m_factories.production();
    m_production->CreateView(*this, CProductionView::kKeyName, translate_text("Production View").c_str());
    m_purchasing = m_factories.purchasing();
    m_purchasing->CreateView(*this, CPurchasingView::kKeyName, translate_text("Purchasing View").c_str());
    m_finance = m_factories.finance();
    m_finance->CreateView(*this, CFinanceView::kKeyName, translate_text("Finance View").c_str());
}

// The plain pointers are cleared before the views they point to are destroyed. Setting the id to 0
// matters as well: a stale id would make SwitchDepartment return early when the same department is
// chosen in a new set of views. A second call finds everything null and changes nothing.
void CVoskView::DestroyDepartmentViews() {
    m_current = nullptr;
    m_previous = nullptr;
    m_current_department_id = 0;
    m_marketing.reset();
    m_production.reset();
    m_purchasing.reset();
    m_finance.reset();
}

CDepartmentView* CVoskView::DepartmentOf(int32_t command_id) const {
    switch (command_id) {
    case CMD_MARKETING: return m_marketing.get();
    case CMD_PRODUCTION: return m_production.get();
    case CMD_PURCHASING: return m_purchasing.get();
    case CMD_FINANCE: return m_finance.get();
    default: return nullptr;
    }
}

// Leaves the current department, enters the next and records it. Going from Marketing to
// Production, Marketing is deactivated and its button raised, m_previous becomes Marketing,
// Production is activated and supplies the clock's display code, and its button goes down. While
// Activate runs, m_current still names the department being left. Choosing the current department
// again does nothing, so Activate is not repeated.
void CVoskView::SwitchDepartment(int32_t command_id) {
    if (command_id == m_current_department_id) return;
    CDepartmentView* next = DepartmentOf(command_id);
    // Without a view for the id (the management room is not built) nothing changes.
    if (!next) return;
    // On the first switch there is nothing to leave, and m_previous becomes null.
    if (m_current) {
        m_current->Deactivate();
        SetToolbarButtonDown(m_current_department_id, false);
    }
    m_previous = m_current;
    switch (command_id) {
    case CMD_MARKETING:
        m_marketing->check_link_mode();
        m_marketing->Activate();
        SetClockDisplayCode(1);
        break;
    case CMD_PRODUCTION:
        m_production->Activate();
        SetClockDisplayCode(m_production->get_display_frequency());
        m_production->report_late_items();
        break;
    // Purchasing and Finance come here; ids without a view have already returned above.
    default:
        next->Activate();
        SetClockDisplayCode(1);
        break;
    }
    m_current = next;
    SetToolbarButtonDown(command_id, true);
    m_current_department_id = command_id;
}

// Without a clock the code is dropped, so departments can be switched all the same.
void CVoskView::SetClockDisplayCode(int16_t code) {
    if (m_clock) m_clock->SetDisplayCode(code);
}

// An id without a button is ignored. A button that is already down is not set again.
void CVoskView::SetToolbarButtonDown(int32_t command_id, bool down) {
    CImageButton* button = m_toolbar.FindButton(command_id);
    if (!button) return;
    if (!down) {
        button->SetState(CImageButton::STATE_UP);
    } else if (button->state() != CImageButton::STATE_DOWN) {
        button->SetState(CImageButton::STATE_DOWN);
    }
}

// Makes the buttons in table order. A failure returns false at once, and OnCreate then refuses the
// window.
bool CVoskView::CreateToolbar() {
    if (!m_toolbar.Create(hwnd(), TOOLBAR_ID)) return false;
    for (const ToolbarButtonLayout& layout : toolbar_buttons()) {
        // Widths differ from button to button, 52 for Open and 87 for Restore hold, so the size is
        // set before each AddButton. After the loop the bar gets its default size back.
        m_toolbar.SetButtonSize(layout.width, TOOLBAR_BUTTON_HEIGHT);
        CImageButton* button =
            m_toolbar.AddButton(translate_text(layout.text).c_str(), layout.tooltip, static_cast<int32_t>(layout.command),
                                layout.picture_up, layout.picture_down, layout.picture_disabled, layout.gap_after, layout.text_x);
        if (!button) return false;
        // The four department buttons are toggles, since the button of the current department is
        // shown down until another is chosen.
        if (layout.toggle) {
            button->m_kind = CImageButton::KIND_TOGGLE;
            button->m_toggle_holds = 1;
        }
        // Being enabled and being shown are independent: Restore hold starts enabled but hidden,
        // Run disabled and hidden.
        if (!layout.enabled) button->SetState(CImageButton::STATE_DISABLED);
        if (!layout.shown) plat::show_window(button->hwnd(), plat::SW_HIDE);
    }
    m_toolbar.SetButtonSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT);
    return true;
}

// Builds two nested windows, a viewport inside this view and the pane panel inside the viewport.
// The panel is created with no size; Hold and PlacePaneColumn follow to put it in place.
bool CVoskView::CreatePanePanel() {
    plat::WndClass wc;
    wc.class_name = kPanePanelClass;
    // Its bevel runs round its edges: a new size redraws it whole.
    wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    plat::register_class(wc);
    m_pane_place = std::make_unique<CViewViewport>();
    m_pane_panel = std::make_unique<CPanePanel>();
    // The test stops at the first failure, so the panel is not created without its viewport. On
    // failure both pointers are emptied, the panel's first, and PlacePaneColumn then treats the
    // column as absent.
    if (!m_pane_place->Create(hwnd()) ||
        !plat::create_window(0, kPanePanelClass, "", plat::WS_CHILD, 0, 0, 0, 0, m_pane_place->hwnd(), PANE_PANEL_ID,
                             m_pane_panel.get())) {
        m_pane_panel.reset();
        m_pane_place.reset();
        return false;
    }
    m_pane_place->Hold(m_pane_panel->hwnd());
    PlacePaneColumn();
    return true;
}

// Places the pane column and returns the x position where the department views start, which is
// kPlaceLeft without a column.
int32_t CVoskView::PlacePaneColumn() {
    if (!m_pane_place) return CDepartmentView::kPlaceLeft;
    const plat::Rect client = plat::client_rect(hwnd());
    // From the toolbar's foot to one pixel below the view's, where the panel's bevel ends.
    plat::Rect place{0, 28, CPanePanel::WIDTH, client.bottom + 1};
    // The 28 above equals kToolbarHeight and has to change with it. In a view 600 high the place
    // runs from 28 to 601, 573 in all; panes taller than that widen the column by kBarBand, which
    // moves the department views right by as much.
    const plat::Size layout{CPanePanel::WIDTH, status_panes_height()};
    if (layout.cy > place.height()) place.right += CViewViewport::kBarBand;
    m_pane_place->Place(place, layout);
    return place.right;
}

// A status line that fails to open is reset to null, which is what Relayout tests before placing
// it.
bool CVoskView::CreateStatusBar() {
    m_status_line = std::make_unique<CStatusLine>();
    if (!m_status_line->Create(hwnd(), STATUS_LINE_ID)) {
        m_status_line.reset();
        return false;
    }
    m_status_line->Place();
    return true;
}
