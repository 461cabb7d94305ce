// The channel's server and client: who may join, what a joined peer's frames do, and a
// request that keeps serving the peer while it waits. Connections the test makes itself stand
// for "any other process"; a thread with a plain socket stands for a started child.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "../../platform/src/channel_client.h"
#include "../../platform/src/channel_server.h"
#include "channel_raw_peer.h"

namespace {

using namespace plat::detail;
using namespace channel_test;

// Runs both ends of the channel inside the test process, which is why getpid() serves as the
// child's process id. A test registers that id with a token, lets a raw socket or a ChannelClient
// connect, and then checks what the server passed to its recording handler: counts of joins and
// losses, and copies of the frames in order of arrival. Where server and peer share a thread,
// pump_until() lets both move on; where the server blocks in a wait or a request, the peer runs on
// a thread of its own. Registration has to come before the ready frame, or the join is refused.
struct RecordingHandler : ChannelHandler {
    int joined = 0;
    int lost = 0;
    std::vector<ChannelFrame> frames;
    std::function<void(ChannelLink&, const ChannelFrame&)> serve;

    void on_peer_joined(ChannelLink&) override { ++joined; }
    void on_frame(ChannelLink& link, const ChannelFrame& frame) override {
        // Recorded before it is served, so a test finds the frame in the list whatever serve does
        // with the link.
        frames.push_back(frame);
        if (serve) {
            serve(link, frame);
        }
    }
    void on_peer_lost() override { ++lost; }
};

ChannelFrame post_of(uint32_t message) {
    ChannelFrame f;
    f.kind = FrameKind::post;
    f.hwnd = 0x8001;
    f.message = message;
    return f;
}

// Tests that write the frame to the socket themselves pass a request number, such as 77, and look
// for it in the reply. Those that go through ChannelLink::request() leave it at 0, and their peer
// copies the number from the frame it receives.
ChannelFrame send_of(uint32_t message, uint32_t request = 0) {
    ChannelFrame f;
    f.kind = FrameKind::send;
    f.request = request;
    f.hwnd = 0x0001;
    f.message = message;
    return f;
}

class ChannelServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on a
        // listening server and a filled token.
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(make_channel_token(token));
    }

    std::string right_token() const { return token_bytes(token); }

    // Connects, writes, and pumps the server until it closes the connection.
    bool refused(const std::string& bytes) {
        // Nothing is registered here: the caller settles beforehand, with expect_child(),
        // forget_child() or an earlier join, which ground for refusal is tried.
        RawPeer peer(server.socket_path());
        EXPECT_TRUE(peer.connected());
        peer.write(bytes);
        return pump_until([&] { return peer.closed_by_other_end(); });
    }

    // A raw peer that has joined, with the server's answer read.
    void join(RawPeer& peer) {
        // Registers anew on each call, because a token serves one join only. A failed ASSERT below
        // leaves only this helper; the calling test goes on.
        server.expect_child(getpid(), token);
        ASSERT_TRUE(peer.connected());
        peer.write(bytes_of(ready_with(right_token())));
        ChannelFrame answer;
        // The server answers on this same thread, so the answer is polled for between rounds of
        // pumping. Blocking on the socket here would keep the server from writing it.
        ASSERT_TRUE(pump_until([&] { return peer.read_some(0) && peer.next_frame(answer); }));
        EXPECT_EQ(answer.kind, FrameKind::ready);
        EXPECT_TRUE(answer.token.empty());
        // Expects exactly one join, so a test that calls this more than once must set the counter
        // back to 0 in between.
        EXPECT_EQ(handler.joined, 1);
    }

    // Declared before the server, which holds on to it: members are built in this order and
    // destroyed in reverse, so the handler outlives the server.
    RecordingHandler handler;
    ChannelServer server{handler};
    ChannelToken token{};
};

TEST_F(ChannelServerTest, FolderIsPrivateAndTheSocketOnlyForTheUser) {
    struct stat info {};
    // lstat() describes the entry itself, so a symbolic link in its place would show up as a link
    // instead of being followed.
    ASSERT_EQ(lstat(server.folder().c_str(), &info), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so the mode must be 0700 with none
    // of them set.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(lstat(server.socket_path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ChannelServerTest, ConnectionsThatAreNotTheStartedChildAreClosedUnserved) {
    ChannelToken other{};
    ASSERT_TRUE(make_channel_token(other));
    const struct {
        const char* name;
        bool started;  // whether this process is registered as a started child
        // A std::string and not a C string, since encoded frames may hold zero bytes and several
        // are joined into one write.
        std::string bytes;
    } cases[] = {
        // Closed at once: the server does not wait for a first frame from an unknown process.
        {"a process that was not started, sending nothing", false, ""},
        {"a process that was not started, even with the token", false,
         bytes_of(ready_with(right_token())) + bytes_of(post_of(0x400)) + bytes_of(send_of(0x10, 1))},
        {"a wrong token", true, bytes_of(ready_with(token_bytes(other))) + bytes_of(post_of(0x400))},
        {"no token: a post first", true, bytes_of(post_of(0x400)) + bytes_of(ready_with(right_token()))},
        {"an empty token", true, bytes_of(ready_with("")) + bytes_of(post_of(0x400))},
        {"a malformed first frame", true, std::string("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The registration is set for every case, so none depends on what the refusal before it
        // did to the entry for this process.
        if (c.started) {
            server.expect_child(getpid(), token);
        } else {
            server.forget_child(getpid());
        }
        EXPECT_TRUE(refused(c.bytes));
        EXPECT_EQ(handler.joined, 0);
        // Several cases put a post behind the bad start. It must not reach the handler, even
        // though it is well formed and arrived in the same write.
        EXPECT_TRUE(handler.frames.empty());
        EXPECT_EQ(server.peer(), nullptr);
    }
}

TEST_F(ChannelServerTest, TheStartedChildJoinsOnceAndItsFramesArriveInOrder) {
    // Only the send gets a reply; the two posts are merely recorded.
    handler.serve = [](ChannelLink& link, const ChannelFrame& frame) {
        if (frame.kind == FrameKind::send) {
            link.reply(frame, 1234, std::string("answer"));
        }
    };
    RawPeer child(server.socket_path());
    join(child);
    EXPECT_EQ(server.peer_pid(), getpid());

    // Three frames in one write: the server has to cut the stream into frames itself and keep
    // their order.
    child.write(bytes_of(post_of(0x401)) + bytes_of(post_of(0x402)) + bytes_of(send_of(0x0D, 77)));
    ASSERT_TRUE(pump_until([&] { return handler.frames.size() == 3; }));
    EXPECT_EQ(handler.frames[0].message, 0x401u);
    EXPECT_EQ(handler.frames[1].message, 0x402u);
    EXPECT_EQ(handler.frames[2].kind, FrameKind::send);
    ChannelFrame reply;
    ASSERT_TRUE(pump_until([&] { return child.read_some(0) && child.next_frame(reply); }));
    EXPECT_EQ(reply.kind, FrameKind::reply);
    EXPECT_EQ(reply.request, 77u);
    EXPECT_EQ(reply.result, 1234);
    // Compared as an optional, so a reply without a text would differ from one with an empty text.
    EXPECT_EQ(reply.text, std::optional<std::string>("answer"));

    // One peer at a time, and a token serves one join only.
    EXPECT_TRUE(refused(bytes_of(ready_with(right_token()))));
    child.close();
    // The loss has to be seen before the next attempt. Otherwise that attempt could be refused
    // because the place is taken, and would prove nothing about the used token.
    ASSERT_TRUE(pump_until([&] { return handler.lost == 1; }));
    EXPECT_EQ(server.peer(), nullptr);
    EXPECT_TRUE(refused(bytes_of(ready_with(right_token()))));
    EXPECT_EQ(handler.joined, 1);
}

TEST_F(ChannelServerTest, AMalformedOrOversizedFrameClosesTheJoinedPeer) {
    const struct {
        const char* name;
        // Built with an explicit length, because the frames contain zero bytes at which a plain
        // literal would end. The first four bytes are the length, lowest byte first: 01 00 01 00
        // is 65537, one more than 64 KiB. Far fewer bytes than that follow, so the server has to
        // refuse on the length alone instead of waiting for the rest.
        std::string bytes;
    } cases[] = {
        {"above 64 KiB", std::string("\x01\x00\x01\x00", 4) + std::string(16, 'x')},
        {"zero length", std::string("\x00\x00\x00\x00", 4)},
        {"unknown kind", std::string("\x01\x00\x00\x00\x63", 5)},
        {"a second ready", bytes_of(ready_with(right_token()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // join() expects a count of 1 and the check below a loss of 1, so both start from 0 in
        // each round. The frames are not cleared, as they must stay empty over all rounds.
        handler.joined = 0;
        handler.lost = 0;
        RawPeer child(server.socket_path());
        join(child);
        // The valid post behind the bad bytes shows that reading stops at the fault and does not
        // pick up again at the next frame.
        child.write(c.bytes + bytes_of(post_of(0x400)));
        EXPECT_TRUE(pump_until([&] { return child.closed_by_other_end(); }));
        EXPECT_EQ(handler.lost, 1);
        EXPECT_TRUE(handler.frames.empty());
        EXPECT_EQ(server.peer(), nullptr);
    }
}

TEST_F(ChannelServerTest, WaitingForAChildEndsWhenItJoinsOrAfterTheTimeout) {
    server.expect_child(getpid(), token);
    std::atomic<bool> answered{false};
    std::atomic<bool> finish{false};
    // wait_for_child() blocks the test's thread, so the peer needs its own to connect and send its
    // token meanwhile.
    std::thread child([&] {
        RawPeer peer(server.socket_path());
        peer.write(bytes_of(ready_with(right_token())));
        ChannelFrame answer;
        answered = peer.wait_frame(answer) && answer.kind == FrameKind::ready;
        // Keeps the connection open until the wait has returned, so that the result is about a
        // joined peer and not one that has already left.
        while (!finish) {
            std::this_thread::yield();
        }
    });
    EXPECT_TRUE(server.wait_for_child(getpid(), patience_ms));
    finish = true;
    child.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(handler.joined, 1);

    // Process 1 was not registered with expect_child(), and the peer that did join has another id,
    // so the wait must end with false.
    EXPECT_FALSE(server.wait_for_child(1, 50));  // a child that never comes
}

TEST_F(ChannelServerTest, ARequestServesThePeerWhileItWaitsAndDropsLateReplies) {
    server.expect_child(getpid(), token);
    // Replies 42 to whatever request the peer makes. It runs while the test's thread is still
    // inside link->request(), which is what makes the nested exchange possible.
    handler.serve = [](ChannelLink& link, const ChannelFrame& frame) {
        if (is_request(frame.kind)) {
            link.reply(frame, 42);
        }
    };
    std::atomic<bool> first_timed_out{false};
    // Plain fields are enough: the thread writes them and the test reads them after child.join().
    // Only first_timed_out is read while both threads run, so it is atomic.
    struct PeerLog {
        bool joined = false;
        uint32_t nested_reply_request = 0;
        int32_t nested_reply_result = 0;
    } log;
    std::thread child([&] {
        RawPeer peer(server.socket_path());
        peer.write(bytes_of(ready_with(right_token())));
        ChannelFrame f;
        log.joined = peer.wait_frame(f) && f.kind == FrameKind::ready;

        // 1: answer only after asking something of our own, which must be served meanwhile.
        ChannelFrame first;
        // If a frame does not come the thread just ends; the log then keeps its defaults and the
        // checks after the join fail.
        if (!peer.wait_frame(first)) return;
        ChannelFrame find;
        find.kind = FrameKind::find_window;
        // A number of the peer's own choosing, which the server's reply has to bring back.
        find.request = 900;
        find.text = "App Tutorial";
        peer.write(bytes_of(find));
        ChannelFrame nested;
        if (!peer.wait_frame(nested)) return;
        log.nested_reply_request = nested.request;
        log.nested_reply_result = nested.result;
        ChannelFrame answer;
        answer.kind = FrameKind::reply;
        // The reply is matched by this number, so it is copied from the request being answered.
        answer.request = first.request;
        answer.result = 7;
        peer.write(bytes_of(answer));

        // 2: answer too late; 3: answer at once.
        ChannelFrame second;
        if (!peer.wait_frame(second)) return;
        // Holds the answer until the test has given up on the second request. The 8 then stands in
        // the stream ahead of the 9, and the third request has to pass over it by its number.
        while (!first_timed_out) {
            std::this_thread::yield();
        }
        answer.request = second.request;
        answer.result = 8;
        peer.write(bytes_of(answer));
        ChannelFrame third;
        if (!peer.wait_frame(third)) return;
        answer.request = third.request;
        answer.result = 9;
        peer.write(bytes_of(answer));

        // 4: go away without answering.
        ChannelFrame fourth;
        peer.wait_frame(fourth);
    });
    ASSERT_TRUE(server.wait_for_child(getpid(), patience_ms));
    ChannelLink* link = server.peer();
    ASSERT_NE(link, nullptr);

    const std::optional<ChannelFrame> first = link->request(send_of(0x10), patience_ms);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->result, 7);
    // The answer 7 went to the waiting request and not to on_frame(), so the nested find_window is
    // the one frame recorded.
    ASSERT_EQ(handler.frames.size(), 1u);
    EXPECT_EQ(handler.frames[0].kind, FrameKind::find_window);

    // Cannot be answered in time: the peer holds its reply until the flag on the next line is set.
    EXPECT_FALSE(link->request(send_of(0x10), 50).has_value());
    first_timed_out = true;
    const std::optional<ChannelFrame> third = link->request(send_of(0x10), patience_ms);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->result, 9);

    // The peer leaves after reading this one, so the request ends without a value. The link is not
    // used again, since the server has no peer from here on.
    EXPECT_FALSE(link->request(send_of(0x10), patience_ms).has_value());
    child.join();
    EXPECT_TRUE(log.joined);
    EXPECT_EQ(log.nested_reply_request, 900u);
    EXPECT_EQ(log.nested_reply_result, 42);
    EXPECT_EQ(handler.lost, 1);
    EXPECT_EQ(server.peer(), nullptr);
}

TEST(ChannelClientTest, ClientAndServerJoinThroughTheEnvironment) {
    RecordingHandler server_side;
    ChannelServer server(server_side);
    ASSERT_TRUE(server.listen());
    ChannelToken token{};
    const auto environment = server.child_environment(token);
    ASSERT_EQ(environment.size(), 2u);
    EXPECT_EQ(environment[0].first, "PLAT_CHANNEL");
    EXPECT_EQ(environment[0].second, server.socket_path());
    EXPECT_EQ(environment[1].first, "PLAT_CHANNEL_TOKEN");
    // The hex text must stand for the same token that is registered next, or the client would
    // present one the server does not expect.
    EXPECT_EQ(environment[1].second, token_to_hex(token));
    server.expect_child(getpid(), token);

    for (const auto& [name, value] : environment) {
        // Set in this very process, because the client reads its own environment.
        setenv(name.c_str(), value.c_str(), 1);
    }
    RecordingHandler client_side;
    ChannelClient client(client_side);
    // The result is kept and checked only after the variables are gone. A failing ASSERT before
    // that would leave them set for later tests, one of which counts on their absence.
    const bool began = client.begin_join_from_environment();
    unsetenv("PLAT_CHANNEL");
    unsetenv("PLAT_CHANNEL_TOKEN");
    ASSERT_TRUE(began);
    // Each end learns of the join in its own time, so both are waited for before either sends.
    ASSERT_TRUE(pump_until([&] { return client.joined() && server.peer() != nullptr; }));
    EXPECT_EQ(client_side.joined, 1);
    EXPECT_EQ(server_side.joined, 1);

    // The messages differ by direction, 0x61D being 1565 and the other 1567, so a frame handed to
    // the wrong side would be noticed.
    ASSERT_TRUE(server.peer()->send_frame(post_of(0x61D)));
    ASSERT_TRUE(client.peer()->send_frame(post_of(1567)));
    ASSERT_TRUE(pump_until([&] { return client_side.frames.size() == 1 && server_side.frames.size() == 1; }));
    EXPECT_EQ(client_side.frames[0].message, 0x61Du);
    EXPECT_EQ(server_side.frames[0].message, 1567u);
}

TEST(ChannelClientTest, ClientTrustsOnlyAPrivateFolderOfItsUser) {
    RecordingHandler server_side;
    ChannelServer server(server_side);
    ASSERT_TRUE(server.listen());
    ChannelToken token{};
    ASSERT_TRUE(make_channel_token(token));
    server.expect_child(getpid(), token);

    RecordingHandler client_side;
    // Socket, token and registration are all in order here, so the folder's mode is the one thing
    // left that can make the client refuse.
    ASSERT_EQ(chmod(server.folder().c_str(), 0755), 0);
    EXPECT_FALSE(ChannelClient(client_side).begin_join(server.socket_path(), token));
    // Put back to 0700, so that the refusals below come from the path or the environment and no
    // longer from the mode.
    ASSERT_EQ(chmod(server.folder().c_str(), 0700), 0);
    EXPECT_FALSE(ChannelClient(client_side).begin_join(server.folder() + "/missing", token));
    EXPECT_FALSE(ChannelClient(client_side).begin_join("channel", token));
    EXPECT_FALSE(ChannelClient(client_side).begin_join_from_environment());
    EXPECT_EQ(server_side.joined, 0);
}

}  // namespace
