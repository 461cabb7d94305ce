#pragma once
// Answers Marketing's dialogs as a trainee would, from a timer of its own that keeps running
// inside their modal loops: each decision by the answers queued for it (accept everything
// when none is queued), any other dialog first offered to `answer_other` and cancelled when
// that does not answer it. Records every caption.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "plat/window.h"
#include "plat/winmsg.h"

class MarketingDialogDriver : public plat::Wnd {
public:
    enum class Answer { accept, deny, hold };

    MarketingDialogDriver();
    ~MarketingDialogDriver() override;

    std::deque<Answer> offers, contract_ends, new_products;
    std::vector<std::string> captions;
    // Asked first about any other dialog (its caption already recorded); answering true means
    // it was dealt with, else it is cancelled.
    std::function<bool(plat::Hwnd window, plat::Wnd& dialog)> answer_other;

protected:
    plat::LResult OnTimer(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    static constexpr uint32_t kTimer = 7;
};

