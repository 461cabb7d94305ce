#pragma once
// Runs a call that must stop the program: the exit is trapped, and the one box shown before it
// is handed back with the exit for the test to check.
#include <gtest/gtest.h>

#include <functional>

#include "plat/msgbox.h"
#include "plat/process.h"

struct Stop {
    plat::testing::ShownMessageBox box{};
    plat::testing::ProcessExit exit{};
};

inline Stop expect_stop(const std::function<void()>& call) {
    plat::testing::set_message_boxes_scripted(true);
    plat::testing::clear_shown_message_boxes();
    plat::testing::ExitTrap trap;
    Stop stop;
    try {
        call();
        ADD_FAILURE() << "the program went on";
    } catch (const plat::testing::ProcessExit& e) {
        stop.exit = e;
    }
    const auto& boxes = plat::testing::shown_message_boxes();
    EXPECT_EQ(boxes.size(), 1u);
    if (!boxes.empty()) stop.box = boxes.back();
    return stop;
}
