#pragma once
// This program's end of the channel to the other program of the system: the listening
// server of a program that starts the other one, or the joining client of a started one,
// and the joined link, if any.
#include <cstdint>
#include <memory>
#include "channel_client.h"
#include "channel_server.h"

namespace plat::detail {

class PeerChannel : private ChannelHandler {
public:
    static PeerChannel& instance();

    // A program started by another of the system joins it the first time one of its loops
    // runs: its windows exist by then, so the starter may look for them as soon as it
    // hears of the join. Later calls do nothing.
    void join_starter();

    // The server, listening from its first use; null when no socket could be made, or when
    // this program is itself a started one.
    ChannelServer* server();
    const ChannelServer* listening_server() const { return m_server.get(); }

    // The joined peer's link, or null.
    ChannelLink* link() const { return m_link; }

    uint32_t send_timeout() const { return m_send_timeout_ms; }
    void set_send_timeout(uint32_t milliseconds) { m_send_timeout_ms = milliseconds; }

private:
    PeerChannel() = default;
    void on_peer_joined(ChannelLink& link) override;
    void on_frame(ChannelLink& link, const ChannelFrame& frame) override;
    void on_peer_lost() override;

    std::unique_ptr<ChannelServer> m_server;
    std::unique_ptr<ChannelClient> m_client;
    ChannelLink* m_link = nullptr;
    bool m_join_tried = false;
    uint32_t m_send_timeout_ms = 5000;
};

// Serves one frame from the peer: queues its posts, answers its requests (chan_serve.cpp).
void serve_peer_frame(ChannelLink& link, const ChannelFrame& frame);

// Called as a loop starts (event_loops.cpp).
inline void join_starter_program() { PeerChannel::instance().join_starter(); }

}  // namespace plat::detail
