#pragma once
// The joining side of the channel (a program started by the simulator). It trusts a server
// only in a private folder of this user's and only when the kernel reports this user at the
// other end; it proves itself with the token from its environment.
#include <memory>
#include <string>
#include "channel_link.h"
#include "channel_security.h"

namespace plat::detail {

class ChannelClient : private LinkListener {
public:
    explicit ChannelClient(ChannelHandler& handler);
    ~ChannelClient() override;
    ChannelClient(const ChannelClient&) = delete;
    ChannelClient& operator=(const ChannelClient&) = delete;

    // Connects and sends the token; the join completes when the server answers, heard by the
    // handler's on_peer_joined. False when the server is not to be trusted or not there.
    bool begin_join(const std::string& socket_path, const ChannelToken& token);

    // The same with the socket path and token that the environment names.
    bool begin_join_from_environment();

    // Blocks until joined (true), refused or out of time.
    bool wait_for_join(uint32_t timeout_ms);

    bool joined() const { return m_joined; }
    ChannelLink* peer() const { return m_joined ? m_link.get() : nullptr; }

private:
    void link_frame(ChannelLink& link, const ChannelFrame& frame) override;
    void link_closed(ChannelLink& link) override;

    ChannelHandler& m_handler;
    std::unique_ptr<ChannelLink> m_link;
    bool m_joined = false;
};

}  // namespace plat::detail
