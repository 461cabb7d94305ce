#pragma once
// For tests: a window of another program as the active one, as when the trainee turns back to
// the simulator from elsewhere. Without a window manager nothing gives our windows the
// activation back then but the layer itself.
#include <functional>

namespace plat::testing {

// Whether the window holding the input was the active one before `action` and is after it.
struct ModalActivation {
    bool before = false;
    bool after = false;
};

// Makes a window of no program of ours the active one, runs `action` (a click on one of our
// windows, say) and lets the window system's answers arrive.
ModalActivation act_from_another_program(const std::function<void()>& action);

}  // namespace plat::testing
