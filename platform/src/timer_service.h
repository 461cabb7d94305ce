#pragma once
// Window timers, served last in the service order.
#include "plat/types.h"

namespace plat::detail {

void init_timer_service();
// A tick is pending, or a timer has come due.
bool timer_waits();
// Sends WM_TIMER for each pending tick. Answers whether any was sent.
bool serve_timers();
void kill_window_timers(Hwnd hwnd);

}  // namespace plat::detail
