// The main view's commands that start the companion: the tutorial, the guided runs and the
// Decisions browser.
#include <string>

#include "core/language.h"
#include "finance/finance_model.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/channel.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "plat/winmsg.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/choice_dialogs.h"
#include "shell/companion_link.h"
#include "shell/vosk_view.h"

namespace {

// Starts the companion for the tutorial, a guided run or the Decisions browser. The first two go
// through StartGuidedCompanion, which ends the open session, starts the script and then switches
// the views to their guided layout. The Decisions browser passes an empty script and leaves
// session and layout alone. The choice stays in m_companion_running, from which LoadScenarioState
// lays out the views of a later scenario.
constexpr const char* kTutorialTitle = "VOSKA Tutorial";
constexpr const char* kTutorialScript = "TUTIX.CMD";

plat::Hwnd frame_window(plat::Hwnd view) { return plat::get_parent(view); }

}  // namespace

void CVoskView::set_companion_running(bool running) {
    m_companion_running = running;
    ApplyGuidedLayout();
    Relayout();
}

// Each view is tested because the flag can change while no scenario is loaded; the next load then
// applies it.
void CVoskView::ApplyGuidedLayout() {
    if (m_marketing) m_marketing->set_guided_layout(m_companion_running);
    if (m_production) m_production->set_guided_layout(m_companion_running);
    if (m_purchasing) m_purchasing->set_guided_layout(m_companion_running);
    // The statement's rows take their height when the scenario loads.
    if (m_finance && m_finance->model()) m_finance->model()->guided_run = m_companion_running;
}

bool CVoskView::StartGuidedCompanion(const std::string& title, const std::string& script) {
    EndSession();
    if (!start_companion(frame_window(hwnd()), title, script)) {
        message_box_tr(hwnd(), "Unable to load VOSKA Tutrial", kTutorialTitle, plat::MB_OK | plat::MB_ICONINFORMATION);
        return false;
    }
    // Set only after a successful start, so a failed one leaves the layout as it was.
    set_companion_running(true);
    return true;
}

void CVoskView::StartTutorial() { StartGuidedCompanion(kTutorialTitle, kTutorialScript); }

void CVoskView::OnGuidedRuns() {
    CGuidedRunsDlg dialog(this, hwnd());
    if (dialog.do_modal() != plat::IDOK || dialog.m_result.empty()) return;
    // The dialog's result serves as script and as title ending: "DEMO" gives "VOSKA Tutorial -
    // DEMO".
    const std::string title = std::string(kTutorialTitle) + " - " + dialog.m_result;
    StartGuidedCompanion(title, dialog.m_result);
}

void CVoskView::OnDecisionsCenter() {
    const std::string title = translate_text("Decisions");
    // The search uses the same translated title that start_companion gets below, so a window
    // already open is shown again instead of a second being started.
    if (const plat::Hwnd open = plat::find_window(nullptr, title.c_str())) {
        plat::show_window(open, plat::SW_SHOWNORMAL);
        return;
    }
    if (!start_companion(frame_window(hwnd()), title, "")) {
        message_box_tr(hwnd(), "Unable to load Decisions screen", "Decisions", plat::MB_OK | plat::MB_ICONINFORMATION);
    }
}
