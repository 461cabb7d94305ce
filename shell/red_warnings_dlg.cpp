/*
 * Shows warnings as list lines and turns a double-click into a host call or a message. The list
 * box holds text only, so the selected row's index is used as the index into the host's warning
 * items; lines must therefore be added in the order of those items, one per item. Close only hides
 * the window, which leaves the list's lines in place.
 */
#include "shell/red_warnings_dlg.h"

#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {
constexpr const char* kCaption = "VOSKA Application";
}  // namespace

CRedWarningsDlg::CRedWarningsDlg(plat::Hwnd parent, RedWarningsHost& host)
    : CModelessDlg(IDD_RED_WARNINGS, parent), m_host(host) {}

void CRedWarningsDlg::AddLine(const std::string& text) {
    plat::send_dlg_item_message(hwnd(), IDC_RED_WARNINGS_LIST, plat::LB_ADDSTRING, 0,
                                reinterpret_cast<plat::LParam>(text.c_str()));
}

void CRedWarningsDlg::Clear() {
    update_data(false);
    plat::send_dlg_item_message(hwnd(), IDC_RED_WARNINGS_LIST, plat::LB_RESETCONTENT);
}

bool CRedWarningsDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    const uint16_t code = plat::hiword(wparam);
    if (id == IDC_RED_WARNINGS_CLOSE && code == plat::BN_CLICKED) {
        plat::show_window(hwnd(), plat::SW_HIDE);
        return true;
    }
    // A list box sends this notification only when it has the LBS_NOTIFY style.
    if (id == IDC_RED_WARNINGS_LIST && code == plat::LBN_DBLCLK) {
        OnDoubleClick();
        return true;
    }
    return CModelessDlg::on_command(wparam, lparam);
}

void CRedWarningsDlg::OnDoubleClick() {
    const auto line = static_cast<int32_t>(plat::send_dlg_item_message(hwnd(), IDC_RED_WARNINGS_LIST, plat::LB_GETCURSEL));
    const RedListItemList* items = m_host.warning_items();
    // LB_GETCURSEL gives -1 when no row is selected, and the host's items may be fewer than the
    // lines, so both ends are checked before Get.
    if (line < 0 || !items || line >= items->count()) return;
    const WarningItem& item = *items->Get(static_cast<int16_t>(line));
    switch (item.kind) {
    case WARNING_HEADING: plat::message_box(hwnd(), "Error - header chosen", nullptr, plat::MB_OK); break;
    case WARNING_LATE_ORDER:
    case WARNING_LATE_WIP_ORDER:
    case WARNING_LATE_CONSTRAINT_WORK_ORDER: {
        // The name is looked up first, so a vanished order is reported as finished even if it
        // carries no number. The optional number is dereferenced only after the empty check, and
        // the position it gives, not the name's, opens the diagram.
        if (m_host.work_order_position_by_name(item.text) < 0) {
            plat::message_box(hwnd(), "WO already finished!", kCaption, plat::MB_OK);
        } else if (!item.work_order) {
            plat::message_box(hwnd(), "No Item selected!", kCaption, plat::MB_OK);
        } else {
            const int16_t position = m_host.work_order_position_by_number(*item.work_order);
            // A work order finished since the list was made is no longer there.
            if (position < 0)
                plat::message_box(hwnd(), "WO already finished!", kCaption, plat::MB_OK);
            else
                m_host.open_work_order_diagram(position);
        }
        break;
    }
    case WARNING_LATE_MATERIAL: m_host.switch_to_purchasing(); break;
    case WARNING_SHIPPING_BUFFER_LOW: m_host.open_realistic_schedule(); break;
    default: break;
    }
}
