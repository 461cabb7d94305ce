// Window timers. Each keeps its next due time on the layer's tick count (so a test that fixes
// the tick count drives them); one Qt timer wakes the pump when the earliest one comes due.
// A timer that comes due while its tick is still pending adds nothing: no backlog.
#include <QTimer>
#include <algorithm>
#include <vector>
#include "layer_check.h"
#include "message_dispatch.h"
#include "message_pump.h"
#include "plat/clock.h"
#include "plat/window.h"
#include "timer_service.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

struct WindowTimer {
    Hwnd hwnd;
    uint32_t id;
    uint32_t interval;
    uint32_t due;
    bool pending;
};

std::vector<WindowTimer> g_timers;
QTimer* g_alarm = nullptr;

uint32_t now_ms() { return plat::tick_count(); }

bool is_due(const WindowTimer& t, uint32_t now) { return static_cast<int32_t>(now - t.due) >= 0; }

// Answers whether any timer became pending.
bool collect_due() {
    const uint32_t now = now_ms();
    bool any = false;
    for (WindowTimer& t : g_timers) {
        if (!t.pending && is_due(t, now)) {
            t.pending = true;
            t.due = now + t.interval;
            any = true;
        }
    }
    return any;
}

// Wakes the pump when the earliest timer not yet pending comes due.
void arm_alarm() {
    if (!g_alarm) return;
    const uint32_t now = now_ms();
    bool any = false;
    int32_t wait = 0;
    for (const WindowTimer& t : g_timers) {
        if (t.pending) continue;
        const int32_t left = static_cast<int32_t>(t.due - now);
        if (!any || left < wait) wait = left;
        any = true;
    }
    if (!any) {
        g_alarm->stop();
        return;
    }
    g_alarm->start(wait < 0 ? 0 : wait);
}

}  // namespace

void init_timer_service() {
    if (g_alarm) return;
    g_alarm = new QTimer;
    g_alarm->setSingleShot(true);
    g_alarm->setTimerType(Qt::PreciseTimer);
    QObject::connect(g_alarm, &QTimer::timeout, [] {
        collect_due();
        arm_alarm();
        wake_pump();
    });
}

bool timer_waits() {
    if (g_timers.empty()) return false;
    const uint32_t now = now_ms();
    for (const WindowTimer& t : g_timers) {
        if (t.pending || is_due(t, now)) return true;
    }
    return false;
}

bool serve_timers() {
    const bool collected = collect_due();
    if (!collected && std::none_of(g_timers.begin(), g_timers.end(), [](const WindowTimer& t) { return t.pending; }))
        return false;  // nothing changed since the alarm was last set: it stays as it is
    bool served = false;
    // One pass over the timers pending now, in the order they were set.
    std::vector<std::pair<Hwnd, uint32_t>> ready;
    for (const WindowTimer& t : g_timers) {
        if (t.pending) ready.emplace_back(t.hwnd, t.id);
    }
    for (const auto& [hwnd, id] : ready) {
        if (innermost_loop_exiting()) break;
        auto it = std::find_if(g_timers.begin(), g_timers.end(),
                               [hwnd = hwnd, id = id](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
        if (it == g_timers.end() || !it->pending) continue;
        it->pending = false;
        WindowRecord* record = find_record(hwnd);
        if (!record) continue;
        dispatch_message(record, WM_TIMER, id, 0);
        note_message_served();
        served = true;
    }
    arm_alarm();
    return served;
}

void kill_window_timers(Hwnd hwnd) {
    std::erase_if(g_timers, [&](const WindowTimer& t) { return t.hwnd == hwnd; });
    arm_alarm();
}

}  // namespace plat::detail

namespace plat {

uint32_t set_timer(Hwnd hwnd, uint32_t id, uint32_t milliseconds) {
    detail::check_layer_thread();
    detail::WindowRecord* record = detail::find_record(hwnd);
    if (!record || record->destroying) return 0;
    hwnd = record->hwnd;  // the full handle, whatever form was given
    const uint32_t interval = milliseconds < 10 ? 10 : milliseconds;
    const uint32_t due = detail::now_ms() + interval;
    auto it = std::find_if(detail::g_timers.begin(), detail::g_timers.end(),
                           [&](const detail::WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it != detail::g_timers.end()) {
        it->interval = interval;
        it->due = due;
        it->pending = false;
    } else {
        detail::g_timers.push_back({hwnd, id, interval, due, false});
    }
    detail::arm_alarm();
    return id;
}

bool kill_timer(Hwnd hwnd, uint32_t id) {
    detail::WindowRecord* record = detail::find_record(hwnd);
    if (!record) return false;
    const auto before = detail::g_timers.size();
    std::erase_if(detail::g_timers,
                  [&](const detail::WindowTimer& t) { return t.hwnd == record->hwnd && t.id == id; });
    detail::arm_alarm();
    return detail::g_timers.size() != before;
}

}  // namespace plat
