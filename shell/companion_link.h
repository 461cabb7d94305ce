#pragma once
// The link to the guided-run companion: starting it, the window it is known by, its answers,
// its quit, and the command block it hands over through "WIZBIN.TMP". One companion at a time;
// it is forgotten once it has left the channel, since a restarted one reuses the old slots.
#include <cstdint>
#include <string>

#include "core/companion_protocol.h"
#include "plat/types.h"

inline constexpr const char* COMPANION_PROGRAM = "TUTIX32.EXE";

enum HandedCode : int16_t {
    HANDED_OPEN_SCENARIO = 1,
    HANDED_WALK_MENU = 13,
    HANDED_CLOSE_WINDOW = 16,
    HANDED_WALK_COMBO = 17,
};

struct CommandBlock {
    int16_t code = 0;
    std::string text;
};

// Starts the companion with `script` (empty: none) as its one argument, finds its window,
// gives it `title` and tells it the frame. 0 when it could not be started or found.
plat::Hwnd start_companion(plat::Hwnd frame, const std::string& title, const std::string& script);
// The companion's window while it is still joined; 0 otherwise.
plat::Hwnd companion_window();
// Whether the companion last known has left the channel since, without a finish or a quit
// having forgotten it: what it posted before leaving may still wait in the queue.
bool companion_departed();
// Remembers `window` as the companion (0: forgets it).
void set_companion_window(plat::Hwnd window);
void set_pending_command(int16_t code);
// Tells the companion the pending command is carried out, when one is pending.
void ack_companion_command();
// Ends the companion when one is known, and forgets it.
void quit_companion();
// The block of the hand-over file: false unless the file holds exactly one block. The text ends
// at its first NUL, or at the block's last byte.
bool read_companion_command(CommandBlock& block, const std::string& path = HANDOVER_FILE);

namespace companion_testing {
// The program start_companion runs; COMPANION_PROGRAM unless set (empty restores it).
void set_companion_program(const std::string& name);
}  // namespace companion_testing
