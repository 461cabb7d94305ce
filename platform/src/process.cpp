// Process exit with the test hook, and the program's own folder.
#include "plat/process.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace plat {
namespace {

int g_exit_traps = 0;

// Under a test's trap a fatal path hands its code to the test instead of ending the process.
void run_exit_hook(int code, bool immediate) {
    if (g_exit_traps > 0) throw testing::ProcessExit{code, immediate};
}

}  // namespace

void exit_process(int code) {
    run_exit_hook(code, false);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(code);
}

void exit_now(int code) {
    run_exit_hook(code, true);
    _exit(code);
}

std::string program_folder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    std::string folder = exe.parent_path().string();
    if (folder.empty()) return "/";
    return folder;
}

namespace testing {

ExitTrap::ExitTrap() { ++g_exit_traps; }
ExitTrap::~ExitTrap() { --g_exit_traps; }

}  // namespace testing
}  // namespace plat
