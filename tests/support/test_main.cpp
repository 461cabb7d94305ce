// One main for every test program: the platform comes up (offscreen) before any test runs.
#include <gtest/gtest.h>
#include <cstdlib>
#include "plat/app.h"
#include "plat/msgbox.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    plat::init_platform(argc, argv, "VoskTests");
    // A box nobody answers would hang a test until its time-out: boxes are scripted unless a
    // test shows one for real on purpose.
    plat::testing::set_message_boxes_scripted(true);
    return RUN_ALL_TESTS();
}
