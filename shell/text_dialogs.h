#pragma once
// Dialogs that show a text in a font of their own, made when they open and deleted with them:
// the background story (10-point bold), the end of a learning level (10-point result text)
// and the Intermission screen (18-point bold italic).
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"

enum : uint32_t {
    IDD_BACKGROUND = 193,
    IDC_BACKGROUND_TEXT = 1198,
    IDC_BACKGROUND_SPARE = 1204,
    IDD_SIM_OVER = 195,
    IDC_SIM_OVER_PROFIT = 1140,
    IDC_SIM_OVER_DDP = 1141,
    IDC_SIM_OVER_RESULT = 1202,
    IDD_INTERMISSION = 202,
    IDC_INTERMISSION_TEXT = 1209,
};

// A dialog whose one text control gets its own font of the interface face.
class CFontTextDialog : public CSimDialog {
public:
    struct TextFont {
        uint32_t control;
        int32_t points;
        bool bold;
        bool italic;
    };
    CFontTextDialog(int32_t template_id, ViewLink* owner_view, plat::Hwnd parent, TextFont font);
    bool on_init_dialog() override;
    plat::Hfont text_font() const { return m_font; }

protected:
    void OnDestroyText();
    MSGMAP_DECLARE()

private:
    TextFont m_spec;
    plat::Hfont m_font = 0;
};

class CBackgroundDlg : public CFontTextDialog {
public:
    CBackgroundDlg(ViewLink* owner_view, plat::Hwnd parent);
    std::string m_text;
    bool on_init_dialog() override;
};

class CSimOverDlg : public CFontTextDialog {
public:
    CSimOverDlg(ViewLink* owner_view, plat::Hwnd parent);
    std::string m_profit;
    std::string m_ddp;
    std::string m_result;
    bool on_init_dialog() override;
};

// No caption and no button: Escape (command 2) or a click ends it; other keys do nothing.
class CIntermissionDlg : public CFontTextDialog {
public:
    CIntermissionDlg(ViewLink* owner_view, plat::Hwnd parent);
    // Enter, like every key but Escape, leaves the screen up.
    void on_ok() override {}

protected:
    void OnClick();
    MSGMAP_DECLARE()
};
