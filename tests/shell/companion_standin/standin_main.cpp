// A stand-in for the guided-run companion: it joins the channel with a window titled
// "App Tutorial", logs what the simulator sends it, and hands blocks over as the test asks.
#include <string>

#include "companion/command_block.h"
#include "plat/app.h"
#include "plat/channel.h"
#include "plat/text.h"
#include "plat/window.h"
#include "standin_protocol.h"

namespace {

using namespace plat;
using namespace standin;

constexpr Uint kStep = 1566;
constexpr Uint kCommand = 1567;
constexpr const char* kHandOverFile = "WIZBIN.TMP";

// Keeps its log and the next block's text in the titles of two other windows, where the test's
// process can read and set them by window class.
class StandInFrame : public Wnd {
public:
    Hwnd log = 0;
    Hwnd block = 0;

    LResult window_proc(Uint message, WParam wparam, LParam lparam) override {
        switch (message) {
        case kStep: {
            // Step 1 carries the simulator's frame in its low 16 bits. The posts below go to this
            // handle, so step 1 has to arrive before a hand-over or finish.
            if (wparam == 1) m_simulator = static_cast<Hwnd>(lparam & 0xFFFF);
            // Step 3 with lParam 16 adds "1566/3/16 ". The closing space keeps a search for
            // "1566/3/1 " from matching it.
            const std::string line = std::to_string(message) + "/" + std::to_string(wparam) + "/" +
                                     std::to_string(lparam) + " ";
            set_window_text(log, (get_window_text(log) + line).c_str());
            return 0;
        }
        case WM_SHOWWINDOW:
            // Shown at the simulator's request once it knows the simulator.
            if (wparam && m_simulator) set_window_text(log, (get_window_text(log) + "shown ").c_str());
            return Wnd::window_proc(message, wparam, lparam);
        case kHandOver:
            // The block is written before the post, so the file is complete when the simulator
            // takes 1567 from its queue.
            tutix::write_block_file(kHandOverFile, {static_cast<int16_t>(wparam), get_window_text(block)});
            return post_message(m_simulator, kCommand, 1, 0);
        case kFinish:
            // As the companion does when its window closes: the exit block, the post, the end.
            tutix::write_block_file(kHandOverFile, {18, ""});
            post_message(m_simulator, kCommand, 2, 0);
            post_quit_message(0);
            return 0;
        // Leaves the file alone, so a test can prepare a missing, short or long block itself.
        case kPostRaw: return post_message(m_simulator, kCommand, wparam, 0);
        case WM_TIMER:
            // Lives as long as its starter.
            if (peer_connected()) m_joined = true;
            else if (m_joined || ++m_alone > 50) post_quit_message(0);
            return 0;
        default: return Wnd::window_proc(message, wparam, lparam);
        }
    }

private:
    Hwnd m_simulator = 0;
    bool m_joined = false;
    int m_alone = 0;
};

class StandInApp : public App {
public:
    explicit StandInApp(std::string argument) : m_argument(std::move(argument)) {}

    bool init_instance() override {
        for (const char* name : {kFrameClass, kLogClass, kBlockClass, kArgumentClass}) {
            WndClass wc;
            wc.class_name = name;
            register_class(wc);
        }
        // Only this window is tied to m_frame; the log, block and argument windows just hold text.
        const Hwnd frame = create_window(0, kFrameClass, "App Tutorial", WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, &m_frame);
        m_frame.log = create_window(0, kLogClass, "", WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, nullptr);
        m_frame.block = create_window(0, kBlockClass, "", WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, nullptr);
        set_window_text(m_frame.log, "");
        create_window(0, kArgumentClass, m_argument.c_str(), WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, nullptr);
        set_main_window(frame);
        set_timer(frame, 1, 100);
        return true;
    }

private:
    StandInFrame m_frame;
    std::string m_argument;
};

}  // namespace

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "StandIn", plat::HandleRange::companion);
    StandInApp app(argc > 1 ? argv[1] : "");
    if (!app.init_instance()) return 1;
    return app.run();
}
