#pragma once
// Runs an action from inside whatever modal loop serves the queue next, so a test can answer
// a dialog that the program opens and waits on.
#include <cstdint>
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

// Counts timer ticks served by whatever loop runs, modal ones too, and acts at each tick until
// the action answers true.
class TickWindow : public plat::Wnd {
public:
    TickWindow();
    ~TickWindow() override;
    // `act` runs with the tick count at every tick of `every_ms` until it answers true.
    void start(std::function<bool(int)> act, uint32_t every_ms = 10);
    bool running() const { return static_cast<bool>(m_act); }

protected:
    plat::LResult on_timer(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    static constexpr uint32_t kTimer = 79;
    std::function<bool(int)> m_act;
    int m_ticks = 0;
};

// Runs the program's own loop, as the trainee's would (the channel to the other program is
// served only there), until `done` holds or `limit_ms` has passed; false then. A quit met on
// the way is dropped.
bool serve_until(const std::function<bool()>& done, uint32_t limit_ms);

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
