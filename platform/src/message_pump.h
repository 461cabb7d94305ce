#pragma once
// The service order of the layer's loops: posted messages (and deferred work), input,
// paints, timers; idle only when nothing waits. Qt's event loop drives it: a wake-up event
// serves one step, and the step asks for another while anything is left.
#include <functional>
#include "plat/types.h"

namespace plat::detail {

// Brings up the objects the pump needs once the Qt application exists.
void init_message_pump();

// Asks whatever loop runs to serve soon.
void wake_pump();

// One step of the service order: a batch of posted messages, the quit, deferred work, the
// pending paints or the pending timers. Answers whether anything was served.
bool serve_one_step();
// Something that one of the steps would serve now.
bool something_waits();
// Serves the posted messages queued so far: input comes after them.
void serve_posted_before_input();
// After a message: idle counts from 0 again and the innermost loop may end.
void note_message_served();

// --- loops (event_loops.cpp) ---
// Runs a loop until `done` (may be empty) answers true or a quit arrives (answers false).
bool run_loop(bool modal, const std::function<bool()>& done);
int loop_count();
bool innermost_loop_exiting();
// Ends the innermost loop when its condition holds.
void check_innermost_loop();
// The quit: ends the innermost loop and is left for the ones outside it.
void end_innermost_loop_for_quit();
bool quit_pending();
void take_quit();  // the outermost loop ended on it

// --- idle (idle_pump.cpp) ---
void init_idle_pump();
// Aborts when called inside on_idle at modal depth 0.
void check_not_in_idle_pass();
void want_idle();            // a post or input: idle may run again
void update_idle_timer();    // after modal depth, loops or the application changed
void reset_idle_count();

// --- deferred work (message_queue.cpp) ---
bool deferred_work_runnable();

// --- input scope (event_loops.cpp) ---
struct WindowRecord;
// While a modal input scope lives, input reaches only its window.
bool input_blocked_for(WindowRecord* record);

}  // namespace plat::detail
