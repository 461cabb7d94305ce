#pragma once
// The main view: the window under the frame's menu bar that holds the toolbar, the panes and
// the department views, and the owner of everything a session is made of. This file has its
// start-up, layout, toolbar and department switch; the session's start, step and end build on
// it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/button_bar.h"
#include "controls/dialog_host.h"
#include "controls/pane_panel.h"
#include "department/view_viewport.h"
#include "controls/status_line.h"
#include "plat/window.h"
#include "department/department_host.h"
#include "department/view_lists.h"
#include "shell/run_state.h"
#include "shell/session_run.h"
#include "shell/scenario_loading.h"
#include "shell/finance_screen.h"
#include "shell/learning_tables.h"
#include "shell/policy_decisions_dlg.h"
#include "shell/red_warnings_dlg.h"
#include "shell/session_change.h"
#include "shell/session_run_log.h"
#include "shell/shell_sections.h"
#include "shell/status_pane_links.h"
#include "shell/vosk_config.h"

class CDepartmentView;
class ClockCalendar;
class CMarketingView;
class CProductionView;
class CPurchasingView;
class CFinanceView;
class DepartmentLinks;
struct StatusPanes;

// Posted by the view to itself at creation: finish start-up once the loop runs.
constexpr plat::Uint MSG_POST_CREATE = 0x61D;
// The toolbar's child id and the message its buttons send the view (wParam the command).
constexpr uint32_t TOOLBAR_ID = 101;
constexpr uint32_t PANE_PANEL_ID = 102;
constexpr uint32_t STATUS_LINE_ID = 103;
constexpr plat::Uint MSG_TOOLBAR_BUTTON = 0x40C;
// Posted by the department that held the run once its decision is taken: the owner resumes.
constexpr plat::Uint MSG_RESUME_HOLD = 0x61E;

// Set machine work percent acts on 1 January, on 2 January when it is a Monday and on
// 3 January when it is a Tuesday.
bool machine_work_percent_day(SimTime date);

// How the session makes its department views; tests put recording departments in their place.
struct DepartmentFactories {
    std::function<std::unique_ptr<CMarketingView>()> marketing;
    std::function<std::unique_ptr<CProductionView>()> production;
    std::function<std::unique_ptr<CPurchasingView>()> purchasing;
    std::function<std::unique_ptr<CFinanceView>()> finance;

    static DepartmentFactories standard();
};

class CVoskView : public plat::Wnd,
                  public DepartmentHost,
                  public ViewLink,
                  public SessionRunHost,
                  public StatusPaneLinks,
                  public PolicyDecisionsHost,
                  public RedWarningsHost {
public:
    CVoskView();
    ~CVoskView() override;

    // Creates the window as the frame's client.
    bool Create(plat::Hwnd frame);

    // ---- DepartmentHost --------------------------------------------------------------------
    plat::Hwnd view_window() const override { return hwnd(); }
    plat::Hmenu menu_bar() const override;
    MenuTextTables& menu_tables() override { return m_menu_tables; }
    CDepartmentView* current_department() const override { return m_current; }
    // 32777 to 32781: the named department becomes current, with its menus, its toolbar
    // button down and the clock's display code; the current id changes nothing.
    void SwitchDepartment(int32_t command_id) override;
    void ShowRedWarnings() override { ShowRedWarnings(1); }
    // Not 0: the window is made when missing and shown; 0: it is destroyed and forgotten.
    void ShowRedWarnings(int32_t show) override;
    void ShowWarningButtons(int32_t show_command) override;
    void ClearRedWarnings() override;
    void AddRedWarningLine(const std::string& text) override;
    bool companion_running() const override { return m_companion_running; }
    // A tutorial or guided run plays (or has finished): the views lay themselves out for it.
    void set_companion_running(bool running);
    // The department views (and Finance's statement, before it loads) take the companion flag.
    void ApplyGuidedLayout();
    bool session_change_pending() const override { return m_session_change.Pending(); }
    // Show FG's text: each product's stock, material cost and added value, then the stock's two
    // values.
    std::string ShowFgText();
    // The Red Warnings window while it lives (hidden or shown); null otherwise.
    CRedWarningsDlg* red_warnings() const;

    // ---- PolicyDecisionsHost ------------------------------------------------------------------
    // Lets the department build its menu texts, looks for the text in table 0 to 4 (General,
    // View, Information, Actions, Policies), then has the current department's texts rebuilt.
    bool HasMenuItem(int32_t department, int16_t table, std::string_view text) override;
    void RunPolicyChange(uint32_t button) override;

    // ---- RedWarningsHost ----------------------------------------------------------------------
    const RedListItemList* warning_items() const override { return m_red_list.get(); }
    int16_t work_order_position_by_name(const std::string& name) const override;
    int16_t work_order_position_by_number(uint16_t number) const override;
    void switch_to_purchasing() override;
    void open_work_order_diagram(int16_t position) override;
    void open_realistic_schedule() override;

    // ---- ViewLink --------------------------------------------------------------------------
    bool session_open() const override { return m_session_open != 0; }
    bool show_ids() const override { return m_show_ids; }
    DialogRegistry& dialogs() override { return m_dialogs; }

    // ---- StatusPaneLinks -------------------------------------------------------------------
    int32_t cash() const override;
    int32_t net_profit(char period) const override;
    SimTime report_period_end(char report) const override;
    int16_t run_state() const override { return m_run_state; }
    // Through the run while a session is open, so the panes (the timer at zero) end it too.
    void set_run_state(int16_t state) override;
    bool timer_display_on() const override { return m_config.timer_display != 0; }

    // ---- SessionRunHost --------------------------------------------------------------------
    void RunStateChanged(int16_t state) override;
    void ShowRestoreHoldButton(bool shown) override;
    void RememberCurrentDepartment() override { m_previous = m_current; }
    void SwitchFinanceToCurrentYearReport() override;
    void ClearHeldContracts() override;
    bool AskRunTarget(RunRequest& request) override;
    void CountDown() override;
    void LogRunSummary() override;
    // A learning run is rated; otherwise the box, unless a companion is known.
    void SimulationEnded() override;

    // ---- session ---------------------------------------------------------------------------
    // Ends the open session, then opens the scenario at path and starts its session in Pause.
    // A scenario that cannot be read ends the program. Asked for while a dialog or a step is
    // on the stack, the dialogs are closed and the change runs once the loops have unwound.
    void StartSession(const std::string& path);
    SessionRun* run() const { return m_run.get(); }
    StatusPanes* panes() const { return m_panes.get(); }
    ClockCalendar* clock() const { return m_clock; }
    const ShellSettings& settings() const { return m_settings; }
    int32_t current_department_id() const { return m_current_department_id; }
    CDepartmentView* previous_department() const { return m_previous; }
    // One step of the simulation per idle pass while running; nothing without a session.
    // Answers whether the next pass has a step to take.
    bool IdleStep();
    // Ends the open session, at once or, under a dialog or a step, once they have unwound.
    virtual void EndSession();
    // Raised at every session end: department code compares it before and after a modal call
    // to know whether its session still exists.
    uint32_t session_number() const override { return m_session_change.SessionNumber(); }
    // Constructs and creates the four department views in session order.
    void CreateDepartmentViews();
    void DestroyDepartmentViews();
    void set_department_factories(DepartmentFactories factories) { m_factories = std::move(factories); }

    // ---- saved sessions --------------------------------------------------------------------
    // The scenario the session was opened from, and its seeding (seed and the log's start values).
    const std::string& scenario_path() const { return m_scenario_path; }
    const SessionSeed& session_seed() const { return m_seed; }
    // 1 once the trainee has given the seed through Change seed.
    int32_t seed_set() const { return m_seed_set; }
    // The id of the session's saved files as the loaders see it; empty until a resume.
    const std::string& loaded_version() const { return m_loaded_version; }
    // Writes the scenario copy at path and the session's five state files beside it, all or
    // none; with show set, the box that tells the trainee. False when nothing was saved.
    bool SaveSession(const std::string& path, bool show_message);
    // Reads the five state files saved as path over the loaded scenario, in the session's order,
    // once every department has checked its file: a damaged file leaves the session as it was.
    // Empty when all were read; else the name of the first damaged file (a file with an id
    // below the oldest ends the program). `applied`, when given, tells whether part of the save
    // was taken before a file was refused: only a disagreement between files that each hold on
    // their own is found that late. `cause`, when given, gets why the file was refused.
    std::string LoadSession(const std::string& path, bool* applied = nullptr, std::string* cause = nullptr);
    // The run log: the logging switch, the current log and its records.
    SessionRunLog& run_log() { return m_run_log; }
    // The policies file: written all or nothing; read whole, checked, then applied and logged.
    // False after the box that tells why.
    bool SavePolicies(const std::string& path);
    bool LoadPolicies(const std::string& path);

    CMarketingView* marketing() const { return m_marketing.get(); }
    CProductionView* production() const { return m_production.get(); }
    CPurchasingView* purchasing() const { return m_purchasing.get(); }
    CFinanceView* finance() const { return m_finance.get(); }
    // The departments' links of the open session; null without one.
    DepartmentLinks* links() const { return m_links.get(); }
    RedListItemList* red_list() const override { return m_red_list.get(); }

    // ---- start-up --------------------------------------------------------------------------
    const VoskConfig& config() const { return m_config; }
    // The frame's title while no session is open: no scenario named.
    std::string TitleWithoutSession() const { return m_config.title + " Application"; }
    CButtonBar& toolbar() { return m_toolbar; }
    CPanePanel* pane_panel() const { return m_pane_panel.get(); }
    // The place the pane panel scrolls in when the view is too low for it.
    const CViewViewport* pane_place() const { return m_pane_place.get(); }
    CStatusLine* status_line() const { return m_status_line.get(); }
    bool CreateToolbar();
    // The pane panel at the left edge (hidden until the session shows it) with the clock and
    // the status panes on it; false when the panel or a pane cannot be made.
    bool CreatePanes();
    // The status line along the bottom; it holds no panes without the management room.
    bool CreateStatusBar();
    // Places the toolbar, and while a session is open the panes and department views.
    void Relayout();
    // The About box's first OK asks for a scenario; later ones do not.
    bool TakeFirstAboutOk();

protected:
    // The decisions menu file the companion reads, written in the current folder.
    virtual void WriteDecisionsMenu();
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnPostCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnToolbarButton(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnResumeHold(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    void OnDestroy();
    // Open: choosing a scenario and starting its session.
    virtual void OnOpen();
    void OnSwitchDepartment(uint32_t id);
    // The department items 301-323, 401-420 and 501-515 have handlers here so that exactly
    // these are enabled; the frame then passes them to the current department.
    void OnDepartmentItem(uint32_t id);
    // The clock redraws its time every minute with code 2, else at full hours.
    virtual void SetClockDisplayCode(int16_t code);
    // A department's toolbar button shows down while the department is current.
    virtual void SetToolbarButtonDown(int32_t command_id, bool down);
    virtual void ShowAboutBox();

    void set_session_open(bool open) { m_session_open = open ? 1 : 0; }
    // The run commands; each does nothing without a session.
    void OnRunCommand();
    void OnRunButton();
    void OnRunOnDay();
    void OnStop();
    void OnContinue();
    void OnUpdateContinue(plat::CommandUpdate* update);
    void OnRestoreHold();
    // Save: asks for the name and saves the session under it.
    void OnSave();
    // Save policies and Load policies: the dialogs, then the file.
    void OnSavePolicies();
    void OnLoadPolicies();
    // ---- the session commands (shell/vosk_view_commands.cpp) --------------------------------
    void OnInformation();
    void OnRunYear();
    void OnLogging();
    void OnWriteLang();
    void OnShowId();
    void OnPauseEvents();
    void OnForecastKey();
    void OnViewGraph();
    void OnViewTotalLoad();
    void OnSummaryGraphs();
    void OnProfitGraph();
    void OnCompare();
    void OnUpdateCompare(plat::CommandUpdate* update);
    void OnChangeSeed();
    void OnPolicyDecisions();
    void OnGuidedRuns();
    void OnDecisionsCenter();
    // Ends the session and starts the companion on `script`; false (after its box) on failure.
    bool StartGuidedCompanion(const std::string& title, const std::string& script);
    void OnIntermission();
    void OnBackgroundStory();
    void OnMachineWorkPercent();
    void OnShowFG();
    void OnHelpContents();
    void OnHelpSearch();
    void OnVersion();
    void OnIncTimer();
    void OnCloseSession();
    void OnOpenRedLine();
    void OnCloseRedLine();
    // ---- learning levels (shell/vosk_view_learning.cpp) --------------------------------------
    // The Open Session dialog over the loaded levels: true with the scenario's path, or with
    // the tutorial chosen; false when cancelled or the level's file cannot be opened.
    bool choose_learning_level(std::string& path);
    // The end of a level's run: profit and delivery rated, shown, kept and written back.
    void rate_learning_result();
    bool learning_mode() const { return m_learning_mode; }
    const LearningTables& learning_tables() const { return m_learning; }
    // Open's scenario: a learning level, an entry of the configured list, or a file chosen in
    // the Open dialog; false when nothing is to be opened.
    bool ChooseScenario(std::string& path);
    // The tutorial, played by the companion.
    virtual void StartTutorial();
    // The session's Red Warnings window, made hidden in place of the last session's.
    void MakeHiddenRedWarnings();
    // "&Background story" at the end of the Help popup.
    void AddBackgroundStoryItem();
    // A session of learning mode, opened through the learning levels: its saves are not
    // announced and its end is rated.
    virtual bool IsLearningRun() const { return m_learning_mode; }

    MSGMAP_DECLARE()

private:
    CDepartmentView* DepartmentOf(int32_t command_id) const;
    // The change itself, with nothing of the session on the stack.
    void OpenSession(const std::string& path);
    void CloseSession();
    // Builds the departments' models over the session's links.
    void ConnectDepartments();
    // The panes, the department views, the run and the scenario's data, read from the file.
    void LoadScenarioState(const std::string& path);
    // What LoadScenarioState made, released, so a damaged resume can start from the file again.
    void ReleaseScenarioState();

    // ---- steps of a session start that later work fills (shell/vosk_view_later.cpp)
    // Seed mode 0: the Change seed dialog lets the trainee give the seed.
    virtual void AskSessionSeed();
    // Loads the session saved under the scenario's base name; true when one was resumed.
    virtual bool ResumeSession();
    // The scenario's background story: its Help item and its window.
    virtual void ShowBackgroundStory();
    // The story shown once as the session starts; modal, so tests that start sessions without
    // answering it replace it.
    virtual void ShowStoryAtSessionStart();
    // A new run log for the session while logging is on.
    virtual void StartRunLog();
    // The panel alone, hidden, in its place at the view's left edge.
    bool CreatePanePanel();
    // The pane column from the toolbar's foot to the view's: one bar wider where it scrolls.
    // Answers its right edge.
    int32_t PlacePaneColumn();

    CButtonBar m_toolbar;
    std::unique_ptr<CPanePanel> m_pane_panel;
    std::unique_ptr<CViewViewport> m_pane_place;
    std::unique_ptr<CStatusLine> m_status_line;
    // The session's clock, made with the status panes.
    ClockCalendar* m_clock = nullptr;
    DialogRegistry m_dialogs;
    bool m_show_ids = false;
    VoskConfig m_config;
    MenuTextTables m_menu_tables;
    DepartmentFactories m_factories;
    std::unique_ptr<StatusPanes> m_panes;
    std::unique_ptr<SessionRun> m_run;
    ShellSettings m_settings;
    // The departments' links outlive their views' models.
    std::unique_ptr<DepartmentLinks> m_links;
    std::unique_ptr<CMarketingView> m_marketing;
    std::unique_ptr<CProductionView> m_production;
    std::unique_ptr<CPurchasingView> m_purchasing;
    std::unique_ptr<CFinanceView> m_finance;
    std::unique_ptr<RedListItemList> m_red_list;
    MainViewFinanceScreen m_finance_screen{*this};
    SessionChangeGate m_session_change;
    CDepartmentView* m_current = nullptr;
    CDepartmentView* m_previous = nullptr;
    int32_t m_current_department_id = 0;
    int16_t m_run_state = RUN_PAUSE;
    int32_t m_session_open = 0;
    bool m_about_ok_taken = false;
    // Whether the comparison program lies in the current folder.
    bool m_compare_program = false;
    // The translator's and the trainer's switches; they outlive sessions.
    bool m_collect_texts = false;
    bool m_pause_events = false;
    // A tutorial or guided run plays beside the program.
    bool m_companion_running = false;
    // Learning mode: on from the first learning file read, for the rest of the program's life.
    bool m_learning_mode = false;
    bool m_tutorial_chosen = false;
    LearningTables m_learning;
    // The Red Warnings window; its object deletes itself with it.
    plat::Hwnd m_red_warnings = 0;
    // The Help popup's "Background story" item of the open session.
    bool m_story_item_added = false;
    // The Background window while it shows the story.
    plat::Hwnd m_story_window = 0;
    std::string m_scenario_path;
    SessionSeed m_seed;
    int32_t m_seed_set = 0;
    std::string m_loaded_version;
    SessionRunLog m_run_log;
};
