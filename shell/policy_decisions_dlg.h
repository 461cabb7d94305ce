#pragma once
// Policy Decisions: a Change button per policy screen, enabled while the department's Policies
// menu offers that screen, each opening it.
#include <cstdint>
#include <span>
#include <string_view>

#include "controls/sim_dialog.h"

enum : uint32_t {
    IDD_POLICY_DECISIONS = 217,
    IDC_POLICY_MARKETING = 1260,
    IDC_POLICY_DISPATCH = 1124,
    IDC_POLICY_MIN_BATCH = 1125,
    IDC_POLICY_RED_LEVELS = 1126,
    IDC_POLICY_MIN_MAX = 1127,
};
// The main view's Policies menu table, as HasMenuItem numbers its tables.
constexpr int16_t MENU_TABLE_POLICIES = 4;

struct PolicyChange {
    uint32_t button;
    int32_t department;     // 32777 Marketing, 32778 Production, 32779 Purchasing
    const char* menu_text;  // as the department writes it before translation
};
std::span<const PolicyChange> policy_changes();

class PolicyDecisionsHost {
public:
    // Whether the department's menu table (numbered 0 to 4) holds the text.
    virtual bool HasMenuItem(int32_t department, int16_t table, std::string_view text) = 0;
    // The policy screen behind the button.
    virtual void RunPolicyChange(uint32_t button) = 0;

protected:
    ~PolicyDecisionsHost() = default;
};

class CPolicyDecisionsDlg : public CSimDialog {
public:
    CPolicyDecisionsDlg(ViewLink* owner_view, plat::Hwnd parent, PolicyDecisionsHost& host);
    bool on_init_dialog() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

private:
    PolicyDecisionsHost& m_host;
};
