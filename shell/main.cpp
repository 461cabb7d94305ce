// The simulator's entry: brings the platform layer up, opens the main window and runs the
// loop until the window is closed.
#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/window.h"

namespace {

class MainFrame : public plat::FrameWnd {};

class VoskApp : public plat::App {
public:
    bool init_instance() override {
        plat::WndClass wc;
        wc.class_name = "VoskMainFrame";
        wc.background = plat::get_sys_color_brush(plat::COLOR_WINDOW);
        wc.cursor = plat::load_cursor(plat::IDC_ARROW);
        if (!plat::register_class(wc)) return false;
        const plat::Size desk = plat::desktop_size();
        const int32_t width = desk.cx * 3 / 4;
        const int32_t height = desk.cy * 3 / 4;
        const plat::Hwnd frame =
            plat::create_window(0, "VoskMainFrame", "Vosk", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                                (desk.cx - width) / 2, (desk.cy - height) / 2, width, height, 0, 0, &m_frame);
        set_main_window(frame);
        return frame != 0;
    }

private:
    MainFrame m_frame;
};

}  // namespace

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "Vosk32");
    VoskApp app;
    if (!app.init_instance()) return app.exit_instance();
    return app.run();
}
