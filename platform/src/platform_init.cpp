// Bringing the layer up: the Qt application, the C number locale, the program's name and its
// handle range, and the objects the loops need.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include "layer_check.h"
#include "message_pump.h"
#include "plat/profile.h"
#include "plat/app.h"
#include "timer_service.h"
#include "window_registry.h"

namespace plat::detail {
namespace {
std::thread::id g_layer_thread;
bool g_layer_up = false;
std::string g_program_name;
}  // namespace

void check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "platform check failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

void check_layer_thread() {
    if (g_layer_up) PLAT_CHECK(std::this_thread::get_id() == g_layer_thread && "one thread only");
}

}  // namespace plat::detail

namespace plat {

void init_platform(int& argc, char** argv, const char* program_name, HandleRange range) {
    using namespace detail;
    PLAT_CHECK(!g_layer_up && "init_platform called twice");
    g_layer_thread = std::this_thread::get_id();
    g_layer_up = true;
    g_program_name = program_name ? program_name : "";
    set_handle_range(range);
    // Lives until the process ends: windows and timers refer to it to the last moment.
    new QApplication(argc, argv);
    // Numbers are read and written in the C locale whatever the user's settings.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    init_message_pump();
    init_idle_pump();
    init_timer_service();
    set_profile_program(g_program_name.c_str());
}

const char* program_name() { return detail::g_program_name.c_str(); }

}  // namespace plat
