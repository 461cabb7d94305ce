// Tutix32: the guided-run companion. Started by the simulator with a script's name it plays
// the script beside it; started without one it is the Decisions browser.
#include "companion/tutix_app.h"
#include "plat/app.h"

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "Tutix32", plat::HandleRange::companion);
    tutix::CTutixApp app(tutix::command_tail(argc, argv));
    if (!app.init_instance()) return app.exit_instance();
    return app.run();
}
