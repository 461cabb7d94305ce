#pragma once
// A message in styled lines ("text#size#B" ...), split at '~' or newlines: the dialog sizes
// itself to its lines, puts OK and Exit at one and two thirds of its width and either centres
// itself or stands where the caller put it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/sim_dialog.h"

enum : uint32_t { IDD_MESSAGE = 227, IDC_MESSAGE_EXIT = 2 };

class CMessageDlg : public CSimDialog {
public:
    static constexpr int32_t LEFT_MARGIN = 20;
    static constexpr int32_t TOP_MARGIN = 20;
    static constexpr int32_t LINE_GAP = 4;

    CMessageDlg(ViewLink* owner_view, plat::Hwnd parent);

    void AddText(std::string_view text);
    // Where the dialog's top left goes on the desktop; -1, -1 centres it.
    void SetPosition(int32_t x, int32_t y);
    const std::vector<std::string>& lines() const { return m_lines; }

    bool on_init_dialog() override;

protected:
    void OnPaint();
    MSGMAP_DECLARE()

private:
    // Each line's width and height in its style, measured in bold.
    std::vector<plat::Size> MeasureLines() const;

    std::vector<std::string> m_lines;
    int32_t m_x = -1;
    int32_t m_y = -1;
};

// The lesser templates: what changed lately, the wizard's first page, and the results of a run.
enum : uint32_t {
    IDD_LAST_CHANGES = 135,
    IDC_LAST_CHANGES_LIST = 1104,
    IDD_WIZARD = 205,
    IDD_SAVE_RESULTS = 230,
    IDC_SAVE_RESULTS_NAME = 1282,
    IDC_SAVE_RESULTS_NOTES = 1287,
};

class CLastChangesDlg : public CSimDialog {
public:
    CLastChangesDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_LAST_CHANGES, owner_view, parent) {}
};

class CWizardDlg : public CSimDialog {
public:
    CWizardDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_WIZARD, owner_view, parent) {}
};

class CSaveResultsDlg : public CSimDialog {
public:
    CSaveResultsDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_SAVE_RESULTS, owner_view, parent) {}
    std::string m_name;
    std::string m_notes;
    void do_data_exchange(plat::DataExchange& dx) override;
};
