#pragma once
// Ending the process, and where the program lives.
#include <string>

namespace plat {

// Ends the process normally (output flushed). Runs the exit hook first.
[[noreturn]] void exit_process(int code);
// Ends the process at once, without any clean-up. Runs the exit hook first.
[[noreturn]] void exit_now(int code);

// The folder holding the running executable, '/'-separated, without a trailing '/'.
std::string program_folder();

namespace testing {

// Thrown by exit_process / exit_now while an ExitTrap lives, so a test can see a fatal path's
// code without the process ending. Nothing in the system catches it.
struct ProcessExit {
    int code;
    bool immediate;  // true for exit_now
};

// While alive, exit_process and exit_now throw ProcessExit instead of ending the process.
// Traps nest.
class ExitTrap {
public:
    ExitTrap();
    ~ExitTrap();
    ExitTrap(const ExitTrap&) = delete;
    ExitTrap& operator=(const ExitTrap&) = delete;
};

}  // namespace testing
}  // namespace plat
