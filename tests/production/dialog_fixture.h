#pragma once
// The production dialogs over the small test company: the stand-in main view and frame, the
// shared fonts, message boxes answered at once and recorded, and the decisions the dialogs
// log caught on their way to the run log.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "controls/gfx_context.h"
#include "core/decision_log.h"
#include "../controls/dialog_host_doubles.h"
#include "../production_model/model_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace prodtest {

class RecordingLog : public DecisionLogTarget {
public:
    bool logging_on() const override { return false; }
    std::string log_path() const override { return {}; }
    std::string simulated_date() const override { return "01/03/27"; }
    void decision_hook(int32_t kind, std::string_view key, std::string_view object, std::string_view old_value,
                       std::string_view new_value) override {
        records.push_back(std::to_string(kind) + "|" + std::string(key) + "|" + std::string(object) + "|" +
                          std::string(old_value) + "|" + std::string(new_value));
    }
    std::vector<std::string> records;
};

class DialogTest : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        set_active_view_link(&view);
        set_decision_log_target(&log);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
    void TearDown() override {
        // Boxes stay scripted, as the test program starts them, for the tests that follow.
        plat::testing::clear_shown_message_boxes();
        gfx_delete_fonts();
        set_decision_log_target(nullptr);
        set_active_view_link(nullptr);
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> boxes() {
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.text);
        plat::testing::clear_shown_message_boxes();
        return texts;
    }
    static std::string picture(const std::string& name) { return ::testing::TempDir() + "production_" + name + ".png"; }
    static void show_and_save(plat::Hwnd dialog, const std::string& name) {
        plat::show_window(dialog, plat::SW_SHOW);
        plat::update_window(dialog);
        plat::testing::process_pending();
        EXPECT_TRUE(plat::save_window_png(dialog, picture(name).c_str()));
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    hosttest::FrameScope frame_scope{&frame};
    RecordingLog log;
};

}  // namespace prodtest
