#include "dialog_driver.h"

#include <algorithm>

#include "marketing/dialogs/contract_end_dlg.h"
#include "marketing/dialogs/new_product_dlg.h"
#include "marketing/dialogs/select_new_contracts_dlg.h"
#include "plat/dialog.h"

namespace {

using Answer = DialogDriver::Answer;

Answer next(std::deque<Answer>& queue) {
    if (queue.empty()) return Answer::accept;
    const Answer a = queue.front();
    queue.pop_front();
    return a;
}

void send(plat::Hwnd dialog, uint32_t id) { plat::send_message(dialog, plat::WM_COMMAND, id, 0); }

}  // namespace

MSGMAP_BEGIN(DialogDriver, plat::Wnd)
    MSG_ENTRY(plat::WM_TIMER, OnTimer)
MSGMAP_END()

DialogDriver::DialogDriver() {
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
        if (!dynamic_cast<plat::Dialog*>(w) || !plat::is_window_visible(window) || m_answering.count(window)) return true;
        const std::string caption = plat::get_window_text(window);
        captions.push_back(caption);
        m_answering.insert(window);
        answer(window, *w, caption);
        m_answering.erase(window);
        return false;
    });
    return 0;
}

void DialogDriver::answer(plat::Hwnd window, plat::Wnd& w, const std::string& caption) {
    const auto queued = std::find_if(m_by_caption.begin(), m_by_caption.end(),
                                     [&](const ByCaption& a) { return caption.rfind(a.caption, 0) == 0; });
    if (queued != m_by_caption.end()) {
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
