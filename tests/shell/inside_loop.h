#pragma once
// Runs an action from inside whatever modal loop serves the queue next, so a test can answer
// a dialog that the program opens and waits on.
#include <functional>
#include <utility>

#include "plat/window.h"

class InsideLoop : public plat::Wnd {
public:
    InsideLoop();
    void post(std::function<void()> action);

protected:
    plat::LResult run(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    static constexpr plat::Uint kRun = plat::WM_USER + 77;
    std::function<void()> m_action;
};

// The first top-level window of the program that is a T, or null.
template <class T>
T* find_top_level() {
    T* found = nullptr;
    plat::enum_top_level_windows([&](plat::Hwnd hwnd) {
        found = dynamic_cast<T*>(plat::Wnd::from_handle(hwnd));
        return found == nullptr;
    });
    return found;
}
