// Handing blocks and commands to the simulator.
#include "companion/hand_over.h"

#include "companion/tutix_ids.h"
#include "core/trace.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace tutix {

// Passes blocks to the simulator one at a time and queues what must wait. The file is written
// before its message is posted, and m_awaiting then stays set until on_answer clears it and works
// through the queue. The main window must be set first: without it hand_over fails and
// post_command does nothing.
bool HandOverLink::send_block(const CommandBlock& block) {
    if (!write_block_file(m_path, block)) {
        plat::message_box(0, "Unable to write command binary file", nullptr, plat::MB_OK);
        return false;
    }
    plat::set_active_window(m_main);
    plat::post_message(m_main, WM_TUTOR_COMMAND, TUTOR_EXECUTE, 0);
    m_awaiting = true;
    return true;
}

HandOverLink::Result HandOverLink::hand_over(const CommandBlock& block) {
    if (!m_main) return Result::failed;
    if (m_awaiting || !m_held.empty()) {
        m_held.push_back(Held{true, block, 0});
        return Result::held;
    }
    return send_block(block) ? Result::sent : Result::failed;
}

void HandOverLink::post_command(uint32_t id) {
    if (!m_main) return;
    // With nothing held, the command can go at once even if a block is unanswered, since that
    // block's message was posted earlier.
    if (!m_held.empty()) {
        m_held.push_back(Held{false, {}, id});
        return;
    }
    plat::post_message(m_main, plat::WM_COMMAND, id, 0);
}

void HandOverLink::on_answer() {
    m_awaiting = false;
    // With block A, command 7 and block B held, one answer sends A, posts 7 and stops at B.
    while (!m_held.empty()) {
        if (m_held.front().is_block) {
            // The file holds one block: the next waits for this one's answer.
            if (m_awaiting) return;
            const CommandBlock block = std::move(m_held.front().block);
            m_held.pop_front();
            if (!send_block(block)) {
                // The posts ordered after a block that could not go out belong to it.
                while (!m_held.empty() && !m_held.front().is_block) m_held.pop_front();
            }
            continue;
        }
        plat::post_message(m_main, plat::WM_COMMAND, m_held.front().id, 0);
        m_held.pop_front();
    }
}

bool HandOverLink::finish(const CommandBlock& exit_block) {
    // Held items are dropped, and the exit block replaces whatever the file holds.
    m_held.clear();
    const bool written = write_block_file(m_path, exit_block);
    if (!written) trace("Tutix32: unable to write the exit block to %s\n", m_path.c_str());
    plat::post_message(m_main, WM_TUTOR_COMMAND, TUTOR_FINISHED, 0);
    return written;
}

}  // namespace tutix
