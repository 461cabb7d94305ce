#pragma once
// What the targets that start the real demo session share: the platform brought up, and
// Marketing's decisions (new contracts, contract ends) taken by their default answers, as a
// trainee pressing Enter takes them, instead of a dialog that would wait for an answer and
// hold the input for ever.
#include "fuzz_support.h"
#include "marketing/marketing_view.h"

namespace fuzz {

inline void bring_session_up() {
    bring_platform_up();
    CMarketingView::set_dialogs_shown(false);
}

}  // namespace fuzz
