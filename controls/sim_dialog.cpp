/*
 * Carries a dialog from creation to destruction: OnCreate enters it in the owner view's list,
 * on_init_dialog centres it, sets the font, translates the texts and enters it in the frame's
 * list, and OnDestroy undoes the font and both entries. The owner view, which may be null, decides
 * whether the dialog registers and whether it is placed clear of the pane strip. Apart from that
 * the dialog keeps two id lists of fixed size.
 */
#include "controls/sim_dialog.h"

#include <algorithm>
#include <string>

#include "controls/dialog_host.h"
#include "core/control_helpers.h"
#include "core/fonts.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/help.h"
#include "plat/input.h"

namespace {

// The pane strip at the main window's left edge that dialogs keep clear while a session runs.
constexpr int32_t PANE_STRIP_WIDTH = 130;
constexpr const char* HELP_FILE = "vosk.hlp";

}  // namespace

// On a 1024 by 768 desktop a 400 by 300 dialog goes to (312, 234), or to (377, 234) while a
// session is open.
DialogOrigin centred_dialog_origin(plat::Size desktop, plat::Size dialog, bool session_open) {
    const int16_t y = static_cast<int16_t>(desktop.cy / 2 - dialog.cy / 2);
    if (!session_open) {
        return {static_cast<int16_t>(desktop.cx / 2 - dialog.cx / 2), y};
    }
    int16_t x = static_cast<int16_t>((desktop.cx + PANE_STRIP_WIDTH) / 2 - dialog.cx / 2);
    // On a 1024 desktop a dialog 920 wide would start at 117 and end at 1037, so it moves to 94.
    if (x + dialog.cx > desktop.cx) {
        x = static_cast<int16_t>(desktop.cx - dialog.cx - 10);
    }
    return {x, y};
}

MSGMAP_BEGIN(CSimDialog, plat::Dialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSG_ENTRY(plat::WM_MOUSEMOVE, OnMouseMove)
MSG_ENTRY(WM_TRANSLATOR_AID, OnTranslatorAid)
COMMAND_ENTRY(ID_DIALOG_HELP, OnHelp)
MSGMAP_END()

CSimDialog::CSimDialog(int32_t template_id, ViewLink* owner_view, plat::Hwnd parent)
    : plat::Dialog(template_id, parent), m_owner_view(owner_view) {}

CSimDialog::CSimDialog(const plat::DialogTemplate& dialog_template, ViewLink* owner_view, plat::Hwnd parent)
    : plat::Dialog(dialog_template, parent), m_owner_view(owner_view) {}

bool CSimDialog::on_init_dialog() {
    plat::Dialog::on_init_dialog();
    CenterOnScreen();

    // Kept as long as the window lives because the children draw with it; OnDestroy deletes it.
    m_dialog_font = create_font_ex(language_font("Ms Sans Serif"), 8, false, false, false, false, false);
    if (m_dialog_font != 0) {
        set_children_font(hwnd(), m_dialog_font);
    }
    translate_dialog(hwnd());

    if (m_owner_view != nullptr) {
        const std::string caption = translate_text(plat::get_window_text(hwnd()));
        plat::set_window_text(hwnd(), caption.c_str());
        // Posted, so that it is served once the subclass's own initialisation is done.
        plat::post_message(hwnd(), WM_TRANSLATOR_AID, 0, 0);
        if (FrameLink* frame = frame_link()) {
            frame->dialogs().add(hwnd());
        }
    }
    return true;
}

plat::LResult CSimDialog::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // A result of -1 cancels the window, so nothing is registered for it.
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) {
        return -1;
    }
    if (m_owner_view != nullptr) {
        m_owner_view->dialogs().add(hwnd());
    }
    return 0;
}

void CSimDialog::OnDestroy() {
    if (m_dialog_font != 0) {
        plat::delete_object(m_dialog_font);
        m_dialog_font = 0;
    }
    // Done without looking at the owner view, so remove also receives handles that were never
    // added.
    if (FrameLink* frame = frame_link()) {
        frame->dialogs().remove(hwnd());
    }
    if (m_owner_view != nullptr) {
        m_owner_view->dialogs().remove(hwnd());
    }
    default_proc(plat::WM_DESTROY, 0, 0);
}

void CSimDialog::OnMouseMove() {
    plat::set_cursor(plat::load_cursor(plat::IDC_ARROW));
}

plat::LResult CSimDialog::OnTranslatorAid(plat::WParam, plat::LParam) {
    // Read when the message is served, not when it was posted.
    if (m_owner_view != nullptr && m_owner_view->show_ids()) {
        show_control_ids(hwnd());
    }
    return 0;
}

void CSimDialog::OnHelp() {
    if (m_help_context != 0) {
        plat::show_help(hwnd(), HELP_FILE, plat::HELP_CONTEXT, static_cast<uintptr_t>(m_help_context));
    }
}

void CSimDialog::CenterOnScreen() {
    const plat::Rect outer = plat::window_rect(hwnd());
    const bool session_open = m_owner_view != nullptr && m_owner_view->session_open();
    const DialogOrigin origin =
        centred_dialog_origin(plat::desktop_size(), plat::Size{outer.width(), outer.height()}, session_open);
    // SWP_NOSIZE makes the two zeros after the position count for nothing.
    plat::set_window_pos(hwnd(), plat::HWND_TOP, origin.x, origin.y, 0, 0, plat::SWP_NOSIZE);
}

void CSimDialog::AddId(int32_t id) {
    // Ids are stored in order of arrival, duplicates included.
    if (m_second_count < MAX_IDS) {
        m_second_ids[m_second_count++] = id;
    }
}

void CSimDialog::AddIdToFirstList(int32_t id) {
    if (m_first_count < MAX_IDS) {
        m_first_ids[m_first_count++] = id;
    }
}

int16_t CSimDialog::IsIdInSecondList(int32_t id) const {
    // The search stops at the filled part; the unused entries are 0 and would otherwise match an
    // id of 0.
    const int32_t* end = m_second_ids + m_second_count;
    return std::find(m_second_ids, end, id) != end ? 1 : 0;
}
