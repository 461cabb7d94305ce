// One main for every test program: the platform comes up (offscreen) before any test runs.
#include <gtest/gtest.h>
#include <cstdlib>
#include "plat/app.h"
#include "plat/msgbox.h"

// The sanitizers read their options before main: these stand whether or not the test is run
// through the test script. Qt keeps caches (fonts among them) to the end of the process, which
// the leak checker would report after every test has passed.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    plat::init_platform(argc, argv, "VoskTests");
    // A box nobody answers would hang a test until its time-out: boxes are scripted unless a
    // test shows one for real on purpose.
    plat::testing::set_message_boxes_scripted(true);
    return RUN_ALL_TESTS();
}
