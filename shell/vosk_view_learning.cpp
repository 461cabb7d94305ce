// Open's ways to a scenario (learning levels, the configured list, the file dialog) and the
// rating of a learning level's run.
#include <cmath>
#include <string>

#include "core/fatal.h"
#include "core/file_helpers.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_text.h"
#include "department/reputation_history.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "shell/choice_dialogs.h"
#include "shell/learning_file.h"
#include "shell/open_session_dlg.h"
#include "shell/session_open.h"
#include "shell/status_pane_set.h"
#include "shell/text_dialogs.h"
#include "shell/companion_link.h"
#include "shell/vosk_view.h"

// Finds the scenario path for Open and, once a learning run ends, rates it. ChooseScenario returns
// true only with a path to open; false covers a cancelled dialog, a failed load and a tutorial
// started instead. In learning mode, choose_learning_level notes the level in m_learning, where
// rate_learning_result looks it up at the run's end.
bool CVoskView::ChooseScenario(std::string& path) {
    path.clear();
    if (m_config.learn_mode == 1) {
        switch (load_learning_file(plat::program_folder(), m_learning)) {
        case LearnLoad::missing:
            message_box_tr(hwnd(), "Unable to load VOSKA learn", m_config.title.c_str(), plat::MB_OK);
            return false;
        case LearnLoad::refused: return false;
        case LearnLoad::loaded: break;
        }
        m_learning_mode = true;
        if (!choose_learning_level(path)) return false;
        // choose_learning_level also returns true for the tutorial, with the path still empty, so
        // this test must come before the path is used.
        if (m_tutorial_chosen) {
            StartTutorial();
            return false;
        }
        return true;
    }
    if (m_config.scenario_list_mode == 1) {
        COpenScenarioDlg dialog(this, hwnd(), m_config.scenario_list);
        if (dialog.do_modal() != plat::IDOK) return false;
        // A negative result accepted with OK means the tutorial. It must be caught before the cast
        // below, which would turn -1 into a huge index.
        if (dialog.m_result < 0) {
            StartTutorial();
            return false;
        }
        path = scenario_list_path(plat::program_folder(), m_config.scenario_list[static_cast<size_t>(dialog.m_result)]);
        return true;
    }
    return browse_session_file(hwnd(), path);
}

bool CVoskView::choose_learning_level(std::string& path) {
    COpenSessionDlg dialog(this, hwnd(), m_learning, m_tutorial_chosen);
    if (dialog.do_modal() != plat::IDOK) return false;
    if (m_tutorial_chosen) return true;
    const int32_t chosen = dialog.m_result;
    if (chosen < 0) return false;
    // The entry after the last level is the last session: with 5 levels, 0 to 4 are levels and 5
    // has no element in levels.
    const bool last_session = chosen == m_learning.level_count();
    std::string name;
    if (last_session) {
        name = file_exists("LASTLRN.VKB", false) ? "LASTLRN.VKB" : "LASTLRN";
    } else {
        name = m_learning.levels[static_cast<size_t>(chosen)].file_name;
    }
    const std::string candidate = join_path(m_learning.program_folder, name);
    if (!file_can_open(candidate)) {
        const std::string what =
            last_session ? std::string("last session") : m_learning.levels[static_cast<size_t>(chosen)].display_name;
        const std::string text = "Unable to open file of: " + what;
        plat::message_box(hwnd(), text.c_str(), m_config.title.c_str(), plat::MB_OK);
        return false;
    }
    // Path and level are noted only once the file is known to open, so a failure leaves both as
    // they were.
    path = candidate;
    m_learning.chosen_level = static_cast<int16_t>(chosen);
    // The record keeps at most the first 100 characters; the path handed back stays whole.
    m_learning.chosen_path = candidate.substr(0, 100);
    return true;
}

void CVoskView::SimulationEnded() {
    // Tested before the companion window, so a learning run is rated even while the companion is
    // open.
    if (IsLearningRun()) {
        rate_learning_result();
        return;
    }
    // The companion plays the run's end itself: tutorial, guided run or Decisions browser.
    if (companion_window()) return;
    SessionRunHost::SimulationEnded();
}

void CVoskView::rate_learning_result() {
    const int16_t level = m_learning.chosen_level;
    // "Last session" and a session not opened as a level are not rated.
    if (level < 0 || level >= m_learning.level_count()) return;
    const int32_t profit = net_profit('L');
    const float percent = m_panes ? ReputationHistory::ToPercent(m_panes->reputation.History().WeightedMean()) : 0.0f;
    // The cast drops the fraction: 87.6 percent goes into the result text and the record as 87.
    const auto ddp = static_cast<int32_t>(percent);
    CSimOverDlg dialog(this, hwnd());
    dialog.m_profit = format_text("%d$", static_cast<int>(profit));
    dialog.m_ddp = format_fixed(percent, 0);
    dialog.m_result = learn_result_text(m_learning, level, profit, ddp);
    dialog.do_modal();
    // Runs after the trainee has closed the dialog. The result has to be in m_learning before
    // write_learning_file saves it.
    record_learn_result(m_learning, level, static_cast<int16_t>(ddp), profit);
    write_learning_file(m_learning);
}
