#pragma once
// The channel tests run as the starting program; the peer program of tests/platform/chan_peer
// plays the started one. Its windows are found by title and driven across the channel.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <string>
#include "chan_peer/chan_peer_protocol.h"
#include "plat/app.h"
#include "plat/channel.h"
#include "plat/process.h"
#include "plat/window.h"
#include "window_test_util.h"

namespace chantest {

// A bound on waiting for the other process, not a measure of speed.
inline constexpr int kPatienceMs = 20000;

// Serves this program (its socket included) until `done` holds; false when patience ran out.
inline bool eventually(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kPatienceMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        plat::testing::process_pending();
    }
    return true;
}

inline bool is_peers(plat::Hwnd hwnd) { return (hwnd & 0xFFFF) >= 0x8001 && (hwnd & 0xFFFF) <= 0xFFFE; }

class PeerTest : public wintest::WindowTest {
protected:
    void TearDown() override {
        end_peer();
        plat::testing::set_peer_send_timeout(5000);
        plat::testing::set_program_start_timeout(10000);
        wintest::WindowTest::TearDown();
    }

    // Starts the peer with `tail` as its argument; answers whether it joined.
    bool start_peer(const char* tail = "script.cmd") {
        const plat::testing::SystemProgram peer_program(chanpeer::kProgram);
        return plat::start_program("CHAN_PEER.EXE", tail);
    }

    // The peer's top-level window with that title.
    plat::Hwnd peer_window(const char* title) {
        const plat::Hwnd hwnd = plat::find_window(nullptr, title);
        EXPECT_TRUE(is_peers(hwnd)) << title;
        return hwnd;
    }

    // Its posted quit ends the peer; answers once it has gone.
    bool end_peer() {
        if (!plat::peer_connected()) return true;
        plat::post_message(plat::find_window(chanpeer::kFrameClass, chanpeer::kFrameTitle), plat::WM_QUIT, 0, 0);
        return eventually([] { return !plat::peer_connected(); });
    }
};

// With the peer started and its windows found.
class AcrossTest : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        ASSERT_TRUE(start_peer());
        frame = peer_window(chanpeer::kFrameTitle);
        recorder = peer_window(chanpeer::kRecorderTitle);
        dialog = peer_window(chanpeer::kDialogTitle);
        plat::send_message(recorder, chanpeer::kRecorderClear);
    }

    // What the recorder has seen since it was last cleared.
    std::string recorded() { return plat::get_window_text(recorder); }

    plat::Hwnd frame = 0;
    plat::Hwnd recorder = 0;
    plat::Hwnd dialog = 0;
};

}  // namespace chantest
