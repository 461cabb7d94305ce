#include "window_owner.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>

#include "modal_loop.h"
#include "plat/app.h"
#include "plat/other_program.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

QWidget* owner_top_level(Hwnd owner) {
    if (WindowRecord* top = top_level_of(find_record(owner)); top && top->widget) return top->widget->window();
    if (QWidget* holding = modal_window()) return holding->window();
    if (App* a = app()) {
        if (WindowRecord* main = find_record(a->main_window()); main && main->widget) return main->widget->window();
    }
    return nullptr;
}

}  // namespace

void set_owner_hint(QWidget* window, Hwnd owner) {
    QWidget* top = owner_top_level(owner);
    if (!window || !top || top == window->window()) return;
    // Both need their native windows for the hint to reach the window manager.
    window->winId();
    top->winId();
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(top->windowHandle());
}

}  // namespace plat::detail

namespace plat::testing {
namespace {

// The kinds of window whose owner X11 window managers are told (WM_TRANSIENT_FOR): on any
// other kind the owner stays inside the program and the window can slide under it.
bool owner_reaches_window_manager(const QWindow& handle) {
    switch (handle.type()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
    case Qt::ToolTip:
    case Qt::Drawer:
    case Qt::Popup: return true;
    default: return false;
    }
}

Hwnd owner_named_by(QWidget* window) {
    const QWindow* handle = window ? window->window()->windowHandle() : nullptr;
    const QWindow* owner = handle && owner_reaches_window_manager(*handle) ? handle->transientParent() : nullptr;
    if (!owner) return 0;
    for (detail::WindowRecord* r : detail::top_level_records()) {
        if (r->widget && r->widget->windowHandle() == owner) return r->hwnd;
    }
    return 0;
}

}  // namespace

Hwnd owner_hint_of(Hwnd window) {
    const detail::WindowRecord* r = detail::find_record(window);
    return r && r->widget ? owner_named_by(r->widget) : 0;
}

Hwnd owner_hint_of_modal_window() { return owner_named_by(detail::modal_window()); }

bool kept_on_top(Hwnd window) {
    const detail::WindowRecord* r = detail::find_record(window);
    return r && r->widget && r->widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool modal_window_active() {
    QWidget* holding = detail::modal_window();
    return holding && QApplication::activeWindow() == holding->window();
}

ModalActivation act_from_another_program(const std::function<void()>& action) {
    // The window system answers an activation when it gets to it, after one pass of Qt's queue
    // or after several: each step waits for its answer, bounded so that a fault fails rather
    // than hangs. Only Qt's queue is served: the layer's timers would run the caller's own
    // handler again from inside itself.
    const auto settle = [](const std::function<bool()>& done) {
        const QDeadlineTimer limit(10000);
        while (!done() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // A window of no program of ours: its activation is none of the layer's business.
    QWidget elsewhere(nullptr, Qt::Window);
    elsewhere.setGeometry(0, 0, 40, 40);
    elsewhere.show();
    elsewhere.activateWindow();
    settle([&elsewhere] { return QApplication::activeWindow() == &elsewhere; });
    ModalActivation seen;
    seen.before = modal_window_active();
    action();
    process_pending();
    settle([] { return modal_window_active(); });
    seen.after = modal_window_active();
    return seen;
}

}  // namespace plat::testing
