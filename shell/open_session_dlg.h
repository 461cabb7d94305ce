#pragma once
// Open Session in learning mode: one radio button per learning level, the levels not yet
// opened disabled; "Last session" when a last-session file lies in the current folder; the
// tutorial instead of a level.
#include <cstdint>

#include "controls/sim_dialog.h"
#include "shell/learning_tables.h"

enum : uint32_t {
    IDD_OPEN_SESSION = 194,
    IDC_OPEN_SESSION_TUTORIAL = 1212,
    IDC_OPEN_SESSION_FIRST_LEVEL = 100,
};

class COpenSessionDlg : public CSimDialog {
public:
    // Clears the tutorial flag, which OK sets when the tutorial is chosen.
    COpenSessionDlg(ViewLink* owner_view, plat::Hwnd parent, const LearningTables& tables, bool& tutorial_chosen);

    // The level chosen (the level count for "Last session"); -1 until OK.
    int32_t m_result = -1;
    // Whether a "Last session" button was made.
    bool has_last_session() const { return m_last_session != 0; }

    bool on_init_dialog() override;
    void on_ok() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

private:
    plat::Hwnd AddLevelButton(int16_t index, const char* text);
    void EnableLevelButtons(bool tutorial);

    const LearningTables& m_tables;
    bool& m_tutorial_chosen;
    plat::Hwnd m_last_session = 0;
};
