// Idle processing: a zero-interval timer that hands the application one idle pass whenever
// a loop at modal depth 0 finds nothing waiting. It stops when the application asks for no
// more and starts again on the next post or input, or when the wake the application asked
// for comes due; in between the loop sleeps.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include "layer_check.h"
#include "message_dispatch.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "paint_service.h"
#include "plat/app.h"

namespace plat::detail {
namespace {

// How long one tick of the timer may go on running passes: well under a frame, so input and
// Qt's own events wait no longer than that.
constexpr std::chrono::milliseconds kPassesPerTickFor{8};

QTimer* g_idle_timer = nullptr;
// One shot: idle passes resume without a message.
QTimer* g_idle_wake = nullptr;
bool g_idle_wanted = true;
// Counts the asks for passes, so that a tick can tell one made inside its last pass.
uint32_t g_idle_asks = 0;
bool g_in_on_idle = false;
int32_t g_idle_count = 0;

void stop_idle_timer() {
    if (g_idle_timer && g_idle_timer->isActive()) g_idle_timer->stop();
}

void idle_tick() {
    App* a = app();
    if (!a || modal_depth() > 0 || loop_count() == 0) {
        stop_idle_timer();
        return;
    }
    if (QApplication::activePopupWidget()) {
        // Input restarts it once the popup has gone.
        stop_idle_timer();
        return;
    }
    PLAT_CHECK(!g_in_on_idle && "on_idle re-entered");
    if (innermost_loop_exiting()) return;
    if (something_waits()) {
        // The pump serves it from its own event, so that a nested loop opened by a handler
        // is not nested inside this timer's call.
        wake_pump();
        return;
    }
    // This pass stands for any wake still pending; the answer below arms the next one.
    g_idle_wake->stop();
    bool more = false;
    bool asked_in_last_pass = false;
    {
        // Passes follow one another here while nothing waits, up to a frame's time: each
        // trip through Qt's loop costs a poll of the system, and the windows are handed to Qt
        // once, with what all the passes drew.
        ShownPixelsBatch shown;
        const auto until = std::chrono::steady_clock::now() + kPassesPerTickFor;
        do {
            const uint32_t asks_before = g_idle_asks;
            {
                BusyScope busy;
                g_in_on_idle = true;
                more = a->on_idle(g_idle_count++);
                g_in_on_idle = false;
            }
            asked_in_last_pass = g_idle_asks != asks_before;
            check_innermost_loop();
            a = app();
        } while (more && a && !innermost_loop_exiting() && modal_depth() == 0 && !something_waits() &&
                 !QApplication::activePopupWidget() && std::chrono::steady_clock::now() < until);
    }
    // A message posted by the pass that wants no more still asks for the pass after it.
    if (!more && !asked_in_last_pass) {
        g_idle_wanted = false;
        stop_idle_timer();
        // The application may have gone inside its own pass.
        if (App* after = app()) {
            const uint32_t wake = after->idle_wake_after_ms();
            if (wake > 0) g_idle_wake->start(static_cast<int>(std::min<uint32_t>(wake, INT32_MAX)));
        }
    }
}

}  // namespace

void init_idle_pump() {
    if (g_idle_timer) return;
    g_idle_timer = new QTimer;
    g_idle_timer->setInterval(0);
    QObject::connect(g_idle_timer, &QTimer::timeout, &idle_tick);
    g_idle_wake = new QTimer;
    g_idle_wake->setSingleShot(true);
    // The wake bounds how late a pass comes: Qt's coarse timers may fire 5% late.
    g_idle_wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(g_idle_wake, &QTimer::timeout, &want_idle);
}

void check_not_in_idle_pass() {
    // An idle pass asked for from inside one (a loop that runs idle passes, opened by
    // on_idle) would run it again on the same stack.
    if (modal_depth() == 0) PLAT_CHECK(!g_in_on_idle && "on_idle re-entered");
}

void want_idle() {
    ++g_idle_asks;
    g_idle_wanted = true;
    update_idle_timer();
}

void update_idle_timer() {
    if (!g_idle_timer) return;
    // A wake belongs to the application that asked for it.
    if (!app()) g_idle_wake->stop();
    const bool run = app() && g_idle_wanted && modal_depth() == 0 && loop_count() > 0;
    if (run && !g_idle_timer->isActive()) g_idle_timer->start();
    if (!run) stop_idle_timer();
}

void reset_idle_count() { g_idle_count = 0; }

}  // namespace plat::detail
