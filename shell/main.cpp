// Vosk32: the simulator. Brings the platform layer up, starts the application and runs its loop
// until the main frame is closed.
#include "plat/app.h"
#include "shell/vosk_app.h"

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "Vosk32");
    CVoskApp app;
    if (!app.init_instance()) return app.exit_instance();
    return app.run();
}
