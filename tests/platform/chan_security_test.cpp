// Only the started peer reaches this program, and what it sends is handled as this
// program's own calls would be, never trusting a value as a pointer.
#include <sys/stat.h>
#include <string>
#include "../../platform/src/chan_peer.h"
#include "../../platform/src/channel_security.h"
#include "chan_test_util.h"
#include "plat/common_controls.h"
#include "channel_raw_peer.h"
#include "window_test_util.h"

namespace {

using namespace chantest;
using namespace chanpeer;
using channel_test::bytes_of;
using channel_test::RawPeer;
using channel_test::ready_with;
using plat::Hwnd;
using plat::detail::ChannelFrame;
using plat::detail::FrameKind;

// Plays the other end of the channel by hand and checks what reaches this program's windows. The
// two builders fill in frames, RawPeer writes their bytes, and the tests judge by the reply frame
// or by the shared message log, which is cleared before the frames go out. The PeerTest tests
// start the real peer program; HandWrittenPeer instead joins this process to its own server. Both
// ends then share one event loop, so each wait goes through eventually(), which keeps the server
// running between looks.
ChannelFrame send_frame(Hwnd hwnd, plat::Uint message, uint32_t wparam = 0, int32_t lparam = 0, uint32_t request = 1) {
    ChannelFrame f;
    f.kind = FrameKind::send;
    f.request = request;
    f.hwnd = hwnd;
    f.message = message;
    f.wparam = wparam;
    f.lparam = lparam;
    return f;
}

// A post gets no reply to match, so the request number keeps the frame's default.
ChannelFrame post_frame(Hwnd hwnd, plat::Uint message, uint32_t wparam = 0) {
    ChannelFrame f;
    f.kind = FrameKind::post;
    f.hwnd = hwnd;
    f.message = message;
    f.wparam = wparam;
    return f;
}

// The path needs a slash: "/a/b/sock" gives "/a/b", but without one find_last_of answers npos and
// the whole string comes back.
std::string folder_of(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

TEST_F(PeerTest, TheSocketLivesInAFolderOnlyTheUserCanEnter) {
    ASSERT_TRUE(start_peer());
    const std::string socket = plat::testing::channel_socket_path();
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a directory would fail the S_ISDIR check
    // below.
    ASSERT_EQ(lstat(folder_of(socket).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The wider mask takes in the set-id and sticky bits, which must be clear as well; the
    // socket's mask below covers the permission bits only.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(lstat(socket.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PeerTest, AConnectionFromAProcessThatWasNotStartedIsClosedUnserved) {
    ASSERT_TRUE(start_peer());
    wintest::LogWnd own;
    const Hwnd target = wintest::make_top(&own);
    wintest::message_log().clear();
    plat::detail::ChannelToken guess{};
    // A token of the proper form, so the ready frame built from it is well formed.
    ASSERT_TRUE(plat::detail::make_channel_token(guess));

    RawPeer intruder(plat::testing::channel_socket_path());
    ASSERT_TRUE(intruder.connected());
    // All three frames go out in one write, so the send and the post may already have arrived when
    // the ready frame is judged. They must not be served on the strength of having come along with
    // it.
    intruder.write(bytes_of(ready_with(plat::detail::token_bytes(guess))) +
                   bytes_of(send_frame(target, plat::WM_USER + 90)) + bytes_of(post_frame(target, plat::WM_USER + 91)));
    EXPECT_TRUE(eventually([&] { return intruder.closed_by_other_end(); }));
    // Looked at after the close, when nothing more from this connection can turn up in the log.
    EXPECT_TRUE(wintest::logged({plat::WM_USER + 90, plat::WM_USER + 91}).empty());
    // The started peer is still the one joined.
    EXPECT_EQ(plat::send_message(peer_window(kFrameTitle), kAdd, 1, 2), 3);
}

TEST_F(PeerTest, AStartedProgramWithAWrongTokenIsRefused) {
    // A refused start may use up the whole limit, so it is cut to 3 seconds here and put back to
    // 10 before the start that should succeed.
    plat::testing::set_program_start_timeout(3000);
    EXPECT_FALSE(start_peer(kWrongToken));
    EXPECT_FALSE(plat::peer_connected());
    plat::testing::set_program_start_timeout(10000);
    EXPECT_TRUE(start_peer());
}

// This process joined as its own started child, to write the peer's frames by hand.
class HandWrittenPeer : public PeerTest {
protected:
    // The order matters. The server must expect this pid and token before it serves the ready
    // frame, and the answer to that frame is taken off here so that the first frame ask() reads is
    // a reply. The log is cleared last, dropping whatever making and naming the window put there.
    void SetUp() override {
        PeerTest::SetUp();
        plat::detail::ChannelServer* server = plat::detail::PeerChannel::instance().server();
        ASSERT_NE(server, nullptr);
        plat::detail::ChannelToken token{};
        ASSERT_TRUE(plat::detail::make_channel_token(token));
        server->expect_child(getpid(), token);
        peer = std::make_unique<RawPeer>(server->socket_path());
        peer->write(bytes_of(ready_with(plat::detail::token_bytes(token))));
        ChannelFrame answer;
        // A wait of 0 keeps read_some from blocking: the server answers from this same loop and
        // could not do so while the test sat in poll.
        ASSERT_TRUE(eventually([&] { return peer->read_some(0) && peer->next_frame(answer); }));
        ASSERT_TRUE(plat::peer_connected());
        target = wintest::make_top(&own);
        plat::set_window_text(target, "raw target");
        wintest::message_log().clear();
    }
    // The socket closes first and the server is given time to notice. Otherwise end_peer(), called
    // by the base class, would still see a peer joined and go looking for its frame window to post
    // a quit to.
    void TearDown() override {
        peer.reset();
        eventually([] { return !plat::peer_connected(); });
        PeerTest::TearDown();
    }

    // Writes a request and answers its reply.
    ChannelFrame ask(const ChannelFrame& request) {
        // Fit for sends only, one at a time: a post would wait out the whole patience, and the
        // next frame to come is taken as this request's reply.
        peer->write(bytes_of(request));
        ChannelFrame reply;
        EXPECT_TRUE(eventually([&] { return peer->read_some(0) && peer->next_frame(reply); }));
        EXPECT_EQ(reply.kind, FrameKind::reply);
        EXPECT_EQ(reply.request, request.request);
        return reply;
    }

    std::unique_ptr<RawPeer> peer;
    wintest::LogWnd own;
    Hwnd target = 0;
};

TEST_F(HandWrittenPeer, SendsAreHandledAsLocalOnesButNeverWithAForeignPointer) {
    ChannelFrame reply = ask(send_frame(target, plat::WM_USER + 93, 0xFFFFFFFF, -5));
    const auto seen = wintest::logged({plat::WM_USER + 93});
    ASSERT_EQ(seen.size(), 1u);
    // The unsigned parameter must arrive without sign extension, while the -5 below must keep its
    // sign.
    EXPECT_EQ(seen[0].wparam, 0xFFFFFFFFu);
    EXPECT_EQ(seen[0].lparam, -5);

    // Messages from WM_USER up mean what the window's class says. Here TTM_ADDTOOL carries a
    // pointer, so a real tooltip is needed to show that the class counts, not just the number.
    const Hwnd tooltip = plat::create_window(0, "tooltips_class32", "", plat::WS_POPUP, 0, 0, 0, 0, target, 0, nullptr);
    ASSERT_NE(tooltip, 0u);
    // The 0x1234 stands where a local caller would pass an address. The last two rows send a
    // message accepted above, but to a handle in the peer's own range (0x8001) and to none at all.
    const struct {
        const char* name;
        ChannelFrame frame;
    } refused[] = {
        {"a notification", send_frame(target, plat::WM_NOTIFY, 1, 0x1234)},
        {"a tooltip's private-range message", send_frame(tooltip, plat::TTM_ADDTOOL, 0, 0x1234)},
        {"a list box text", send_frame(target, 0x0180, 0, 0x1234)},
        {"item drawing", send_frame(target, plat::WM_DRAWITEM, 1, 0x1234)},
        {"a chart's block of points", send_frame(target, 0x057D, 0, 0x1234)},
        {"a chart's bookmark", send_frame(target, 0x05D8, 1, 0x1234)},
        {"a chart's X value text", send_frame(target, 0x0609, 5, 0x1234)},
        {"a chart's Y value text", send_frame(target, 0x060A, 5, 0x1234)},
        {"a window of its own", send_frame(0x8001, plat::WM_USER + 93)},
        {"no window", send_frame(0, plat::WM_USER + 93)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // A refusal is still answered, so the sender is not left waiting.
        EXPECT_EQ(ask(c.frame).result, 0);
    }
    // A handler might answer 0 too, so the log has to show that none of these was delivered.
    EXPECT_TRUE(wintest::logged({plat::WM_NOTIFY, 0x0180, plat::WM_DRAWITEM, 0x057D, 0x05D8, 0x0609, 0x060A}).empty());
    // Still the one from the start of the test: the last two rows did not fall through to the
    // target.
    EXPECT_EQ(wintest::logged({plat::WM_USER + 93}).size(), 1u);

    // A text travels in the frame; a buffer size from over there is never taken at its word.
    ChannelFrame set = send_frame(target, plat::WM_SETTEXT, 0, 0x1234);
    set.text = "set from there";
    EXPECT_EQ(ask(set).result, 1);
    // The size claims 4294967295 bytes, yet the answer is just the 14 characters the window holds.
    reply = ask(send_frame(target, plat::WM_GETTEXT, 0xFFFFFFFF, 0x1234));
    EXPECT_EQ(reply.result, 14);
    EXPECT_EQ(reply.text, std::optional<std::string>("set from there"));
    // A size of 4 counts the terminator, which leaves room for "set".
    reply = ask(send_frame(target, plat::WM_GETTEXT, 4, 0x1234));
    EXPECT_EQ(reply.text, std::optional<std::string>("set"));
}

TEST_F(HandWrittenPeer, PostsJoinTheQueueAndAPostedQuitEndsTheLoop) {
    // The middle post is dropped without ending the connection or holding up the one behind it.
    peer->write(bytes_of(post_frame(target, plat::WM_USER + 94, 1)) + bytes_of(post_frame(target, 0x0143, 2)) +
                bytes_of(post_frame(target, plat::WM_USER + 94, 3)));
    ASSERT_TRUE(eventually([] { return wintest::logged({plat::WM_USER + 94}).size() == 2; }));
    EXPECT_EQ(wintest::logged({plat::WM_USER + 94})[1].wparam, 3u);
    // Posts keep their order, so once the third has been logged the second would be there too.
    EXPECT_TRUE(wintest::logged({0x0143}).empty());

    peer->write(bytes_of(post_frame(target, plat::WM_QUIT, 4)));
    // The condition never holds, so only the quit can make this call return.
    EXPECT_FALSE(plat::run_until([] { return false; }));  // the quit ended it
    EXPECT_TRUE(wintest::logged({plat::WM_QUIT}).empty());
}

}  // namespace
