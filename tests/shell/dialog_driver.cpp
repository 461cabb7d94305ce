/*
 * Finds open dialogs on a short timer and answers them by sending the commands their own buttons
 * would send. Each tick deals with at most one visible dialog: its caption is recorded, look is
 * called if set, and answer() picks the reply from the caption queue, the decision queues or
 * answer_other, with cancel as the last resort. Answers may open further dialogs, so the tick
 * handler can be entered again while an answer is running. The picking variant only installs an
 * answer_other hook and leaves the rest as it is.
 */
#include "dialog_driver.h"

#include <algorithm>

#include "marketing/dialogs/contract_end_dlg.h"
#include "marketing/dialogs/get_product_name_dlg.h"
#include "marketing/dialogs/new_product_dlg.h"
#include "marketing/dialogs/select_new_contracts_dlg.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "production/dialogs/picker_dialogs.h"
#include "production/dialogs/routing_diagram_dlgs.h"

namespace {

using Answer = DialogDriver::Answer;

// An empty queue means accept. With offers holding accept and deny, the third offer is accepted.
Answer next(std::deque<Answer>& queue) {
    if (queue.empty()) return Answer::accept;
    const Answer a = queue.front();
    queue.pop_front();
    return a;
}

void send(plat::Hwnd dialog, uint32_t id) { plat::send_message(dialog, plat::WM_COMMAND, id, 0); }

// Field 0 means there is no text to enter. The result is always true, so the hook can return it
// directly as "dealt with".
bool ok(plat::Hwnd dialog, uint32_t field, const std::string& text) {
    if (field) plat::set_dlg_item_text(dialog, field, text.c_str());
    send(dialog, plat::IDOK);
    return true;
}

}  // namespace

MSGMAP_BEGIN(DialogDriver, plat::Wnd)
    MSG_ENTRY(plat::WM_TIMER, OnTimer)
MSGMAP_END()

DialogDriver::DialogDriver() {
    // The class must be registered before the window is created, and the timer needs the window's
    // handle.
    plat::WndClass wc;
    wc.class_name = "DialogDriver";
    plat::register_class(wc);
    plat::create_window(0, "DialogDriver", "", 0, 0, 0, 1, 1, 0, 0, this);
    plat::set_timer(hwnd(), kTimer, 5);
}

DialogDriver::~DialogDriver() {
    plat::kill_timer(hwnd(), kTimer);
    plat::destroy_window(hwnd());
}

void DialogDriver::on(std::string caption, Act act) { m_by_caption.push_back({std::move(caption), std::move(act)}); }

plat::LResult DialogDriver::OnTimer(plat::WParam, plat::LParam) {
    plat::enum_top_level_windows([&](plat::Hwnd window) {
        plat::Wnd* w = plat::Wnd::from_handle(window);
        // Returning true moves on to the next window; the false at the end stops after one answer,
        // which may have closed windows.
        if (!dynamic_cast<plat::Dialog*>(w) || !plat::is_window_visible(window) || m_answering.count(window)) return true;
        const std::string caption = plat::get_window_text(window);
        captions.push_back(caption);
        if (look) look(window);
        // Marked before answering, because a nested modal loop runs this timer too and would
        // otherwise answer the same dialog again.
        m_answering.insert(window);
        answer(window, *w, caption);
        m_answering.erase(window);
        return false;
    });
    return 0;
}

void DialogDriver::answer(plat::Hwnd window, plat::Wnd& w, const std::string& caption) {
    // rfind from position 0 tests for a prefix. When several entries fit, the one queued first
    // wins.
    const auto queued = std::find_if(m_by_caption.begin(), m_by_caption.end(),
                                     [&](const ByCaption& a) { return caption.rfind(a.caption, 0) == 0; });
    if (queued != m_by_caption.end()) {
        // The entry is taken out before it runs: the action may open a dialog that searches and
        // changes this same list.
        const Act act = std::move(queued->act);
        m_by_caption.erase(queued);
        act(window, w);
        return;
    }
    if (dynamic_cast<CSelectNewContractsDlg*>(&w)) {
        const Answer a = next(offers);
        if (a == Answer::hold) {
            send(window, IDC_DECISION_HOLD);
        } else {
            send(window, a == Answer::accept ? IDC_CONTRACT_YES_ALL : IDC_CONTRACT_NO_ALL);
            send(window, plat::IDOK);
        }
        return;
    }
    if (dynamic_cast<CContractEndDlg*>(&w)) {
        const Answer a = next(contract_ends);
        if (a == Answer::hold) {
            send(window, IDC_CONTRACT_END_HOLD);
        } else {
            // The radio button carries the decision here, and the dialog is then closed with
            // IDCANCEL.
            plat::check_radio_button(window, IDC_RENEW_YES, IDC_RENEW_NO, a == Answer::accept ? IDC_RENEW_YES : IDC_RENEW_NO);
            send(window, plat::IDCANCEL);
        }
        return;
    }
    if (dynamic_cast<CNewProductDlg*>(&w)) {
        const Answer a = next(new_products);
        const uint32_t id = a == Answer::hold     ? uint32_t{IDC_NEW_PRODUCT_HOLD}
                            : a == Answer::accept ? uint32_t{plat::IDOK}
                                                  : uint32_t{plat::IDCANCEL};
        send(window, id);
        return;
    }
    if (answer_other && answer_other(window, w)) return;
    send(window, plat::IDCANCEL);
}

PickingDriver::PickingDriver() {
    answer_other = [this](plat::Hwnd, plat::Wnd& w) {
        const plat::Hwnd d = w.hwnd();
        // A picker that refused the answer is cancelled next.
        if (d == m_answered) return false;
        m_answered = d;
        if (dynamic_cast<CGetMachineNameDlg*>(&w)) return ok(d, IDC_PICKER_NAME, machine);
        if (dynamic_cast<CGetCommonPartNameDlg*>(&w)) return ok(d, IDC_PICKER_NAME, "U1");
        if (dynamic_cast<CGetWONumDlg*>(&w)) return ok(d, 0, "");
        if (dynamic_cast<CGetProductNameDlg*>(&w)) {
            // Counted before the answer, so an empty product name records the entries and then
            // lets the picker be cancelled.
            product_entries = static_cast<int>(plat::send_dlg_item_message(d, IDC_PRODUCT_NAME, plat::CB_GETCOUNT));
            if (product.empty()) return false;
            return ok(d, IDC_PRODUCT_NAME, product);
        }
        if (auto* diagram = dynamic_cast<CRoutingDiagramDlg*>(&w)) {
            // Reads the diagram while it is open; returning false afterwards has it cancelled.
            for (const RouteItem& item : diagram->items())
                if (item.kind == ITEM_PRODUCT && item.consumer_x == -1) diagram_product = item.index;
        }
        return false;
    };
}
