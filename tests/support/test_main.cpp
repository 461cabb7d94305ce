// One main for every test program: the platform comes up (offscreen) before any test runs.
#include <gtest/gtest.h>
#include <cstdlib>
#include "plat/app.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    plat::init_platform(argc, argv, "VoskTests");
    return RUN_ALL_TESTS();
}
