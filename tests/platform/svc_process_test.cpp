/*
 * Checks how the program ends: while a trap is alive an exit call throws an exception the test can
 * catch, and without one the process really ends. Real exits run in a death test's child process,
 * where the exit code and stderr can be checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "plat/process.h"

namespace {

// A fatal path in the code under test: it ends the process and never returns.
[[noreturn]] void fail_fatally(bool immediate, int code) {
    // Does not return even when trapped, as it then throws, so the second call runs only for a
    // non-immediate exit.
    if (immediate) plat::exit_now(code);
    plat::exit_process(code);
}

}  // namespace

TEST(SvcProcess, TrappedExitHandsItsCodeToTheTest) {
    struct Case {
        bool immediate;
        int code;
    };
    for (const Case c : {Case{false, 0}, Case{false, 3}, Case{true, 1}, Case{true, -1}}) {
        SCOPED_TRACE(c.code);
        plat::testing::ExitTrap trap;
        try {
            fail_fatally(c.immediate, c.code);
        } catch (const plat::testing::ProcessExit& e) {
            EXPECT_EQ(e.code, c.code);
            EXPECT_EQ(e.immediate, c.immediate);
            // Skips the failure below, which is meant for an exit that threw nothing.
            continue;
        }
        ADD_FAILURE() << "the exit returned";
    }
}

TEST(SvcProcess, TrapsNestAndEndWithTheirScope) {
    // This style runs the test program afresh for the child instead of only forking, which matters
    // once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                plat::testing::ExitTrap outer;
                {
                    plat::testing::ExitTrap inner;
                }
                try {
                    // If the end of the inner trap lifted trapping altogether, the child would end
                    // here with 5 instead of 6.
                    plat::exit_process(5);  // the outer trap still holds
                } catch (const plat::testing::ProcessExit&) {
                }
            }
            plat::exit_process(6);  // no trap left: the process ends
        },
        ::testing::ExitedWithCode(6), "");
}

TEST(SvcProcess, UntrappedExitEndsTheProcessWithItsCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(plat::exit_process(7), ::testing::ExitedWithCode(7), "");
    EXPECT_EXIT(plat::exit_now(9), ::testing::ExitedWithCode(9), "");
}

// stderr is normally unbuffered, so the child gives it a 4096-byte buffer. The ten characters then
// stay there until the exit flushes them.
TEST(SvcProcess, NormalExitFlushesBufferedOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Buffered stdio output reaches stderr only when the end is a normal one.
    EXPECT_EXIT(
        {
            std::setvbuf(stderr, nullptr, _IOFBF, 4096);
            std::fputs("last words", stderr);
            plat::exit_process(0);
        },
        ::testing::ExitedWithCode(0), "last words");
}

TEST(SvcProcess, ProgramFolderHoldsTheTestProgram) {
    const std::string folder = plat::program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // No trailing slash, which is why the path below adds one.
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "/test_platform"));
}
