// One main for every test program: the platform comes up (offscreen) before any test runs.
#include <gtest/gtest.h>
#include <cstdlib>
#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/winmsg.h"

// The sanitizers read their options before main: these stand whether or not the test is run
// through the test script. Qt keeps caches (fonts among them) to the end of the process, which
// the leak checker would report after every test has passed.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace {

// Every test starts with the message boxes as a program of its own would: scripted, with no
// answers queued and none recorded. A test program run whole then behaves as one test per run.
class FreshMessageBoxes : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
};

// A box that comes up for real with nothing scripted to answer it would wait for a user who is
// not there: the test fails and the box is answered so that the program goes on.
void fail_unattended_box() {
    const auto& shown = plat::testing::shown_message_boxes();
    ADD_FAILURE() << "A message box came up with nothing to answer it: \""
                  << (shown.empty() ? std::string() : shown.back().text) << "\"";
    if (!plat::testing::close_message_box()) plat::testing::press_message_box_key(plat::VK_RETURN);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    plat::init_platform(argc, argv, "VoskTests");
    // A box nobody answers would hang a test until its time-out: boxes are scripted unless a
    // test shows one for real on purpose.
    plat::testing::set_message_boxes_scripted(true);
    plat::testing::when_unattended_message_box_opens(fail_unattended_box);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshMessageBoxes);
    return RUN_ALL_TESTS();
}
