/*
 * Lets tests act while a message loop is running: tiny windows receive a posted message or a timer
 * tick, and their message maps pass it to a stored callback. Nothing runs until some loop
 * dispatches that message. The waiting function at the end pumps the program's loop itself, with a
 * ticking window alongside.
 */
#include "inside_loop.h"
#include "patience.h"

#include "plat/app.h"
#include "plat/clock.h"

MSGMAP_BEGIN(InsideLoop, plat::Wnd)
    MSG_ENTRY(kRun, run)
MSGMAP_END()

InsideLoop::InsideLoop() {
    plat::WndClass wc;
    wc.class_name = "InsideLoopWindow";
    plat::register_class(wc);
    plat::create_window(0, "InsideLoopWindow", "", 0, 0, 0, 1, 1, 0, 0, this);
}

void InsideLoop::post(std::function<void()> action) {
    // One action is held at a time, so a post made before the last was served replaces it.
    m_action = std::move(action);
    plat::post_message(hwnd(), kRun);
}

plat::LResult InsideLoop::run(plat::WParam, plat::LParam) {
    if (m_action) m_action();
    return 0;
}

MSGMAP_BEGIN(TickWindow, plat::Wnd)
    MSG_ENTRY(plat::WM_TIMER, on_timer)
MSGMAP_END()

TickWindow::TickWindow() {
    plat::WndClass wc;
    wc.class_name = "TestTickWindow";
    plat::register_class(wc);
    plat::create_window(0, "TestTickWindow", "", 0, 0, 0, 1, 1, 0, 0, this);
}

TickWindow::~TickWindow() { plat::destroy_window(hwnd()); }

void TickWindow::start(std::function<bool(int)> act, uint32_t every_ms) {
    m_act = std::move(act);
    m_ticks = 0;
    plat::set_timer(hwnd(), kTimer, every_ms);
}

plat::LResult TickWindow::on_timer(plat::WParam, plat::LParam) {
    // Ticks count from 1; the null check ignores a tick arriving after the action finished.
    if (m_act && m_act(++m_ticks)) {
        plat::kill_timer(hwnd(), kTimer);
        m_act = nullptr;
    }
    return 0;
}

bool serve_until(const std::function<bool()>& done, uint32_t limit_ms) {
    limit_ms = patience_ms(limit_ms);
    const uint32_t start = plat::tick_count();
    // Unsigned subtraction survives the counter wrapping: from 0xFFFFFFF0 to 0x10 gives 32.
    auto over = [&] { return plat::tick_count() - start > limit_ms; };
    TickWindow wake;
    // Answering false keeps the ticks coming until `wake` is destroyed.
    wake.start([](int) { return false; }, 10);
    while (!done() && !over()) {
        if (!plat::run_until([&] { return done() || over(); })) plat::testing::clear_pending_quit();
    }
    // Asked afresh, so a condition met just at the limit still counts.
    return done();
}
