// The program's one FIFO of posted messages, the quit, work deferred to the outermost loop,
// and the pump that serves them in the layer's order.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <deque>
#include "chan_remote.h"
#include "layer_check.h"
#include "message_dispatch.h"
#include "message_pump.h"
#include "app_access.h"
#include "menu_popup.h"
#include "modal_loop.h"
#include "paint_service.h"
#include "plat/app.h"
#include "timer_service.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

struct PostedMessage {
    Hwnd hwnd;
    Uint message;
    WParam wparam;
    LParam lparam;
};

std::deque<PostedMessage> g_posted;
std::deque<std::function<void()>> g_deferred;
bool g_quit_pending = false;
int g_quit_code = 0;
bool g_wake_posted = false;

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class Pump : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != kWakeEvent) return QObject::event(e);
        g_wake_posted = false;
        ShownPixelsBatch shown;
        serve_one_step();
        check_innermost_loop();
        if (!innermost_loop_exiting() && something_waits()) wake_pump();
        return true;
    }
};

Pump* g_pump = nullptr;

void deliver(const PostedMessage& m) {
    if (m.hwnd == 0) {
        if (App* a = app()) {
            BusyScope busy;
            a->on_thread_message(m.message, m.wparam, m.lparam);
        }
        return;
    }
    WindowRecord* record = find_record(m.hwnd);
    if (!record) return;  // the window died after the post
    // An open popup menu takes the keyboard, posted keys included.
    if (popup_takes_posted_key(m.message, m.wparam)) return;
    dispatch_message(record, m.message, m.wparam, m.lparam);
}

// Serves the messages queued when it started; later posts wait for the next step so that
// input and Qt's own events get their turn.
bool serve_posted_batch() {
    size_t n = g_posted.size();
    if (n == 0) return false;
    while (n-- > 0 && !g_posted.empty()) {
        if (innermost_loop_exiting()) break;
        const PostedMessage m = g_posted.front();
        g_posted.pop_front();
        deliver(m);
        note_message_served();
    }
    return true;
}

bool serve_deferred() {
    if (!deferred_work_runnable()) return false;
    std::function<void()> work = std::move(g_deferred.front());
    g_deferred.pop_front();
    BusyScope busy;
    work();
    return true;
}

}  // namespace

void init_message_pump() {
    if (g_pump) return;
    g_pump = new Pump;
    // A loop's condition may also turn true through Qt's own events (a button of one of the
    // layer's boxes): it is looked at whenever the loop has run out of work.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [] { check_innermost_loop(); });
    }
}

void wake_pump() {
    if (g_wake_posted || !g_pump) return;
    g_wake_posted = true;
    QCoreApplication::postEvent(g_pump, new QEvent(kWakeEvent));
}

bool deferred_work_runnable() { return !g_deferred.empty() && modal_depth() == 0 && busy_depth() == 0; }

bool something_waits() {
    return !g_posted.empty() || (g_quit_pending && loop_count() > 0) || deferred_work_runnable() ||
           paint_waits() || timer_waits();
}

bool serve_one_step() {
    if (innermost_loop_exiting()) return false;
    if (serve_posted_batch()) return true;
    if (g_quit_pending && loop_count() > 0) {
        end_innermost_loop_for_quit();
        return true;
    }
    if (serve_deferred()) return true;
    if (serve_paints()) return true;
    return serve_timers();
}

void serve_posted_before_input() { serve_posted_batch(); }

void note_message_served() {
    reset_idle_count();
    check_innermost_loop();
}

bool quit_pending() { return g_quit_pending; }

void take_quit() {
    g_quit_pending = false;
    if (App* a = app()) AppAccess::set_quit_code(*a, g_quit_code);
}

}  // namespace plat::detail

namespace plat {

bool post_message(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    detail::check_layer_thread();
    if (detail::is_peer_handle(hwnd)) return detail::remote_post(hwnd, message, wparam, lparam);
    if (hwnd != 0 && !detail::find_record(hwnd)) return false;
    if (hwnd == 0 && message == WM_QUIT) {
        post_quit_message(static_cast<int>(wparam));
        return true;
    }
    detail::g_posted.push_back({hwnd, message, wparam, lparam});
    detail::want_idle();
    detail::wake_pump();
    return true;
}

void post_quit_message(int code) {
    detail::check_layer_thread();
    detail::g_quit_pending = true;
    detail::g_quit_code = code;
    detail::wake_pump();
}

void defer_to_outer_loop(std::function<void()> work) {
    detail::check_layer_thread();
    if (!work) return;
    detail::g_deferred.push_back(std::move(work));
    detail::wake_pump();
}

namespace testing {

void process_pending() {
    detail::check_layer_thread();
    // Bounded: a handler that posts to itself forever must not hang a test.
    for (int i = 0; i < 100000 && detail::serve_one_step(); ++i) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clear_pending_quit() { detail::g_quit_pending = false; }

}  // namespace testing
}  // namespace plat
