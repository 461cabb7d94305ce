// The main view's session commands beyond opening, saving and running: the switches, the
// department check boxes, Compare, the seed, the general dialogs, the background story, the
// machine work percent, Show FG, help, version and the Red Warnings window.
#include <string>

#include "core/decision_log.h"
#include "core/fatal.h"
#include "core/language.h"
#include "core/number_text.h"
#include "finance/finance_view.h"
#include "finance/finance_view_layout.h"
#include "finance/set_machine_work_percent_dlg.h"
#include "marketing/marketing_view.h"
#include "plat/controls.h"
#include "plat/geometry.h"
#include "plat/help.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/profile.h"
#include "plat/random.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "department/clock_calendar.h"
#include "core/calendar.h"
#include "shell/background_story.h"
#include "shell/choice_dialogs.h"
#include "shell/command_ids.h"
#include "shell/general_info_dlg.h"
#include "shell/main_frame.h"
#include "shell/status_pane_set.h"
#include "shell/text_dialogs.h"
#include "shell/vosk_view.h"

namespace {

constexpr const char* kHelpFile = "vosk.hlp";
constexpr const char* kVersion = "9.00.07";

// A department's check box changed as a click changes it: the box inverted, then its command
// with the box as the control, so the view tells it from a menu command of the same id.
void click_check_box(plat::Hwnd view, plat::Hwnd box, uint32_t id) {
    // A missing view or box means nothing is inverted and no command goes out, so a menu item
    // chosen before the control exists has no effect.
    if (!view || !box) return;
    const bool checked = plat::send_message(box, plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
    // Setting the check by message changes the box without notifying its parent, which is why the
    // command is sent by hand. The box is inverted first, so a handler that reads it finds the new
    // state, as after a real click.
    plat::send_message(box, plat::BM_SETCHECK, checked ? plat::BST_UNCHECKED : plat::BST_CHECKED, 0);
    // The low word carries the id and the high word the click code. Since the click code is 0, the
    // first parameter equals that of a menu command, and the box handle in the second one makes
    // the difference.
    plat::send_message(view, plat::WM_COMMAND, static_cast<plat::WParam>(id | (static_cast<uint32_t>(plat::BN_CLICKED) << 16)),
                       static_cast<plat::LParam>(box));
}

}  // namespace

void CVoskView::OnInformation() {
    // The figures come from two models, Finance's and Marketing's, so both departments must exist.
    // Nothing is written back to them here once the dialog closes.
    if (!m_finance || !m_marketing) return;
    FinanceModel& finance = *m_finance->model();
    GeneralInfoFigures figures;
    figures.bank_credit_line = finance.bank_credit_line;
    figures.client_credit_days = finance.client_credit_days;
    figures.supplier_credit_days = finance.supplier_credit_days;
    // The depreciation loses its fraction before it is subtracted: a value of 1000000 with 2500.75
    // written off gives 997500. The machine value below is worked out the same way.
    figures.building_value = finance.building_value - static_cast<int32_t>(finance.building_depreciation_to_date());
    figures.machine_value = finance.machine_value - static_cast<int32_t>(finance.machine_depreciation_to_date());
    figures.smoothing = m_marketing->model()->smoothing;
    CGeneralInfoDlg dialog(this, hwnd(), figures);
    dialog.do_modal();
}

void CVoskView::OnRunYear() {
    if (m_run) m_run->RunYear();
}

// ---- switches with a box --------------------------------------------------------------------

void CVoskView::OnLogging() {
    // The switch is already changed when the box appears, and the log starts only after the box is
    // closed. Turning logging off changes the switch alone.
    const bool now_on = !m_run_log.logging_on();
    m_run_log.set_logging_on(now_on);
    message_box_tr(hwnd(), now_on ? "Logging ON" : "Logging OFF", m_config.title.c_str(), plat::MB_OK);
    // A log belongs to a session: without one the switch alone changes.
    if (now_on && session_open()) m_run_log.start_log();
}

void CVoskView::OnWriteLang() {
    m_collect_texts = !m_collect_texts;
    // The language file is loaded again at each change, in both directions, and the flag is
    // flipped first so that the load gets the new mode.
    load_language_file(m_collect_texts ? 1 : 0);
    plat::message_box(hwnd(), m_collect_texts ? "Writing Langs ON" : "Writing Langs OFF", m_config.title.c_str(),
                      plat::MB_OK);
}

void CVoskView::OnShowId() {
    // Only the flag changes here. Others read it through show_ids() of the ViewLink interface.
    m_show_ids = !m_show_ids;
    plat::message_box(hwnd(), m_show_ids ? "Show ID - ON" : "Show ID - OFF", m_config.title.c_str(), plat::MB_OK);
}

void CVoskView::OnPauseEvents() {
    m_pause_events = !m_pause_events;
    plat::message_box(hwnd(), m_pause_events ? "Pause Events ON" : "Pause Events OFF", m_config.title.c_str(),
                      plat::MB_OK);
}

void CVoskView::OnForecastKey() {
    // The test of m_current against null is needed: without a session the current department and
    // the Marketing pointer are both null, would compare equal, and the call would go through a
    // null pointer. With Production or Finance current the key does nothing.
    if (m_current && m_current == m_marketing.get()) {
        m_marketing->OnMenuCommand(CMarketingView::kForecastCommand);
    } else if (m_current && m_current == m_purchasing.get()) {
        m_purchasing->OnMenuCommand(CPurchasingView::kForecastCommand);
    }
}

// ---- the departments' check boxes -------------------------------------------------------------

void CVoskView::OnViewGraph() {
    // The command goes straight to Marketing's own window, whether or not Marketing is the current
    // department. The three commands below reach their views in the same way.
    if (m_marketing) click_check_box(m_marketing->hwnd(), m_marketing->control(VIEW_GRAPH_BOX_ID), VIEW_GRAPH_BOX_ID);
}

void CVoskView::OnViewTotalLoad() {
    if (m_production) click_check_box(m_production->hwnd(), m_production->total_load_box(), TOTAL_LOAD_BOX_ID);
}

void CVoskView::OnSummaryGraphs() {
    if (m_finance) {
        click_check_box(m_finance->hwnd(), m_finance->control(FINANCE_SUMMARY_GRAPHS_BOX), FINANCE_SUMMARY_GRAPHS_BOX);
    }
}

void CVoskView::OnProfitGraph() {
    if (m_finance) click_check_box(m_finance->hwnd(), m_finance->control(FINANCE_SHOW_PROFIT_BOX), FINANCE_SHOW_PROFIT_BOX);
}

// ---- Compare, seed ----------------------------------------------------------------------------

void CVoskView::OnCompare() {
    // The log's name goes as one argument, blanks and all.
    plat::start_program("compare.exe", m_run_log.current_log_name().c_str());
}

void CVoskView::OnUpdateCompare(plat::CommandUpdate* update) {
    // OnCompare makes no checks of its own, so its conditions stand here: it passes on the current
    // log's name, which calls for a session and logging, and it starts a program that has to be
    // present.
    update->enable(session_open() && m_compare_program && m_run_log.logging_on());
}

void CVoskView::OnChangeSeed() {
    // An open session or an existing run is enough; the dialog is refused only when both are
    // absent. AskSessionSeed comes through here too, as a step of a session start.
    if (!session_open() && !m_run) return;
    CChangeSeedDlg dialog(this, hwnd());
    // The casts here and after the dialog keep all 32 bits: a seed of 4294967295 enters the dialog
    // as -1 and turns back into 4294967295. Cancelling leaves the seed, the generator and
    // m_seed_set as they were.
    dialog.m_seed = static_cast<int32_t>(m_seed.seed);
    if (dialog.do_modal() != plat::IDOK) return;
    m_seed.seed = static_cast<uint32_t>(dialog.m_seed);
    // The generator restarts at once, even when the same number is confirmed. Draws already made
    // are not repeated, so a change in mid-session affects only what is drawn from here on.
    plat::srand(m_seed.seed);
    m_seed_set = 1;
}

void CVoskView::AskSessionSeed() { OnChangeSeed(); }

// ---- dialogs ------------------------------------------------------------------------------------

void CVoskView::OnPolicyDecisions() {
    // The view also passes itself as the dialog's host; HasMenuItem and RunPolicyChange below
    // answer the dialog's calls.
    CPolicyDecisionsDlg dialog(this, hwnd(), *this);
    dialog.do_modal();
}

void CVoskView::OnIntermission() {
    CIntermissionDlg dialog(this, hwnd());
    dialog.do_modal();
}

void CVoskView::OnBackgroundStory() { ShowBackgroundStory(); }

void CVoskView::AddBackgroundStoryItem() {
    // The menu bar belongs to the frame, not to this view. A parent of another class makes the
    // cast null, and no item is added.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(plat::Wnd::from_handle(plat::get_parent(hwnd())));
    if (!frame) return;
    const plat::Hmenu bar = plat::get_menu(frame->hwnd());
    const int count = plat::get_menu_item_count(bar);
    // An empty bar gives 0 and a failed count gives -1; either would make the position below
    // negative.
    if (count < 1) return;
    // Help is taken to be the last popup of the bar, counted from 0: with six popups it is number
    // 5. A popup added after it would receive the story item instead.
    const plat::Hmenu help = plat::get_sub_menu(bar, count - 1);
    // No search is made for an item already there, so a second call without removing the first
    // would list the story twice.
    plat::append_menu(help, plat::MF_STRING, CMD_BACKGROUND_STORY, translate_text("&Background story").c_str());
}

void CVoskView::ShowBackgroundStory() {
    const std::string& name = m_settings.features.story_file;
    // A scenario without a story is no error, so nothing is shown.
    if (name.empty()) return;
    const std::string path = find_story_file(name, m_scenario_path);
    std::string text;
    // A help file only has to be found, since the help viewer reads it; any other story is read
    // into text here. A file not found and a file not readable end in the same box.
    if (path.empty() || (!story_is_help_file(name) && !read_story_text(path, text))) {
        const std::string message = "Unable to open file: " + name;
        plat::message_box(hwnd(), message.c_str(), "Background story", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    if (story_is_help_file(name)) {
        const plat::Size desktop = plat::desktop_size();
        // The help window gets a margin of 50 pixels on each side: a desktop of 1024 by 768 gives
        // "[50,50,924,668,0]". It is written before the help is shown, so that the viewer finds it
        // when it opens.
        const std::string place = "[50,50," + std::to_string(desktop.cx - 100) + "," + std::to_string(desktop.cy - 100) + ",0]";
        plat::write_system_profile_string("Windows Help", "M_WindowPosition", place.c_str());
        plat::show_help(hwnd(), path.c_str(), plat::HELP_CONTENTS, 0);
        return;
    }
    // The session's end closes the story while it is up.
    struct StoryDlg : CBackgroundDlg {
        StoryDlg(CVoskView* view, plat::Hwnd& window) : CBackgroundDlg(view, view->hwnd()), m_window(window) {}
        bool on_init_dialog() override {
            // The handle goes through the reference into m_story_window before the base class sets
            // up the dialog, so the view knows the window from its first moment, while do_modal is
            // still running.
            m_window = hwnd();
            return CBackgroundDlg::on_init_dialog();
        }
        plat::Hwnd& m_window;
    } dialog(this, m_story_window);
    dialog.m_text = text;
    dialog.do_modal();
    // The window is gone once do_modal returns, so its handle must not stay behind.
    m_story_window = 0;
}

// ---- Set machine work percent, Show FG ---------------------------------------------------------

bool machine_work_percent_day(SimTime date) {
    if (date.month != 1) return false;
    const int16_t weekday = day_of_week(date);
    // Here day_of_week gives 2 for Monday and 3 for Tuesday. Both later cases need a year that
    // begins on a Sunday: then 1, 2 and 3 January all pass, while in other years only the 1st
    // does.
    return date.day == 1 || (date.day == 2 && weekday == 2) || (date.day == 3 && weekday == 3);
}

void CVoskView::OnMachineWorkPercent() {
    if (!m_clock || !m_finance || !m_production) return;
    // The date is the session clock's, not the computer's. On other days the command ends without
    // a box.
    if (!machine_work_percent_day(m_clock->CurrentTime())) return;
    FinanceModel& finance = *m_finance->model();
    CSetMachineWorkPercentDlg dialog(this, hwnd());
    dialog.m_current_value = finance.machine_work_percent;
    // Production's average utilisation is only a proposal; the model takes the dialog's new value,
    // and only after OK.
    dialog.m_proposed_value = m_production->model()->get_average_utilisation();
    if (dialog.do_modal() != plat::IDOK) return;
    finance.machine_work_percent = static_cast<float>(dialog.m_new_value);
}

std::string CVoskView::ShowFgText() {
    std::string text = "       Inv    RmCost    AddValue\n";
    // Without both departments the answer is the heading line alone.
    if (!m_marketing || !m_finance) return text;
    MarketingModel& marketing = *m_marketing->model();
    FinanceModel& finance = *m_finance->model();
    marketing.for_each_active_product([&](int16_t family, int16_t product, const MrkProduct& p) {
        // The two letters and the closing zero make a short string: family A with product B gives
        // "AB".
        const char code[3] = {marketing.families[family].letter, p.letter, 0};
        // Fixed runs of blanks separate the figures, with no padding to a width, so the columns
        // move with the length of the numbers.
        text += std::string(code) + "     " + std::to_string(marketing.get_stock(family, product)) + "     " +
                format_fixed(marketing.get_product_material_cost(family, product), 2) + "    " +
                std::to_string(finance.unit_added_value(family, product)) + "\n";
    });
    // Both totals come from the finance model and are not added up from the lines above.
    text += "FG Inv with add value: " + std::to_string(finance.fg_value_with_added_value()) + "\n";
    text += "FG Inv with no add value: " + std::to_string(finance.fg_value_at_material_cost()) + "\n";
    return text;
}

void CVoskView::OnShowFG() {
    if (!session_open()) return;
    plat::message_box(hwnd(), ShowFgText().c_str(), m_config.title.c_str(), plat::MB_OK);
}

// ---- help, version, timer, session ---------------------------------------------------------------

void CVoskView::OnHelpContents() { plat::show_help(hwnd(), kHelpFile, plat::HELP_CONTENTS, 0); }

void CVoskView::OnHelpSearch() { plat::message_box(hwnd(), "Not implemented yet", "Search for help on", plat::MB_OK); }

void CVoskView::OnVersion() { plat::message_box(hwnd(), kVersion, "VOSK Version", plat::MB_OK | plat::MB_ICONINFORMATION); }

void CVoskView::OnIncTimer() {
    if (m_panes) m_panes->timer.AddTenMinutes();
}

void CVoskView::OnCloseSession() { EndSession(); }

// ---- Red Warnings ---------------------------------------------------------------------------------

CRedWarningsDlg* CVoskView::red_warnings() const { return CModelessDlg::alive<CRedWarningsDlg>(m_red_warnings); }

// The view keeps the window's handle rather than a pointer, because the object deletes itself with
// its window. red_warnings() turns the handle into the object, or into null once the window is
// gone.
void CVoskView::ShowRedWarnings(int32_t show) {
    CRedWarningsDlg* window = red_warnings();
    if (show) {
        if (!window) {
            // The constructor already creates the window, as its handle is read right after. No
            // delete belongs here, since the object goes with its window.
            window = new CRedWarningsDlg(hwnd(), *this);
            m_red_warnings = window->hwnd();
        }
        plat::show_window(window->hwnd(), plat::SW_SHOWNORMAL);
    } else {
        if (window) plat::destroy_window(window->hwnd());
        // Forgetting the handle makes later calls find no window, so lines added after this are
        // dropped until a new one is made.
        m_red_warnings = 0;
    }
}

void CVoskView::MakeHiddenRedWarnings() {
    // The old window goes first, because its handle is about to be overwritten and it could no
    // longer be reached from here.
    if (CRedWarningsDlg* old = red_warnings()) plat::destroy_window(old->hwnd());
    m_red_warnings = (new CRedWarningsDlg(hwnd(), *this))->hwnd();
}

void CVoskView::ClearRedWarnings() {
    if (CRedWarningsDlg* window = red_warnings()) window->Clear();
}

void CVoskView::AddRedWarningLine(const std::string& text) {
    // A hidden window takes lines too. Without a window the text is lost, as the view keeps no
    // copy of it.
    if (CRedWarningsDlg* window = red_warnings()) window->AddLine(text);
}

void CVoskView::ShowWarningButtons(int32_t show_command) {
    // The casts give the list one element type, which the loop needs to deduce it from four
    // different view classes.
    for (CDepartmentView* view : {static_cast<CDepartmentView*>(m_marketing.get()),
                                  static_cast<CDepartmentView*>(m_production.get()),
                                  static_cast<CDepartmentView*>(m_purchasing.get()),
                                  static_cast<CDepartmentView*>(m_finance.get())}) {
        // Any show command other than SW_HIDE counts as showing. Departments not yet created are
        // skipped.
        if (view) view->ShowWarningButton(show_command != plat::SW_HIDE);
    }
}

void CVoskView::OnOpenRedLine() {
    // Unlike ShowRedWarnings, this makes no window when there is none.
    if (CRedWarningsDlg* window = red_warnings()) plat::show_window(window->hwnd(), plat::SW_SHOWNORMAL);
}

void CVoskView::OnCloseRedLine() {
    // Hiding keeps the window and its lines for the next opening, where ShowRedWarnings(0)
    // destroys both.
    if (CRedWarningsDlg* window = red_warnings()) plat::show_window(window->hwnd(), plat::SW_HIDE);
}

void CVoskView::switch_to_purchasing() { SwitchDepartment(CMD_PURCHASING); }

// The answer is a position counted from 0, or -1 without Production or a match. Where several
// orders share the name, the first one is taken.
int16_t CVoskView::work_order_position_by_name(const std::string& name) const {
    if (!m_production) return -1;
    auto& orders = m_production->model()->work_orders();
    for (int16_t i = 0; i < orders.count(); ++i)
        if (orders.Get(i)->name == name) return i;
    return -1;
}

// Numbers are compared as unsigned 16-bit values, so a stored -25536 matches 40000. The first
// match wins, and -1 means none.
int16_t CVoskView::work_order_position_by_number(uint16_t number) const {
    if (!m_production) return -1;
    auto& orders = m_production->model()->work_orders();
    for (int16_t i = 0; i < orders.count(); ++i)
        if (static_cast<uint16_t>(orders.Get(i)->number) == number) return i;
    return -1;
}

// The red-warnings list opens these production screens through the production view's runs.
void CVoskView::open_work_order_diagram(int16_t position) {
    if (m_production) m_production->dialog_runs().run_wo_diagram(*m_production, position);
}
void CVoskView::open_realistic_schedule() {
    if (m_production) m_production->dialog_runs().run_realistic_schedule(*m_production);
}

// ---- the menu tables and the policy screens ----------------------------------------------------

bool CVoskView::HasMenuItem(int32_t department, int16_t table, std::string_view text) {
    CDepartmentView* view = DepartmentOf(department);
    // An unknown department leaves before the shared tables are touched, so they need no
    // restoring.
    if (!view) return false;
    // A department that writes no texts into a table must not find another's there.
    for (MenuTextTable& table_texts : m_menu_tables) table_texts = MenuTextTable{};
    view->BuildMenuTexts();
    view->MapMenuTables();
    bool found = false;
    // Tables 2 to 4 are the ones the department writes, held at positions 0 to 2: table 3 is read
    // from position 1. Any number outside 0 to 4 finds nothing, though the tables are still
    // rebuilt below.
    if (table >= 2 && table <= 4) {
        const MenuTextTable& texts = m_menu_tables[static_cast<size_t>(table - 2)];
        // Texts count from 1 and entry 0 is not compared, so the last one stands at count itself,
        // and a count of 0 ends the loop at once.
        for (int16_t i = 1; i <= texts.count && !found; ++i) found = texts.texts[static_cast<size_t>(i)] == text;
    } else if (table == 0 || table == 1) {
        // Tables 0 and 1 are fixed and do not depend on the department asked about. The local
        // vector keeps them alive while texts refers into it.
        const std::vector<FixedMenuTable> fixed = fixed_menu_tables();
        if (static_cast<size_t>(table) < fixed.size()) {
            const auto& texts = fixed[static_cast<size_t>(table)].texts;
            for (size_t i = 1; i < texts.size() && !found; ++i) found = texts[i] == text;
        }
    }
    // The search has overwritten tables that all departments share, so the current department's
    // texts are built again whether or not the text was found. Without a current department the
    // searched one's texts stay.
    if (m_current) {
        for (MenuTextTable& table_texts : m_menu_tables) table_texts = MenuTextTable{};
        m_current->BuildMenuTexts();
        m_current->MapMenuTables();
    }
    return found;
}

void CVoskView::RunPolicyChange(uint32_t button) {
    switch (button) {
    // Marketing's product parameters screen is reached through its Policies item.
    case IDC_POLICY_MARKETING:
        // The command goes directly to Marketing instead of through the frame, so it works
        // whichever department is current.
        if (m_marketing) m_marketing->OnMenuCommand(501);
        break;
    case IDC_POLICY_DISPATCH:
        if (m_production) m_production->OnMachinePolicy(-1);
        break;
    case IDC_POLICY_MIN_BATCH:
        if (m_production) m_production->OnWorkOrderPlanning();
        break;
    case IDC_POLICY_RED_LEVELS:
        if (m_production) m_production->OnRedLevelPolicy();
        break;
    case IDC_POLICY_MIN_MAX: not_implemented("dlg_material_parameters"); break;
    default: break;
    }
}
