/*
 * Runs a session change at once or defers it until the open dialogs and the running step have
 * unwound.
 */
#include "shell/session_change.h"

#include <utility>

#include "controls/dialog_registry.h"
#include "plat/app.h"
#include "plat/window.h"

bool SessionChangeGate::Request(DialogRegistry& dialogs, bool step_running, std::function<void()> change) {
    if (!step_running && dialogs.empty() && !m_pending) {
        change();
        return true;
    }
    for (plat::Hwnd dialog : dialogs.latest_first()) plat::post_message(dialog, plat::WM_CLOSE);
    m_pending = true;
    plat::defer_to_outer_loop([this, change = std::move(change)] {
        // Cleared first, so a request made by the change itself is not held back by it.
        m_pending = false;
        change();
    });
    return false;
}
