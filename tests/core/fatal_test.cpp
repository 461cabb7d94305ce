// Fatal stops and limit checks, seen through the platform's scripted boxes and trapped exit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/fatal.h"
#include "core/heap.h"
#include "core/named_list.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {

// The list of shown boxes outlives a single test, so it is emptied before each one. Allocation
// failures are cleared afterwards, so that one left unused cannot strike the next test.
class Fatal : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
    void TearDown() override { core_testing::clear_allocation_failures(); }

    // Runs a stop under the exit trap; the process goes on.
    static plat::testing::ProcessExit run_trapped(const std::function<void()>& stop) {
        // Must exist before stop runs: under the trap an exit arrives as a ProcessExit exception,
        // which the catch below turns into a return value.
        plat::testing::ExitTrap trap;
        try {
            stop();
        } catch (const plat::testing::ProcessExit& e) {
            return e;
        }
        ADD_FAILURE() << "the stop returned";
        // The code -1 matches no expected exit, so the caller's own check fails too.
        return {-1, false};
    }
};

TEST_F(Fatal, StopsShowTheirBoxThenExitWithCodeOne) {
    // One row for each way to stop. immediate tells the two kinds of exit apart, and beeps is how
    // many the stop adds. For check_limit the limit is a count, so with limit 5 the index 5 is
    // already too large.
    const struct {
        const char* name;
        std::function<void()> stop;
        const char* text;
        const char* caption;
        uint32_t type;
        bool immediate;
        int beeps;
    } cases[] = {
        {"fatal_error", [] { fatal_error("Disk on fire"); }, "Disk on fire", "Application Error",
         plat::MB_OK | plat::MB_ICONERROR, false, 0},
        {"fatal_error_now", [] { fatal_error_now("Now"); }, "Now", "Application Error",
         plat::MB_OK | plat::MB_ICONERROR, true, 0},
        {"check_limit", [] { check_limit(5, 5, "MAX_TABLES"); },
         "Index Overflow MAX_TABLES - Press ENTER To Terminate", "Application Error",
         plat::MB_OK | plat::MB_ICONERROR, false, 0},
        {"check_limit above", [] { check_limit(9, 5, "MAX_RM_FAMILYS"); },
         "Index Overflow MAX_RM_FAMILYS - Press ENTER To Terminate", "Application Error",
         plat::MB_OK | plat::MB_ICONERROR, false, 0},
        {"check_limit_beep", [] { check_limit_beep(3, 3, "MAX_JOBS"); }, "Index Overflow MAX_JOBS - Terminate (CR)",
         "Application Error", plat::MB_OK | plat::MB_ICONERROR, true, 2},
        {"make_line", [] {
             // The list has to be built before the failure is armed; otherwise its own
             // construction could use up the one failing allocation meant for make_line.
             NamedList lines(4, 4, 1, "lines");
             core_testing::fail_next_allocations(1);
             make_line(lines, "text");
         },
         "Not enough memory for make_line", "Error", plat::MB_OK, false, 0},
    };
    for (const auto& c : cases) {
        plat::testing::clear_shown_message_boxes();
        // The beep counter is not reset between rows, so only the difference belongs to this stop.
        // The boxes are cleared instead, which lets the row expect exactly one.
        const int beeps_before = plat::testing::beep_count();
        const plat::testing::ProcessExit exit = run_trapped(c.stop);
        EXPECT_EQ(exit.code, 1) << c.name;
        EXPECT_EQ(exit.immediate, c.immediate) << c.name;
        EXPECT_EQ(plat::testing::beep_count() - beeps_before, c.beeps) << c.name;
        const auto& boxes = plat::testing::shown_message_boxes();
        // Stops the test here if there is no box, since the lines below read boxes[0].
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, c.text) << c.name;
        EXPECT_EQ(boxes[0].caption, c.caption) << c.name;
        EXPECT_EQ(boxes[0].type, c.type) << c.name;
        EXPECT_EQ(boxes[0].owner, 0u) << c.name;
    }
}

TEST_F(Fatal, ChecksBelowTheLimitPassQuietly) {
    // A passing index is handed back, so the check can stand inside an expression. The highest
    // index that passes is one below the limit.
    EXPECT_EQ(check_limit(4, 5, "MAX_TABLES"), 4);
    EXPECT_EQ(check_limit(0, 1, "MAX_TABLES"), 0);
    const int beeps = plat::testing::beep_count();
    check_limit_beep(2, 3, "MAX_JOBS");
    EXPECT_EQ(plat::testing::beep_count(), beeps);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

// check_room is given the number of slots in use, not an index: 0, 1 and 2 of 3 leave room, and 3
// does not. Unlike check_limit, it answers false after its box and leaves the caller to go on.
TEST_F(Fatal, RoomCheckLetsEverySlotBeUsedThenRefusesWithoutStopping) {
    for (int32_t count = 0; count < 3; ++count) {
        EXPECT_TRUE(check_room(count, 3, "MAX_BLANKET_SHIPMENTS", "add_blanket_draw"));
    }
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_FALSE(check_room(3, 3, "MAX_BLANKET_SHIPMENTS", "add_blanket_draw"));
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "MAX_BLANKET_SHIPMENTS index overflow on 'add_blanket_draw'");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].owner, 0u);
}

TEST_F(Fatal, NotImplementedReturns) {
    not_implemented("dlg_forecast");
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not implemented yet");
    EXPECT_EQ(boxes[0].caption, "dlg_forecast");
    EXPECT_EQ(boxes[0].type, plat::MB_OK);
}

// Even a frequency and length of 0 count as a beep.
TEST_F(Fatal, BeepIgnoresItsArguments) {
    const int beeps = plat::testing::beep_count();
    beep(440, 1000);
    beep(0, 0);
    EXPECT_EQ(plat::testing::beep_count(), beeps + 2);
}

// Changing the source after the call shows that the list holds its own characters, not a pointer
// into the string. An empty text still takes up an entry.
TEST_F(Fatal, MakeLineAppendsACopy) {
    NamedList lines(2, 2, 1, "lines");
    std::string source = "first";
    make_line(lines, source);
    make_line(lines, "");
    source[0] = 'X';
    ASSERT_EQ(lines.count(), 2);
    EXPECT_STREQ(static_cast<const char*>(lines.Get(0)), "first");
    EXPECT_STREQ(static_cast<const char*>(lines.Get(1)), "");
}

// No exit trap here: EXPECT_EXIT runs each block in a child process, which really ends. Scripted
// boxes are switched on inside the block because the child needs them, and a real box would wait
// for a click. The empty pattern accepts whatever is written to stderr.
TEST(FatalDeathTest, TheProcessReallyEndsWithCodeOne) {
    EXPECT_EXIT(
        {
            plat::testing::set_message_boxes_scripted(true);
            fatal_error("bye");
        },
        ::testing::ExitedWithCode(1), "");
    // The immediate exit takes its own route out of the process, so its code is checked
    // separately.
    EXPECT_EXIT(
        {
            plat::testing::set_message_boxes_scripted(true);
            fatal_error_now("bye");
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
