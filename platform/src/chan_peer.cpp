/*
 * Holds the process's single channel object and its link. A start with a channel path in the
 * environment makes a client; without a client, the first need for a server makes a listening one.
 * Joining and losing the peer arrive as handler callbacks, which set and clear the link that
 * senders test first.
 */
#include "chan_peer.h"
#include <cstdlib>
#include "plat/channel.h"

namespace plat::detail {

PeerChannel& PeerChannel::instance() {
    static PeerChannel channel;
    return channel;
}

void PeerChannel::join_starter() {
    if (m_join_tried) return;
    // Set before the attempt, so a failed join is not repeated.
    m_join_tried = true;
    if (std::getenv(channel_path_variable) == nullptr) return;
    m_client = std::make_unique<ChannelClient>(static_cast<ChannelHandler&>(*this));
    if (!m_client->begin_join_from_environment()) m_client.reset();
    // The token admits one process once: programs this one starts must not inherit it.
    ::unsetenv(channel_path_variable);
    ::unsetenv(channel_token_variable);
}

ChannelServer* PeerChannel::server() {
    if (m_client) return nullptr;
    if (!m_server) {
        m_server = std::make_unique<ChannelServer>(static_cast<ChannelHandler&>(*this));
        // A failed listen leaves no server behind, so the next call tries again.
        if (!m_server->listen()) m_server.reset();
    }
    return m_server.get();
}

void PeerChannel::on_peer_joined(ChannelLink& link) { m_link = &link; }

void PeerChannel::on_frame(ChannelLink& link, const ChannelFrame& frame) { serve_peer_frame(link, frame); }

void PeerChannel::on_peer_lost() { m_link = nullptr; }

}  // namespace plat::detail

namespace plat {

bool peer_connected() { return detail::PeerChannel::instance().link() != nullptr; }

namespace testing {

void set_peer_send_timeout(uint32_t milliseconds) { detail::PeerChannel::instance().set_send_timeout(milliseconds); }

std::string channel_socket_path() {
    const detail::ChannelServer* server = detail::PeerChannel::instance().listening_server();
    return server ? server->socket_path() : std::string();
}

}  // namespace testing
}  // namespace plat
