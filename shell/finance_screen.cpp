/*
 * Carries out Finance's screen requests on whatever the main view holds at that moment. The panes
 * and the finance view are looked up again on every call and may be absent, in which case drawing
 * and repainting do nothing.
 */
#include "shell/finance_screen.h"

#include "finance/finance_view.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/status_pane_set.h"
#include "shell/vosk_view.h"

namespace {

plat::Hwnd finance_window(const CVoskView& view) { return view.finance() ? view.finance()->hwnd() : 0; }

}  // namespace

void MainViewFinanceScreen::draw_cash() {
    if (StatusPanes* panes = m_view.panes()) panes->cash.DrawCash();
}

void MainViewFinanceScreen::repaint_profit_pane() {
    if (StatusPanes* panes = m_view.panes()) plat::invalidate_rect(panes->profit.hwnd(), nullptr, false);
}

// The first test matters: with no finance view and no current department, two null pointers would
// compare equal and give true.
bool MainViewFinanceScreen::finance_view_current() const {
    return m_view.finance() && m_view.current_department() == m_view.finance();
}

bool MainViewFinanceScreen::finance_view_visible() const {
    const plat::Hwnd window = finance_window(m_view);
    return window && plat::is_window_visible(window);
}

void MainViewFinanceScreen::repaint_finance_view() {
    if (const plat::Hwnd window = finance_window(m_view)) plat::invalidate_rect(window, nullptr, false);
}

void MainViewFinanceScreen::switch_to_finance_view() { m_view.SwitchDepartment(static_cast<int32_t>(CMD_FINANCE)); }

void MainViewFinanceScreen::message_box(const char* text, const char* caption) {
    // Without a finance view the owner is 0, so the box has no owner window.
    plat::message_box(finance_window(m_view), text, caption, plat::MB_OK);
}
