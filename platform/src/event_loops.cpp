// Nested loops: each is a QEventLoop; modal ones raise the modal depth, which stops idle
// processing while everything else flows. A quit ends the innermost loop and is left for
// the ones outside it.
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <vector>
#include "chan_peer.h"
#include "layer_check.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "paint_service.h"
#include "plat/app.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

struct LoopFrame {
    QEventLoop loop;
    std::function<bool()> done;
    bool modal = false;
    bool exiting = false;
    bool quit = false;
};

std::vector<LoopFrame*> g_frames;
int g_modal_depth = 0;

// No scope: every window takes input.
constexpr Hwnd kNoInputScope = 0xFFFFFFFF;
Hwnd g_input_allowed = kNoInputScope;
QPointer<QWidget> g_input_window;

void end_innermost(bool quit) {
    if (g_frames.empty()) return;
    LoopFrame* f = g_frames.back();
    if (f->exiting) return;
    f->exiting = true;
    f->quit = quit;
    f->loop.exit();
}

}  // namespace

bool run_loop(bool modal, const std::function<bool()>& done) {
    check_layer_thread();
    join_starter_program();
    if (done && done()) return true;
    LoopFrame frame;
    frame.done = done;
    frame.modal = modal;
    g_frames.push_back(&frame);
    if (modal) ++g_modal_depth;
    update_idle_timer();
    wake_pump();
    {
        const ShownPixelsBatchesSuspended outside;
        frame.loop.exec();
    }
    g_frames.pop_back();
    if (modal) --g_modal_depth;
    if (frame.quit && g_frames.empty()) take_quit();
    update_idle_timer();
    // The loop outside may be waiting on a condition that became true meanwhile, or on the
    // quit that ended this one.
    wake_pump();
    return !frame.quit;
}

int loop_count() { return static_cast<int>(g_frames.size()); }

bool innermost_loop_exiting() { return !g_frames.empty() && g_frames.back()->exiting; }

void check_innermost_loop() {
    if (g_frames.empty()) return;
    LoopFrame* f = g_frames.back();
    if (!f->exiting && f->done && f->done()) end_innermost(false);
}

void end_innermost_loop_for_quit() { end_innermost(true); }

bool run_modal_loop(const std::function<bool()>& done) { return run_loop(true, done); }

int modal_depth() { return g_modal_depth; }

ModalInputScope::ModalInputScope(Hwnd allowed, QWidget* window)
    : m_previous(g_input_allowed), m_previous_window(g_input_window) {
    g_input_allowed = allowed;
    g_input_window = window;
}

ModalInputScope::~ModalInputScope() {
    g_input_allowed = m_previous;
    g_input_window = m_previous_window;
}

bool layer_box_holds_input() { return g_input_allowed == 0; }

QWidget* modal_window() { return g_input_allowed == kNoInputScope ? nullptr : g_input_window.data(); }

void bring_modal_window_forward() {
    QWidget* window = modal_window();
    if (!window || !window->isVisible()) return;
    window->raise();
    if (QApplication::activeWindow() != window) window->activateWindow();
}

bool input_blocked_for(WindowRecord* record) {
    if (g_input_allowed == kNoInputScope) return false;
    WindowRecord* top = top_level_of(record);
    return !top || g_input_allowed == 0 || find_record(g_input_allowed) != top;
}

}  // namespace plat::detail

namespace plat {

bool run_until(const std::function<bool()>& condition) {
    detail::check_not_in_idle_pass();
    detail::want_idle();
    return detail::run_loop(false, condition);
}

}  // namespace plat
