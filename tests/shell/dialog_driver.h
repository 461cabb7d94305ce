#pragma once
// Answers the dialogs a running program opens as a trainee would, from a timer of its own that
// keeps running inside their modal loops. A dialog is answered, in this order:
//  - by the first answer queued with `on` whose caption begins its caption (used once);
//  - Marketing's decisions by the answers queued for each (accept everything when none is);
//  - any other dialog first offered to `answer_other`, and cancelled when that does not answer.
// A dialog whose answer is still running (its answer opened another dialog's modal loop) is
// left alone until the answer returns; one left open after its answer is met again. Every
// caption met is recorded.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plat/window.h"
#include "plat/winmsg.h"

class DialogDriver : public plat::Wnd {
public:
    enum class Answer { accept, deny, hold };
    using Act = std::function<void(plat::Hwnd dialog, plat::Wnd& window)>;

    DialogDriver();
    ~DialogDriver() override;

    // The next dialog whose caption begins with `caption` gets `act`, once.
    void on(std::string caption, Act act);
    // Every answer queued with `on` was given.
    bool all_used() const { return m_by_caption.empty(); }

    std::deque<Answer> offers, contract_ends, new_products;
    std::vector<std::string> captions;
    // Asked about any other dialog (its caption already recorded); answering true means it
    // was dealt with, else it is cancelled.
    std::function<bool(plat::Hwnd window, plat::Wnd& dialog)> answer_other;
    // Shown every dialog met, before it is answered.
    std::function<void(plat::Hwnd window)> look;

protected:
    plat::LResult OnTimer(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    static constexpr uint32_t kTimer = 7;
    struct ByCaption {
        std::string caption;
        Act act;
    };
    void answer(plat::Hwnd window, plat::Wnd& w, const std::string& caption);

    std::vector<ByCaption> m_by_caption;
    std::set<plat::Hwnd> m_answering;
};

// The pickers answered with a name of the demo (machine, common part U1, the first work order,
// product), every other dialog cancelled.
class PickingDriver : public DialogDriver {
public:
    std::string machine = "cu", product = "D1";

    PickingDriver();
    // The product picker's entries, and the product whose routing the diagram drew.
    int product_entries = -1;
    int diagram_product = -1;

private:
    plat::Hwnd m_answered = 0;
};
