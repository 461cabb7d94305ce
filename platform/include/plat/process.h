#pragma once
// Ending the process, where the program lives, and starting other programs.
#include <cstdint>
#include <string>

namespace plat {

// Ends the process normally (output flushed). Runs the exit hook first.
[[noreturn]] void exit_process(int code);
// Ends the process at once, without any clean-up. Runs the exit hook first.
[[noreturn]] void exit_now(int code);

// The folder holding the running executable, '/'-separated, without a trailing '/'.
std::string program_folder();

// Starts a program with `tail` (null or empty: nothing) as its one argument, never through a
// shell, in the current folder. A program of this system ("TUTIX32.EXE"; case and ".EXE"
// do not matter) runs from the executable beside this one, and the call returns once it has
// joined this program's channel (false when it has not within 10 seconds, or while another
// one is joined). Any other program runs from the program's folder when it is there,
// and the call does not wait for it.
bool start_program(const char* name, const char* tail);

namespace testing {

// How long start_program waits for a program of the system to join (10000 ms unless set).
void set_program_start_timeout(uint32_t milliseconds);

// While alive, the executable `name` beside this one counts as a program of the system.
class SystemProgram {
public:
    explicit SystemProgram(const char* name);
    ~SystemProgram();
    SystemProgram(const SystemProgram&) = delete;
    SystemProgram& operator=(const SystemProgram&) = delete;

private:
    std::string m_name;
};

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
