#pragma once
// Small choosing dialogs of the shell: Open Scenario over the configured scenario list, Change
// Seed Number and Guided Runs over the guide scripts in the current folder.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/sim_dialog.h"

enum : uint32_t {
    IDD_OPEN_SCENARIO = 215,
    IDC_SCENARIO_LIST = 1253,
    IDC_SCENARIO_TUTORIAL = 1255,
    IDD_CHANGE_SEED = 216,
    IDC_SEED = 1258,
    IDD_GUIDED_RUNS = 229,
    IDC_GUIDED_RUN_LIST = 1281,
};

class COpenScenarioDlg : public CSimDialog {
public:
    COpenScenarioDlg(ViewLink* owner_view, plat::Hwnd parent, std::vector<std::string> scenarios);
    // The chosen index; -1 for the tutorial or no choice.
    int32_t m_result = -1;

    bool on_init_dialog() override;
    void on_ok() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

private:
    void FollowTutorialBox();
    std::vector<std::string> m_scenarios;
};

class CChangeSeedDlg : public CSimDialog {
public:
    CChangeSeedDlg(ViewLink* owner_view, plat::Hwnd parent);
    int32_t m_seed = 0;
    void do_data_exchange(plat::DataExchange& dx) override;
};

class CGuidedRunsDlg : public CSimDialog {
public:
    static constexpr size_t RESULT_MAX = 100;
    static constexpr int32_t GUIDES_MAX = 10;

    CGuidedRunsDlg(ViewLink* owner_view, plat::Hwnd parent);
    // "GuideN.cmd" of the chosen entry; empty without one.
    std::string m_result;

    bool on_init_dialog() override;
    void on_ok() override;
};
