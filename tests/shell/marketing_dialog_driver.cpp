/*
 * Each timer tick walks the top-level windows, finds the first visible dialog it recognises,
 * records its caption and sends it the commands that carry the chosen answer. Decision dialogs
 * take their answer from their own queue, and other dialogs go through `answer_other`. A tick
 * handles one dialog at most, so dialogs that follow one another are met on later ticks.
 */
#include "marketing_dialog_driver.h"

#include "marketing/dialogs/contract_end_dlg.h"
#include "marketing/dialogs/new_product_dlg.h"
#include "marketing/dialogs/select_new_contracts_dlg.h"
#include "plat/dialog.h"

namespace {

using Answer = MarketingDialogDriver::Answer;

// Each answer is used once: a queue holding only hold gives hold for the first dialog and accept
// for every later one.
Answer next(std::deque<Answer>& queue) {
    if (queue.empty()) return Answer::accept;
    const Answer a = queue.front();
    queue.pop_front();
    return a;
}

void send(plat::Hwnd dialog, uint32_t id) { plat::send_message(dialog, plat::WM_COMMAND, id, 0); }

}  // namespace

MSGMAP_BEGIN(MarketingDialogDriver, plat::Wnd)
    MSG_ENTRY(plat::WM_TIMER, OnTimer)
MSGMAP_END()

MarketingDialogDriver::MarketingDialogDriver() {
    plat::WndClass wc;
    wc.class_name = "MarketingDialogDriver";
    plat::register_class(wc);
    plat::create_window(0, "MarketingDialogDriver", "", 0, 0, 0, 1, 1, 0, 0, this);
    plat::set_timer(hwnd(), kTimer, 5);
}

MarketingDialogDriver::~MarketingDialogDriver() {
    // The timer is stopped while the window handle it belongs to still exists.
    plat::kill_timer(hwnd(), kTimer);
    plat::destroy_window(hwnd());
}

plat::LResult MarketingDialogDriver::OnTimer(plat::WParam, plat::LParam) {
    plat::enum_top_level_windows([&](plat::Hwnd window) {
        plat::Wnd* w = plat::Wnd::from_handle(window);
        // Returning true moves on to the next window; returning false ends the walk for this tick.
        if (!w || !plat::is_window_visible(window)) return true;
        if (dynamic_cast<CSelectNewContractsDlg*>(w)) {
            captions.push_back(plat::get_window_text(window));
            const Answer a = next(offers);
            if (a == Answer::hold) {
                send(window, IDC_DECISION_HOLD);
            } else {
                // The choice for all offers must be made before OK submits it.
                send(window, a == Answer::accept ? IDC_CONTRACT_YES_ALL : IDC_CONTRACT_NO_ALL);
                send(window, plat::IDOK);
            }
            return false;
        }
        if (dynamic_cast<CContractEndDlg*>(w)) {
            captions.push_back(plat::get_window_text(window));
            const Answer a = next(contract_ends);
            if (a == Answer::hold) {
                send(window, IDC_CONTRACT_END_HOLD);
            } else {
                // The radio button carries the answer here, since accept and deny both close with
                // the same command.
                plat::check_radio_button(window, IDC_RENEW_YES, IDC_RENEW_NO,
                                         a == Answer::accept ? IDC_RENEW_YES : IDC_RENEW_NO);
                send(window, plat::IDCANCEL);
            }
            return false;
        }
        if (dynamic_cast<CNewProductDlg*>(w)) {
            captions.push_back(plat::get_window_text(window));
            const Answer a = next(new_products);
            send(window, a == Answer::hold ? IDC_NEW_PRODUCT_HOLD : a == Answer::accept ? plat::IDOK : plat::IDCANCEL);
            return false;
        }
        // This general test comes last so that it cannot cancel a decision dialog before its queue
        // is consulted.
        if (dynamic_cast<plat::Dialog*>(w)) {
            captions.push_back(plat::get_window_text(window));
            // After true the window is left alone, as the callback may already have closed it.
            if (answer_other && answer_other(*w)) return false;
            send(window, plat::IDCANCEL);
            return false;
        }
        return true;
    });
    return 0;
}
