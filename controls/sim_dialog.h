#pragma once
// The base of every modal dialog of the simulator: it centres itself (sparing the pane strip
// while a session is open), gives its children the interface font, translates its texts,
// registers as the open dialog with the main view and the frame, offers the translator's id
// display and opens the help viewer from its Help button.
#include <cstdint>
#include <span>

#include "plat/dialog.h"

class ViewLink;

// Posted by the dialog to itself once initialised; shows the control ids for the translator.
constexpr plat::Uint WM_TRANSLATOR_AID = plat::WM_USER + 1;
// The Help button's control id.
constexpr uint32_t ID_DIALOG_HELP = 3;

// Where a dialog of this outer size goes on the desktop: centred, or centred on the part right
// of the pane strip while a session is open and pulled back 10 pixels inside the right edge when
// it would pass it. Worked in signed 16-bit screen pixels.
struct DialogOrigin {
    int16_t x;
    int16_t y;
};
DialogOrigin centred_dialog_origin(plat::Size desktop, plat::Size dialog, bool session_open);

class CSimDialog : public plat::Dialog {
public:
    static constexpr int32_t MAX_IDS = 50;

    // owner_view may be null (before start-up ends): then the caption stays untranslated and
    // the dialog registers nowhere.
    CSimDialog(int32_t template_id, ViewLink* owner_view, plat::Hwnd parent);
    CSimDialog(const plat::DialogTemplate& dialog_template, ViewLink* owner_view, plat::Hwnd parent);
    ~CSimDialog() override = default;

    bool on_init_dialog() override;
    void CenterOnScreen();

    // Ids beyond the fiftieth are ignored.
    void AddId(int32_t id);
    void AddIdToFirstList(int32_t id);
    int16_t IsIdInSecondList(int32_t id) const;
    std::span<const int32_t> first_ids() const { return {m_first_ids, static_cast<size_t>(m_first_count)}; }
    std::span<const int32_t> second_ids() const { return {m_second_ids, static_cast<size_t>(m_second_count)}; }

    ViewLink* owner_view() const { return m_owner_view; }
    plat::Hfont interface_font() const { return m_dialog_font; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();
    void OnMouseMove();
    plat::LResult OnTranslatorAid(plat::WParam wparam, plat::LParam lparam);
    // The Help button: the help file at this dialog's context; nothing while it is 0.
    void OnHelp();
    void set_help_context(int32_t context) { m_help_context = context; }

    MSGMAP_DECLARE()

private:
    plat::Hfont m_dialog_font = 0;
    int32_t m_first_ids[MAX_IDS] = {};
    int16_t m_first_count = 0;
    int32_t m_second_ids[MAX_IDS] = {};
    int32_t m_second_count = 0;
    ViewLink* m_owner_view = nullptr;
    int32_t m_help_context = 0;
};
