/*
 * Joins the channel from the started side: begin_join connects to the socket and sends the token
 * in a ready frame, and the join is complete once link_frame sees an empty ready frame come back.
 * That answer is read by wait_for_join or by the link's own socket signals. Until then no frame
 * reaches the handler; afterwards every frame but another ready does.
 */
#include "channel_client.h"
#include <QLocalSocket>
#include <cstdlib>
#include <unistd.h>
#include "channel_server.h"

namespace plat::detail {

namespace {

constexpr int connect_timeout_ms = 2000;

// Gives "/run/a" for "/run/a/s", and an empty string for "s" or "/s", which begin_join refuses.
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

ChannelClient::ChannelClient(ChannelHandler& handler) : m_handler(handler) {}

ChannelClient::~ChannelClient() = default;

bool ChannelClient::begin_join(const std::string& socket_path, const ChannelToken& token) {
    // A link stays here even after it closes, so only an attempt that failed before creating one
    // can be repeated.
    if (m_link) {
        return false;
    }
    const std::string folder = folder_of(socket_path);
    if (folder.empty() || !folder_is_private(folder)) {
        return false;
    }
    auto* socket = new QLocalSocket;
    socket->connectToServer(QString::fromStdString(socket_path));
    PeerCredentials credentials;
    // The user at the other end is checked before the token is sent.
    if (!socket->waitForConnected(connect_timeout_ms) ||
        !peer_credentials(static_cast<int>(socket->socketDescriptor()), credentials) ||
        credentials.uid != ::getuid()) {
        socket->abort();
        delete socket;
        return false;
    }
    m_link = std::make_unique<ChannelLink>(socket, static_cast<LinkListener&>(*this));
    ChannelFrame hello;
    hello.kind = FrameKind::ready;
    hello.token = token_bytes(token);
    return m_link->send_frame(hello);
}

bool ChannelClient::begin_join_from_environment() {
    const char* path = std::getenv(channel_path_variable);
    const char* hex = std::getenv(channel_token_variable);
    ChannelToken token{};
    if (path == nullptr || hex == nullptr || !token_from_hex(hex, token)) {
        return false;
    }
    return begin_join(path, token);
}

bool ChannelClient::wait_for_join(uint32_t timeout_ms) {
    if (!m_link) {
        return false;
    }
    return m_link->wait_until([this] { return m_joined; }, timeout_ms);
}

void ChannelClient::link_frame(ChannelLink& link, const ChannelFrame& frame) {
    if (!m_joined) {
        if (frame.kind != FrameKind::ready || !frame.token.empty()) {
            link.close();
            return;
        }
        // Set before the callback so that peer() already answers the link inside it.
        m_joined = true;
        m_handler.on_peer_joined(link);
        return;
    }
    if (frame.kind == FrameKind::ready) {
        link.close();
        return;
    }
    m_handler.on_frame(link, frame);
}

void ChannelClient::link_closed(ChannelLink&) {
    const bool was_joined = m_joined;
    m_joined = false;
    if (was_joined) {
        m_handler.on_peer_lost();
    }
}

}  // namespace plat::detail

