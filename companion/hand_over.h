#pragma once
// What the companion hands the simulator: blocks through the hand-over file, each announced by
// WM_TUTOR_COMMAND, and commands posted to its frame. The file holds one block at a time, so a
// block reached while an earlier one is unanswered waits, with the posts ordered after it,
// until the answer comes.
#include <deque>
#include <string>
#include "companion/command_block.h"
#include "companion/tutix_ids.h"
#include "plat/types.h"

namespace tutix {

class HandOverLink {
public:
    explicit HandOverLink(std::string path = HAND_OVER_FILE) : m_path(std::move(path)) {}

    void set_main_window(plat::Hwnd main) { m_main = main; }
    plat::Hwnd main_window() const { return m_main; }

    enum class Result { sent, held, failed };
    // Writes the block and asks the simulator to carry it out, or holds it behind an unanswered
    // one. A failed write shows "Unable to write command binary file" and sends nothing.
    Result hand_over(const CommandBlock& block);
    // WM_COMMAND with the id to the simulator's frame, behind whatever is held.
    void post_command(uint32_t id);
    // The simulator's answer: what was held goes out, up to the block after the next one.
    void on_answer();

    // The exit block and TUTOR_FINISHED, whatever is held; a failed write is reported on
    // standard error and the message goes all the same. False when the write failed.
    bool finish(const CommandBlock& exit_block);

    bool awaiting_answer() const { return m_awaiting; }
    size_t held_count() const { return m_held.size(); }

private:
    struct Held {
        bool is_block;
        CommandBlock block;
        uint32_t id;
    };
    bool send_block(const CommandBlock& block);

    std::string m_path;
    plat::Hwnd m_main = 0;
    bool m_awaiting = false;
    std::deque<Held> m_held;
};

}  // namespace tutix
