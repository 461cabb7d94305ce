// Starting programs: the system's own join before the call returns and get their tail as one
// argument; other programs start from the program's folder without waiting.
#include <string>
#include "chan_test_util.h"

namespace {

using namespace chantest;
using namespace chanpeer;

TEST_F(PeerTest, StartReturnsOnceThePeerHasJoinedWithItsWindows) {
    ASSERT_TRUE(start_peer());
    EXPECT_TRUE(plat::peer_connected());
    // Nothing needs to run first: the windows exist once the call has returned.
    const plat::Hwnd frame = plat::find_window(nullptr, kFrameTitle);
    EXPECT_TRUE(is_peers(frame));
    EXPECT_EQ(plat::get_window_text(frame), kFrameTitle);
}

TEST_F(PeerTest, TheTailArrivesUnchangedAsOneArgument) {
    const struct {
        const char* tail;
        const char* shown;
    } cases[] = {
        {"guide1.cmd", "guide1.cmd"},
        {"two  blanks and a trailing one ", "two  blanks and a trailing one "},
        {"\"quoted name.cmd\"", "\"quoted name.cmd\""},
        {"it's; echo not a shell > x", "it's; echo not a shell > x"},
        {"$HOME `id` *.cmd", "$HOME `id` *.cmd"},
        {"caf\xE9.cmd", "caf\xE9.cmd"},  // a Windows-1252 text comes back as the same bytes
        {"", kNoArgument},
        {nullptr, kNoArgument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(start_peer(c.tail));
        EXPECT_EQ(plat::get_window_text(plat::find_window(kTailTitleClass, nullptr)), c.shown);
        ASSERT_TRUE(end_peer());
    }
}

TEST_F(PeerTest, AProgramThatNeverJoinsFailsAfterTheTimeout) {
    plat::testing::set_program_start_timeout(1000);
    EXPECT_FALSE(start_peer(kNeverJoin));
    EXPECT_FALSE(plat::peer_connected());
    // The channel is still there for the next one.
    plat::testing::set_program_start_timeout(10000);
    EXPECT_TRUE(start_peer());
}

TEST_F(PeerTest, ASecondPeerIsNotStartedWhileOneIsJoined) {
    ASSERT_TRUE(start_peer());
    const plat::Hwnd frame = peer_window(kFrameTitle);
    EXPECT_FALSE(start_peer());
    EXPECT_EQ(plat::send_message(frame, kAdd, 2, 3), 5);
}

TEST(ChanStart, OtherProgramsStartFromTheProgramFolderWithoutJoining) {
    const struct {
        const char* name;
        bool started;
    } cases[] = {
        {"CHAN_PEER", true},  // found ignoring case; not one of the system's programs here
        {"compare.exe", false},
        {"chan_peer/../chan_peer", false},  // one folder only
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(plat::start_program(c.name, kNeverJoin), c.started);
        EXPECT_FALSE(plat::peer_connected());
    }
}

}  // namespace
