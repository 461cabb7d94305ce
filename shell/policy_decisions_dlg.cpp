/*
 * A single table ties each button to a department and a menu text, and both handlers walk it:
 * opening asks the host whether that department's menu holds the translated text, and a click
 * hands the button's id back to the host.
 */
#include "shell/policy_decisions_dlg.h"

#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/window.h"

namespace {

// Three rows share department 32778, so the button id, not the department, picks the screen. The
// '&' stays in the text passed for translation.
constexpr PolicyChange kChanges[] = {
    {IDC_POLICY_MARKETING, 32777, "&Product parameters"},
    {IDC_POLICY_DISPATCH, 32778, "&Machine policy"},
    {IDC_POLICY_MIN_BATCH, 32778, "&Work order planning"},
    {IDC_POLICY_RED_LEVELS, 32778, "Red &level policy"},
    {IDC_POLICY_MIN_MAX, 32779, "&Material parameters"},
};

}  // namespace

std::span<const PolicyChange> policy_changes() { return kChanges; }

CPolicyDecisionsDlg::CPolicyDecisionsDlg(ViewLink* owner_view, plat::Hwnd parent, PolicyDecisionsHost& host)
    : CSimDialog(IDD_POLICY_DECISIONS, owner_view, parent), m_host(host) {}

bool CPolicyDecisionsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    for (const PolicyChange& change : kChanges) {
        // The menu tables hold translated texts.
        const bool offered = m_host.HasMenuItem(change.department, MENU_TABLE_POLICIES, translate_text(change.menu_text));
        plat::enable_window(plat::get_dlg_item(hwnd(), change.button), offered);
    }
    return true;
}

bool CPolicyDecisionsDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    // Other notifications and ids outside the table go on to the base dialog.
    if (plat::hiword(wparam) == plat::BN_CLICKED) {
        for (const PolicyChange& change : kChanges) {
            if (change.button == id) {
                m_host.RunPolicyChange(id);
                return true;
            }
        }
    }
    return CSimDialog::on_command(wparam, lparam);
}
