#include "inside_loop.h"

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
    m_action = std::move(action);
    plat::post_message(hwnd(), kRun);
}

plat::LResult InsideLoop::run(plat::WParam, plat::LParam) {
    if (m_action) m_action();
    return 0;
}
