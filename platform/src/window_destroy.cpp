// Destroying a window: owned windows first, then WM_DESTROY from the window down to its
// children, WM_NCDESTROY from the children up, and the after-destroy step of each object
// once none of its handlers is still running.
#include <QCoreApplication>
#include <vector>
#include "host_widget.h"
#include "layer_check.h"
#include "message_dispatch.h"
#include "paint_service.h"
#include "plat/app.h"
#include "plat/window.h"
#include "timer_service.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

std::vector<Hwnd> handles_of(const std::vector<WindowRecord*>& records) {
    std::vector<Hwnd> v;
    v.reserve(records.size());
    for (WindowRecord* r : records) v.push_back(r->hwnd);
    return v;
}

void send_destroy_down(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return;
    r->destroying = true;
    kill_window_timers(hwnd);
    send_message(hwnd, WM_DESTROY, 0, 0);
    r = find_record(hwnd);
    if (!r) return;
    for (Hwnd child : handles_of(r->children)) send_destroy_down(child);
}

void unlink(WindowRecord* r) {
    if (r->parent) std::erase(r->parent->children, r);
    if (r->owner) std::erase(r->owner->owned, r);
    if (!r->parent) remove_top_level(r);
    r->parent = nullptr;
    r->owner = nullptr;
}

// Bottom up: the children have gone when the window gets WM_NCDESTROY.
void finish_up(Hwnd hwnd, std::vector<WindowRecord*>& finished) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return;
    for (Hwnd child : handles_of(r->children)) finish_up(child, finished);
    r = find_record(hwnd);
    if (!r) return;
    kill_window_timers(hwnd);
    send_message(hwnd, WM_NCDESTROY, 0, 0);
    r = find_record(hwnd);
    if (!r) return;
    forget_paints(r);
    unlink(r);
    release_handle(r);
    r->dead = true;
    if (r->object) attach_object(*r->object, 0);
    finished.push_back(r);
}

}  // namespace

void finish_destroyed_record(WindowRecord* record) {
    Wnd* object = record->object;
    const bool layers = record->object_is_layers;
    record->object = nullptr;
    delete record;
    if (!object) return;
    object->post_nc_destroy();
    if (layers) delete object;
}

}  // namespace plat::detail

namespace plat {

bool destroy_window(Hwnd hwnd) {
    using namespace detail;
    check_layer_thread();
    WindowRecord* r = find_record(hwnd);
    if (!r || r->destroying) return false;
    hwnd = r->hwnd;
    for (Hwnd owned : handles_of(r->owned)) destroy_window(owned);
    r = find_record(hwnd);
    if (!r || r->destroying) return false;
    const bool was_main = app() && app()->main_window() == hwnd;

    QWidget* widget = r->widget;
    if (widget) widget->hide();
    forget_input_state(r);
    send_destroy_down(hwnd);

    std::vector<WindowRecord*> finished;
    finish_up(hwnd, finished);
    for (WindowRecord* done : finished) {
        if (done->dispatch_depth == 0) finish_destroyed_record(done);
    }
    // Qt deletes the children's widgets with it.
    if (widget) {
        if (widget_event_running()) {
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
    if (was_main) post_quit_message(0);
    return true;
}

}  // namespace plat
