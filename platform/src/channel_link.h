#pragma once
// One connection of the channel: frames in and out over a local socket, requests matched
// with their replies, and a blocking wait that serves what the peer sends meanwhile.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include "channel_frame.h"

class QLocalSocket;

namespace plat::detail {

class ChannelLink;

// The owner of a link (server or client) hears every frame but replies, which the link
// matches with its waiting requests itself.
class LinkListener {
public:
    virtual ~LinkListener() = default;
    virtual void link_frame(ChannelLink& link, const ChannelFrame& frame) = 0;
    virtual void link_closed(ChannelLink& link) = 0;
};

class ChannelLink {
public:
    // Takes the connected socket over.
    ChannelLink(QLocalSocket* socket, LinkListener& listener);
    ~ChannelLink();
    ChannelLink(const ChannelLink&) = delete;
    ChannelLink& operator=(const ChannelLink&) = delete;

    bool is_open() const { return !m_closed; }
    int socket_descriptor() const;

    // Queues a frame and pushes it out as far as the socket takes it without blocking.
    bool send_frame(const ChannelFrame& frame);

    // Answers a request with its number.
    bool reply(const ChannelFrame& request, int32_t result, std::optional<std::string> text = std::nullopt);

    // Numbers and sends a request, then blocks until its reply arrives, the link closes or the
    // time is up. Meanwhile the peer's frames reach the listener as they come (so its requests
    // are served at once), while nothing else of the process runs. A reply arriving after its
    // request gave up is dropped.
    std::optional<ChannelFrame> request(ChannelFrame frame, uint32_t timeout_ms);

    // Blocks on this socket alone until `done` answers true (true), or the link closes or the
    // time is up (false).
    bool wait_until(const std::function<bool()>& done, uint32_t timeout_ms);

    // Closes the connection (idempotent); the listener hears of it once.
    void close();

private:
    void read_available();
    void handle(const ChannelFrame& frame);

    QLocalSocket* m_socket;
    LinkListener& m_listener;
    FrameReader m_reader;
    bool m_closed = false;
    uint32_t m_next_request = 1;
    std::set<uint32_t> m_waiting;
    std::map<uint32_t, ChannelFrame> m_arrived;
};

// The side of the layer that acts on what the peer sends: it puts posts in the process's
// queue and serves requests at once, answering each through link.reply. It is called also
// while this side waits in a request of its own.
class ChannelHandler {
public:
    virtual ~ChannelHandler() = default;
    virtual void on_peer_joined(ChannelLink& link) = 0;
    virtual void on_frame(ChannelLink& link, const ChannelFrame& frame) = 0;
    virtual void on_peer_lost() = 0;
};

}  // namespace plat::detail
