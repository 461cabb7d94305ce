#pragma once
// The real application beside a stand-in companion that logs what it receives and hands blocks
// over as the test asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app_session_fixture.h"
#include "companion_standin/standin_protocol.h"
#include "plat/app.h"
#include "plat/channel.h"
#include "plat/clock.h"
#include "plat/process.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/companion_link.h"

class CompanionFixture : public AppSessionFixture {
protected:
    void SetUp() override {
        AppSessionFixture::SetUp();
        companion_testing::set_companion_program(standin::kProgram);
    }
    void TearDown() override {
        // The stand-in leaves once it has processed its quit, which the next test's start
        // needs: one companion at a time.
        quit_companion();
        EXPECT_TRUE(wait_for_departure());
        AppSessionFixture::TearDown();
        companion_testing::set_companion_program("");
        std::filesystem::remove(HANDOVER_FILE);
    }

    // True once the stand-in has left the channel, within 15 seconds.
    static bool wait_for_departure() {
        return serve_until([] { return !plat::peer_connected(); }, 15000);
    }

    std::string log() { return plat::get_window_text(plat::find_window(standin::kLogClass, nullptr)); }
    bool answered(int code) { return log().find("1566/3/" + std::to_string(code) + " ") != std::string::npos; }

    // The stand-in writes the block and posts 1567 (1); the queue is served once.
    void hand_over(int16_t code, const std::string& text) {
        plat::set_window_text(plat::find_window(standin::kBlockClass, nullptr), text.c_str());
        plat::send_message(companion_window(), standin::kHandOver, static_cast<plat::WParam>(code), 0);
        plat::testing::process_pending();
    }

    // The demo's session, back in the test's own folder: the companion starts there, and the
    // hand-over file it shares with the program stays apart from other test processes'.
    void open_demo_here() {
        open_demo();
        std::filesystem::current_path(m_folder);
    }

    // The demo in the program's folder, named in full.
    static std::string demo_path() { return (std::filesystem::path(plat::program_folder()) / kDemo).string(); }

    // A session of the demo with the companion started beside it, as a guided run has it.
    void open_demo_with_companion() {
        open_demo_here();
        ASSERT_NE(start_companion(frame(), "VOSKA Tutorial", ""), 0u);
        view().set_companion_running(true);
    }

    plat::testing::SystemProgram m_standin{standin::kProgram};
};
