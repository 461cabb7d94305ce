// send_message, the procedure chain and window takeover.
#include "message_dispatch.h"
#include "chan_remote.h"
#include "layer_check.h"
#include "window_registry.h"

namespace plat::detail {
namespace {
// Raised by each live BusyScope; deferred work in message_queue.cpp waits until it is back at 0.
int g_busy_depth = 0;
}

BusyScope::BusyScope() { ++g_busy_depth; }
BusyScope::~BusyScope() { --g_busy_depth; }
int busy_depth() { return g_busy_depth; }

LResult dispatch_message(WindowRecord* record, Uint message, WParam wparam, LParam lparam) {
    BusyScope busy;
    // A handler may destroy its own window, yet the record is still read after the call. With a
    // send nested in a send the depth is 2: the inner return leaves 1 and finishes nothing, and
    // the outer one reaches 0 and finishes the dead record.
    ++record->dispatch_depth;
    const Hwnd hwnd = record->hwnd;
    WndProc proc = record->proc ? record->proc : &def_window_proc;
    const LResult result = proc(hwnd, message, wparam, lparam);
    --record->dispatch_depth;
    if (record->dead && record->dispatch_depth == 0) finish_destroyed_record(record);
    return result;
}

LResult object_window_proc(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    WindowRecord* record = find_record(hwnd);
    if (!record) return 0;
    if (!record->object) return def_window_proc(hwnd, message, wparam, lparam);
    return record->object->window_proc(message, wparam, lparam);
}

}  // namespace plat::detail

namespace plat {

LResult send_message(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    detail::check_layer_thread();
    if (detail::is_peer_handle(hwnd)) return detail::remote_send(hwnd, message, wparam, lparam);
    detail::WindowRecord* record = detail::find_record(hwnd);
    if (!record) return 0;
    return detail::dispatch_message(record, message, wparam, lparam);
}

// Answers the previous procedure so that the new one can pass messages on to it through
// call_window_proc. A dispatch already running has read its procedure and keeps it; the change
// counts from the next one.
WndProc set_window_proc(Hwnd hwnd, WndProc proc) {
    detail::WindowRecord* record = detail::find_record(hwnd);
    if (!record || !proc) return nullptr;
    WndProc previous = record->proc;
    record->proc = proc;
    return previous;
}

WndProc get_window_proc(Hwnd hwnd) {
    detail::WindowRecord* record = detail::find_record(hwnd);
    return record ? record->proc : nullptr;
}

// Calls straight through, raising neither the busy count nor the record's depth; within a chain,
// the surrounding dispatch_message already holds both.
LResult call_window_proc(WndProc proc, Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    if (!proc) return 0;
    return proc(hwnd, message, wparam, lparam);
}

}  // namespace plat
