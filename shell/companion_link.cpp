/*
 * Starts a companion program, remembers its window and trades step messages with it, while its
 * commands arrive as a small binary file. Acknowledging and quitting go through companion_window,
 * which drops the handle once the channel has no peer and records the departure. A code stored as
 * pending is posted back by a later acknowledgement, which then clears it.
 */
#include "shell/companion_link.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "plat/channel.h"
#include "plat/process.h"
#include "plat/window.h"
#include "plat/winmsg.h"

namespace {

plat::Hwnd g_window = 0;
// The companion last known left the channel without being forgotten first.
bool g_departed = false;
int16_t g_pending = 0;
std::string g_program = COMPANION_PROGRAM;

}  // namespace

plat::Hwnd start_companion(plat::Hwnd frame, const std::string& title, const std::string& script) {
    if (!plat::start_program(g_program.c_str(), script.empty() ? nullptr : script.c_str())) return 0;
    const plat::Hwnd window = plat::find_window(nullptr, COMPANION_WINDOW_TITLE);
    g_window = window;
    g_departed = false;
    if (!window) return 0;
    plat::set_window_text(window, title.c_str());
    // Only the low 16 bits of the frame handle are sent, zero-extended, so 0x12345 would travel as
    // 0x2345.
    const auto frame_token = static_cast<plat::LParam>(static_cast<uint16_t>(frame & 0xFFFF));
    plat::send_message(window, MSG_COMPANION_STEP, COMPANION_START, frame_token);
    return window;
}

plat::Hwnd companion_window() {
    if (g_window && !plat::peer_connected()) {
        g_window = 0;
        g_departed = true;
    }
    return g_window;
}

bool companion_departed() {
    // Called for its side effect: a lost peer is noticed only there, and the flag could be stale
    // without it.
    companion_window();
    return g_departed;
}

void set_companion_window(plat::Hwnd window) {
    g_window = window;
    g_departed = false;
}

void set_pending_command(int16_t code) { g_pending = code; }

void ack_companion_command() {
    const plat::Hwnd window = companion_window();
    // This return comes before the reset, so a code stays pending while no companion is known.
    if (!window) return;
    if (g_pending > 0) {
        plat::post_message(window, MSG_COMPANION_STEP, COMPANION_CONTINUE, static_cast<plat::LParam>(g_pending));
    }
    g_pending = 0;
}

void quit_companion() {
    const plat::Hwnd window = companion_window();
    // Cleared after the lookup, which may itself have just set it.
    g_departed = false;
    if (!window) return;
    plat::post_message(window, plat::WM_QUIT, 0, 0);
    g_window = 0;
}

bool read_companion_command(CommandBlock& block, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != HANDOVER_BLOCK_BYTES) return false;
    // Low byte first; the uint8_t casts stop a byte of 0x80 or more from sign-extending over the
    // other, and 0x0D 0x00 gives 13.
    block.code = static_cast<int16_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8));
    // The block's last byte ends the text whatever it holds.
    std::string text(bytes.begin() + 2, bytes.end() - 1);
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    block.text = std::move(text);
    return true;
}

namespace companion_testing {
void set_companion_program(const std::string& name) { g_program = name.empty() ? COMPANION_PROGRAM : name; }
}  // namespace companion_testing
