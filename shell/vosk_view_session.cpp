// The main view's session: its start from the Open command, its end, the idle step and the run
// commands, which the view hands to the session's run.
#include <cstdio>
#include <optional>
#include <string>

#include "core/decision_log.h"
#include "core/language.h"
#include "core/file_helpers.h"
#include "core/params.h"
#include "core/path_text.h"
#include "controls/graph_clock.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgmap.h"
#include "plat/window.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "department/day_helpers.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/run_dialog.h"
#include "shell/scenario_check.h"
#include "shell/scenario_loading.h"
#include "shell/session_company.h"
#include "shell/session_open.h"
#include "shell/status_pane_set.h"
#include "shell/vosk_view.h"

namespace {

CMainFrame* frame_of(plat::Hwnd view) {
    return dynamic_cast<CMainFrame*>(plat::Wnd::from_handle(plat::get_parent(view)));
}

// The toolbar buttons a session shows, and Restore hold, which only Hold shows.
constexpr uint32_t kSessionButtons[] = {CMD_RUN, CMD_STOP, CMD_MARKETING, CMD_PRODUCTION, CMD_PURCHASING, CMD_FINANCE};

void show_or_hide(plat::Hwnd window, bool shown) { plat::show_window(window, shown ? plat::SW_SHOW : plat::SW_HIDE); }

}  // namespace

void CVoskView::OnOpen() {
    enter_program_folder();
    if (m_run && m_run->RunState() == RUN_HOLD) return;
    std::string path;
    if (!ChooseScenario(path)) return;
    if (!test_open(hwnd(), path)) return;
    StartSession(path);
    // The trainee works in the frame once the dialogs of the start have gone.
    if (session_open()) plat::set_active_window(plat::get_parent(hwnd()));
}

void CVoskView::StartSession(const std::string& path) {
    // The open session is given up only for a scenario that loads whole.
    if (session_open()) {
        if (const std::optional<std::string> cause = scenario_load_failure(path)) {
            refuse_scenario(hwnd(), path, *cause);
            return;
        }
    }
    m_session_change.Request(m_dialogs, m_run && m_run->InStep(), [this, path] {
        EndSession();
        OpenSession(path);
    });
}

void CVoskView::OpenSession(const std::string& path) {
    m_run_state = RUN_PAUSE;
    // A translator may have changed the language file since the last session.
    load_language_file(-1);
    // The session's red warnings start empty, in a new window kept hidden until asked for.
    m_red_list = std::make_unique<RedListItemList>(10, 5, 1, "RedListItemList");
    MakeHiddenRedWarnings();
    CMainFrame* frame = frame_of(hwnd());
    if (frame) frame->LoadMenuBar(3);
    const plat::Hcursor previous_cursor = plat::set_cursor(plat::load_cursor(plat::IDC_WAIT));

    m_scenario_path = path;
    m_loaded_version.clear();
    LoadScenarioState(path);
    m_seed = seed_session(m_settings.features.seed_mode);
    if (m_settings.features.seed_mode == SEED_ASK_TRAINEE) AskSessionSeed();
    const bool resumed = ResumeSession();
    // The records of the run log read the session as it stands after a resume.
    m_run_log.attach({&m_scenario_path, &m_seed, m_clock, m_finance->model(), m_marketing->model(),
                      &m_panes->reputation.History()});
    set_decision_log_target(&m_run_log);

    m_panes->timer.MarkWallClock();
    set_session_clock(m_clock);
    // A resumed session is already past its start day's 08:00 minute.
    if (!resumed) m_run->Step(0);

    if (frame) {
        const std::string title = m_config.title + " " + translate_text("Application") + " - " + file_name_of(path);
        plat::set_window_text(frame->hwnd(), title.c_str());
    }
    m_panes->session_end.SetEndDate(m_clock->EndDate());
    show_or_hide(m_pane_place->hwnd(), true);
    show_or_hide(m_pane_panel->hwnd(), true);
    if (m_status_line) show_or_hide(m_status_line->hwnd(), true);
    for (CStatusPaneWnd* pane : m_panes->all())
        show_or_hide(pane->hwnd(), pane != &m_panes->timer || timer_display_on());
    m_run->SetRunTarget(m_clock->CurrentTime());
    for (uint32_t id : kSessionButtons) {
        if (CImageButton* button = m_toolbar.FindButton(static_cast<int32_t>(id))) {
            show_or_hide(button->hwnd(), true);
            button->SetState(CImageButton::STATE_UP);
        }
    }
    m_session_open = 1;
    SwitchDepartment(static_cast<int32_t>(start_department_command(m_settings.features.start_department)));
    // The warnings are worked out at a day's start and whenever Production is shown; a resumed
    // session is already past its day's start, so its own are worked out now.
    if (resumed) m_production->show_late_items_keeping_priorities();
    m_clock->MarkSessionStart();
    plat::set_cursor(previous_cursor);
    Relayout();
    if (!m_settings.features.story_file.empty()) {
        AddBackgroundStoryItem();
        ShowStoryAtSessionStart();
    }
    StartRunLog();
    m_compare_program = file_exists("compare.exe", false);
    WriteDecisionsMenu();
}

void CVoskView::LoadScenarioState(const std::string& path) {
    // The panes before the views: the departments' loaders and post-load steps reach them.
    CreatePanes();
    CreateStatusBar();
    CreateDepartmentViews();
    ConnectDepartments();
    ApplyGuidedLayout();

    ParametersFile file;
    open_parameters_file(path, file);
    const SessionDepartments departments{m_marketing.get(), m_production.get(), m_purchasing.get(), m_finance.get()};
    // The run exists before the departments load: their links read its minute counter.
    m_run = std::make_unique<SessionRun>(m_panes->clock, m_panes->timer.Timer(), departments, *this);
    m_links->attach_session(*m_run, m_panes->reputation);
    m_links->shell_link.set_jobshop(scenario_is_jobshop(file));
    m_settings = load_scenario_data(
        file, {m_panes->clock, m_panes->reputation.History(), m_panes->timer.Timer(), departments});
    m_links->shell_link.set_live_reports(m_settings.debug.get(3) != 0);
    m_marketing->set_demand_figure(m_settings.debug.get(1));
    m_marketing->show_graph_controls(m_config.graph_controls_shown());
    m_finance->show_graph_controls(m_config.graph_controls_shown());
    m_production->show_graph_controls(m_config.graph_controls_shown());
}

void CVoskView::ReleaseScenarioState() {
    // The run holds the departments and the clock: it goes first.
    m_run.reset();
    DestroyDepartmentViews();
    set_graph_clock(nullptr);
    m_links.reset();
    m_clock = nullptr;
    m_panes.reset();
    m_pane_panel.reset();
    m_pane_place.reset();
    m_status_line.reset();
}

void CVoskView::ConnectDepartments() {
    m_links = std::make_unique<DepartmentLinks>(m_panes->clock);
    connect_department_views(*m_links, *m_marketing, *m_production, *m_purchasing, *m_finance);
    m_links->shell_link.set_screen(&m_finance_screen);
    m_links->shell_link.set_part_summary([this] { m_run_log.log_part_summary(); });
    set_graph_clock(&m_links->clock_link);
}

void CVoskView::EndSession() {
    m_session_change.Request(m_dialogs, m_run && m_run->InStep(), [this] { CloseSession(); });
}

void CVoskView::CloseSession() {
    if (!session_open()) return;
    m_run_state = RUN_PAUSE;
    // The run log's summary of the session that ends.
    LogRunSummary();
    set_decision_log_target(nullptr);
    m_run_log.detach();
    if (m_story_window && plat::is_window(m_story_window)) plat::send_message(m_story_window, plat::WM_CLOSE, 0, 0);
    CMainFrame* frame = frame_of(hwnd());
    // A walk of the companion stops where it is; its next command starts it again.
    if (frame) frame->StopWalkTimer();
    if (frame) {
        frame->LoadMenuBar(2);
        plat::set_window_text(frame->hwnd(), TitleWithoutSession().c_str());
    }
    // The run holds the departments and the clock: it goes first.
    m_run.reset();
    set_session_clock(nullptr);
    for (uint32_t id : kSessionButtons) {
        if (CImageButton* button = m_toolbar.FindButton(static_cast<int32_t>(id))) {
            button->SetState(CImageButton::STATE_UP);
            show_or_hide(button->hwnd(), false);
        }
    }
    ShowRestoreHoldButton(false);
    ReleaseScenarioState();
    m_session_open = 0;
    m_session_change.SessionEnded();
}

bool CVoskView::IdleStep() { return m_run && m_run->IdleStep(); }

bool CVoskView::CreatePanes() {
    if (!CreatePanePanel()) return false;
    m_panes = std::make_unique<StatusPanes>(*this);
    if (!create_status_panes(m_pane_panel->hwnd(), *m_panes)) {
        m_panes.reset();
        return false;
    }
    m_clock = &m_panes->clock;
    return true;
}

// ---- what the panes read -------------------------------------------------------------------

int32_t CVoskView::cash() const { return m_finance ? m_finance->cash() : 0; }

int32_t CVoskView::net_profit(char period) const { return m_finance ? m_finance->shown_net_profit(period) : 0; }

SimTime CVoskView::report_period_end(char report) const {
    SimTime from{};
    SimTime to = m_clock ? m_clock->CurrentTime() : SimTime{};
    if (m_finance) m_finance->get_report_period(report, from, to);
    return to;
}

void CVoskView::set_run_state(int16_t state) {
    if (m_run)
        m_run->SetRunState(state);
    else
        m_run_state = state;
}

// ---- what the run asks of the screen ------------------------------------------------------

void CVoskView::RunStateChanged(int16_t state) {
    m_run_state = state;
    if (!m_panes) return;
    plat::invalidate_rect(m_panes->status.hwnd(), nullptr, false);
    // While running, the clock redraws its time only at full hours (or every minute in some
    // views); once the run stops it shows the minute it stopped at, which is the one a save
    // keeps.
    if (state != RUN_RUN) plat::invalidate_rect(m_panes->clock.hwnd(), nullptr, false);
}

void CVoskView::ShowRestoreHoldButton(bool shown) {
    if (CImageButton* button = m_toolbar.FindButton(static_cast<int32_t>(CMD_RESTORE_HOLD))) show_or_hide(button->hwnd(), shown);
}

void CVoskView::SwitchFinanceToCurrentYearReport() {
    FinanceModel* finance = m_finance ? m_finance->model() : nullptr;
    if (!finance) return;
    // The statement on screen is repainted; otherwise the choice waits for the next visit.
    if (m_current == m_finance.get())
        finance->show_pl_report(REPORT_CURRENT_YEAR);
    else
        finance->select_pl_report(REPORT_CURRENT_YEAR);
}

void CVoskView::ClearHeldContracts() {
    if (MarketingModel* marketing = m_marketing ? m_marketing->model() : nullptr) marketing->held_contract_ids.clear();
}

bool CVoskView::AskRunTarget(RunRequest& request) {
    CRunDlg dialog(this, hwnd());
    if (m_clock) dialog.m_date_format = date_format_label(m_clock->DateOrder());
    if (dialog.do_modal() != plat::IDOK) return false;
    request = dialog.Request();
    return true;
}

void CVoskView::CountDown() {
    if (m_panes) m_panes->timer.CountDown();
}

// ---- run commands ----------------------------------------------------------------------------

void CVoskView::OnRunCommand() {
    if (m_run) m_run->OnRun();
}

void CVoskView::OnRunButton() {
    if (m_run) m_run->OnRunButton();
}

void CVoskView::OnRunOnDay() {
    if (m_run) m_run->RunOneDay();
}

void CVoskView::OnStop() {
    if (m_run) m_run->OnStop();
}

void CVoskView::OnContinue() {
    if (m_run) m_run->OnContinue();
}

void CVoskView::OnUpdateContinue(plat::CommandUpdate* update) { update->enable(m_run && m_run->OnUpdateContinue()); }

plat::LResult CVoskView::OnResumeHold(plat::WParam, plat::LParam) {
    if (m_run) m_run->OnResumeHold();
    return 0;
}

void CVoskView::OnRestoreHold() {
    if (m_run) m_run->OnRestoreHold();
}
