// The application object.
#include "plat/app.h"
#include "layer_check.h"
#include "message_pump.h"

namespace plat {
namespace {
App* g_app = nullptr;
}

MSGMAP_BEGIN(App, CmdTarget)
MSGMAP_END()

App::App() {
    PLAT_CHECK(g_app == nullptr && "one application object at a time");
    g_app = this;
    // Its first pass counts from 0, whatever an earlier application left.
    detail::reset_idle_count();
    detail::update_idle_timer();
}

App::~App() {
    if (g_app == this) g_app = nullptr;
    detail::update_idle_timer();
}

App* app() { return g_app; }

int App::exit_instance() { return m_quit_code; }

int App::run() {
    detail::want_idle();
    detail::run_loop(false, nullptr);
    return exit_instance();
}

bool App::on_idle(int32_t) { return false; }

void App::on_thread_message(Uint, WParam, LParam) {}

}  // namespace plat
