#pragma once
// The script player: plays a script's blocks one after the other beside the simulator. It
// reacts only to the simulator's messages, its step timer and Continue; what it does to the
// companion's own window goes through its host.
#include <cstdint>
#include <string>
#include <vector>
#include "companion/command_block.h"
#include "companion/hand_over.h"
#include "plat/types.h"

namespace tutix {

class PlayerHost {
public:
    virtual ~PlayerHost() = default;
    virtual void set_display_text(const std::string& text) = 0;
    virtual void enable_continue() = 0;
    // Timer 1 restarted with the milliseconds; 0 leaves it stopped.
    virtual void set_step_timer(uint32_t milliseconds) = 0;
    // The small Continue box at the desktop's bottom right corner.
    virtual void place_for_confirm_continue() = 0;
    // x and y in thousandths of the desktop's right and bottom edges; x = -1: the default place.
    virtual void position_wizard(int32_t x_thousandths, int32_t y_thousandths) = 0;
};

class ScriptPlayer {
public:
    enum class State { idle, trainee, time, simulator, stopped };

    ScriptPlayer(PlayerHost& host, HandOverLink& link) : m_host(host), m_link(link) {}

    void set_blocks(std::vector<CommandBlock> blocks) { m_blocks = std::move(blocks); }
    const std::vector<CommandBlock>& blocks() const { return m_blocks; }

    // TUTOR_START: the simulator's frame from then on; the script plays from its start.
    void start(plat::Hwnd main_window);
    // TUTOR_CONTINUE: plays on after 250 ms whatever code came.
    void continue_after_delay();
    // Continue, Alt+C and the step timer: the next command.
    void play_next();

    State state() const { return m_state; }
    int32_t current_index() const { return m_index; }

private:
    // Carries out the current block; answers whether the next one plays at once.
    bool carry_out(const CommandBlock& block);
    plat::Hwnd find_target(const std::string& title);
    bool hand_over(const CommandBlock& block);
    void show_menu(const CommandBlock& block);

    PlayerHost& m_host;
    HandOverLink& m_link;
    std::vector<CommandBlock> m_blocks;
    int32_t m_index = -1;
    State m_state = State::idle;
};

}  // namespace tutix
