#pragma once
// Running a window's procedure chain.
#include "window_record.h"

namespace plat::detail {

// Runs the chain with the record kept alive; a window destroyed meanwhile is finished once
// its last handler returns.
LResult dispatch_message(WindowRecord* record, Uint message, WParam wparam, LParam lparam);

// The end of every chain: the window object's message map and default procedure.
LResult object_window_proc(Hwnd hwnd, Uint message, WParam wparam, LParam lparam);

// Handlers, idle passes and deferred work on the stack right now.
int busy_depth();
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Deletes a dead record and hands its object its after-destroy step (window_destroy.cpp).
void finish_destroyed_record(WindowRecord* record);

}  // namespace plat::detail
