// The channel tests' peer: a small program of the system, started by the tests through
// start_program, whose windows do what the tests ask of them across the channel.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include "chan_peer_protocol.h"
#include "plat/app.h"
#include "plat/channel.h"
#include "plat/control_styles.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/text.h"
#include "plat/window.h"

namespace {

using namespace plat;
using namespace chanpeer;

// Runs the second process: it creates a fixed set of windows and serves messages until its starter
// goes. The frame turns private messages into calls back to the starter and returns what they
// answered. The recorder keeps a log that is read as its window text, and the dialog copies its
// commands into it. The app owns all three, makes the windows and the dialog first and starts the
// logging after them; from then on the frame's timer watches the channel.
class PeerFrame : public Wnd {
public:
    LResult window_proc(Uint message, WParam wparam, LParam lparam) override {
        // Only the low 32 bits count, read as signed, so 0xFFFFFFFF becomes -1.
        const auto w32 = static_cast<int32_t>(static_cast<uint32_t>(wparam));
        switch (message) {
        case kAdd: return static_cast<LResult>(w32 + static_cast<int32_t>(lparam));
        // The added 1 shows that the answer came through this handler: 142 from the starter goes
        // back as 143.
        case kCallBack: return send_message(static_cast<Hwnd>(wparam), static_cast<Uint>(lparam), 0, 0) + 1;
        // Sleeps on the thread that serves the windows, so other messages wait until it is over.
        case kStall: std::this_thread::sleep_for(std::chrono::milliseconds(wparam)); return 1;
        // Cut down to the low 16 bits, so the window has to be found by its slot alone.
        case kPostBack: return post_message(static_cast<Hwnd>(wparam & 0xFFFF), static_cast<Uint>(lparam), 7, 0);
        case kOpenPopup:
            return static_cast<LResult>(open_menu_bar_popup(static_cast<Hwnd>(wparam), static_cast<int32_t>(lparam), 20, 30));
        case kFindTarget: return find_window(nullptr, kTestTargetTitle);
        case kSendPointer: {
            // An address on this process's stack, which means nothing in the starter.
            char buffer[16] = "not for export";
            return send_message(static_cast<Hwnd>(wparam), static_cast<Uint>(lparam), 0, reinterpret_cast<LParam>(buffer));
        }
        case kSetSendTimeout: plat::testing::set_peer_send_timeout(static_cast<uint32_t>(wparam)); return 1;
        case kSendThenPost:
            // The result is ignored: the post below follows whether the send was answered or ran
            // out of time.
            send_message(static_cast<Hwnd>(wparam), static_cast<Uint>(lparam), 0, 0);
            return post_message(static_cast<Hwnd>(wparam), static_cast<Uint>(lparam) + 1, 0, 0);
        case WM_TIMER: watch_channel(); return 0;
        default: return Wnd::window_proc(message, wparam, lparam);
        }
    }

private:
    // The peer lives as long as its starter: it ends when the channel goes, or when it
    // never came.
    void watch_channel() {
        // The timer ticks every 100 ms. Without ever joining, the 51st tick ends the program,
        // after about five seconds; once joined, the first tick that finds the channel gone does.
        if (peer_connected()) {
            m_joined = true;
        } else if (m_joined || ++m_ticks_alone > 50) {
            post_quit_message(0);
        }
    }
    bool m_joined = false;
    int m_ticks_alone = 0;
};

class Recorder : public Wnd {
public:
    LResult window_proc(Uint message, WParam wparam, LParam lparam) override {
        switch (message) {
        // Reading and clearing return before the logging below, so looking at the log does not
        // change it.
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<char*>(lparam);
            if (!out || wparam == 0) return 0;
            // The size includes the closing zero. Size 0 was turned away above, so the subtraction
            // cannot wrap round.
            const size_t n = std::min<size_t>(m_log.size(), wparam - 1);
            std::memcpy(out, m_log.data(), n);
            out[n] = '\0';
            return static_cast<LResult>(n);
        }
        case WM_GETTEXTLENGTH: return static_cast<LResult>(m_log.size());
        case kRecorderClear: m_log.clear(); return 1;
        default:
            if (m_logging) m_log += std::to_string(message) + "/" + std::to_string(wparam) + " ";
            return Wnd::window_proc(message, wparam, lparam);
        }
    }
    void start_logging() { m_logging = true; }

private:
    std::string m_log;
    // Off while the windows are made, or their creation messages would stand at the head of the
    // log.
    bool m_logging = false;
};

constexpr uint32_t kShown = WS_CHILD | WS_VISIBLE;
const DialogControl kDialogControls[] = {
    {"BUTTON", kCheckId, "&Check", 5, 5, 60, 12, kShown | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"BUTTON", kHiddenButtonId, "Hidden", 5, 20, 60, 14, WS_CHILD | BS_PUSHBUTTON},
    {"BUTTON", kDisabledButtonId, "Disabled", 70, 20, 60, 14, kShown | WS_DISABLED | BS_PUSHBUTTON},
    {"COMBOBOX", kComboId, "", 5, 40, 80, 60, kShown | WS_TABSTOP | CBS_DROPDOWNLIST},
    {"LISTBOX", kListId, "", 5, 60, 80, 40, kShown | WS_TABSTOP | WS_BORDER | LBS_NOTIFY},
    {"EDIT", kEditId, "", 90, 40, 60, 12, kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {"BUTTON", IDCANCEL, "&Continue", 90, 60, 50, 14, kShown | WS_TABSTOP | BS_PUSHBUTTON},
};
const DialogTemplate kDialogTemplate{900, 160, 110, kDialogTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     8, "MS Sans Serif", kDialogControls};

class PeerDialog : public Dialog {
public:
    explicit PeerDialog(const Wnd& log) : Dialog(kDialogTemplate), m_log(log) {}

    bool on_init_dialog() override {
        for (const char* item : kItems) {
            // The pointer is fine here because the dialog's controls live in this same process.
            send_message(get_dlg_item(hwnd(), kComboId), CB_ADDSTRING, 0, reinterpret_cast<LParam>(item));
            send_message(get_dlg_item(hwnd(), kListId), LB_ADDSTRING, 0, reinterpret_cast<LParam>(item));
        }
        return Dialog::on_init_dialog();
    }
    LResult window_proc(Uint message, WParam wparam, LParam lparam) override {
        // Copied before the dialog handles the command, so it is logged whatever that handling
        // does. The lParam goes as 0, since the log keeps only number and wParam.
        if (message == WM_COMMAND) send_message(m_log.hwnd(), WM_COMMAND, wparam, 0);
        return Dialog::window_proc(message, wparam, lparam);
    }

private:
    // Not owned; the recorder must outlive the dialog.
    const Wnd& m_log;
};

class PeerApp : public App {
public:
    explicit PeerApp(std::string tail) : m_tail(std::move(tail)) {}

    bool init_instance() override {
        for (const char* name : {kFrameClass, kTailTitleClass}) {
            WndClass wc;
            wc.class_name = name;
            register_class(wc);
        }
        // Made before the other windows of its class, as a search by class alone is expected to
        // find this one.
        const Hwnd frame = create_window(0, kFrameClass, kFrameTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                         0, 0, &m_frame);
        create_window(0, "ChanPeerFrame", kChildTitle, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frame, kChildId, nullptr);
        // The argument becomes a window title, where the starter can read what arrived.
        create_window(0, kTailTitleClass, m_tail.c_str(), WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, nullptr);
        create_window(0, kFrameClass, kHiddenTitle, WS_OVERLAPPED | WS_DISABLED, 0, 0, 100, 50, 0, 0, nullptr);
        create_window(0, kFrameClass, kClosableTitle, WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, nullptr);
        create_window(0, kFrameClass, kSharedTitle, WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, nullptr);
        create_window(0, kFrameClass, kRecorderTitle, WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, &m_recorder);
        m_dialog.create();
        m_recorder.start_logging();
        set_main_window(frame);
        // Drives the frame's watch on the channel; without it the peer would outlive its starter.
        set_timer(frame, 1, 100);
        return true;
    }

private:
    std::string m_tail;
    PeerFrame m_frame;
    Recorder m_recorder;
    // Declared after the recorder, so it is built later and destroyed earlier than the window it
    // refers to.
    PeerDialog m_dialog{m_recorder};
};

// A token the starter never handed out: same length, one digit changed.
void spoil_token() {
    const char* token = std::getenv("PLAT_CHANNEL_TOKEN");
    if (!token || !*token) return;
    std::string spoiled = token;
    // A leading 0 becomes 1 and anything else becomes 0, so the token differs whatever it began
    // with.
    spoiled[0] = spoiled[0] == '0' ? '1' : '0';
    ::setenv("PLAT_CHANNEL_TOKEN", spoiled.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "ChanPeer", plat::HandleRange::companion);
    // Arguments arrive in the system's encoding; the programs work in Windows-1252.
    const std::string tail = argc > 1 ? plat::utf8_to_cp1252(argv[1]) : std::string(kNoArgument);
    // Leaves before any window exists.
    if (tail == kNeverJoin) return 0;
    if (tail == kWrongToken) spoil_token();
    PeerApp app(tail);
    if (!app.init_instance()) return 1;
    return app.run();
}
