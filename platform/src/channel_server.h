#pragma once
// The listening side of the channel (the simulator). It accepts one peer at a time, and only
// a child it started: the kernel must report this user and that child's process id, and the
// child's first frame must carry the token that was handed to it.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <sys/types.h>
#include "channel_link.h"
#include "channel_security.h"

class QLocalServer;

namespace plat::detail {

// The environment entries that tell a started child where and how to join.
inline constexpr const char* channel_path_variable = "PLAT_CHANNEL";
inline constexpr const char* channel_token_variable = "PLAT_CHANNEL_TOKEN";

class ChannelServer : private LinkListener {
public:
    explicit ChannelServer(ChannelHandler& handler);
    ~ChannelServer() override;
    ChannelServer(const ChannelServer&) = delete;
    ChannelServer& operator=(const ChannelServer&) = delete;

    // Makes the private folder and starts listening on a socket of mode 0600 inside it.
    bool listen();
    const std::string& folder() const { return m_folder; }
    const std::string& socket_path() const { return m_socket_path; }

    // The environment for a child about to start: the socket path and a fresh token.
    std::vector<std::pair<std::string, std::string>> child_environment(ChannelToken& token) const;

    // The child with this process id may now join with that token, once.
    void expect_child(pid_t pid, const ChannelToken& token);
    void forget_child(pid_t pid);

    // Blocks until the child with this process id has joined (true) or the time is up.
    bool wait_for_child(pid_t pid, uint32_t timeout_ms);

    // The joined peer, or null.
    ChannelLink* peer() const { return m_peer; }
    pid_t peer_pid() const { return m_peer != nullptr ? m_peer_pid : 0; }

private:
    void accept_connections();
    void accept(::QLocalSocket* socket);
    void link_frame(ChannelLink& link, const ChannelFrame& frame) override;
    void link_closed(ChannelLink& link) override;

    ChannelHandler& m_handler;
    std::unique_ptr<QLocalServer> m_server;
    std::string m_folder;
    std::string m_socket_path;
    std::map<pid_t, ChannelToken> m_expected;

    // Links are kept until the server goes: a link may close while one of its own calls is
    // still on the stack (a wait that served a request which ended the peer).
    std::vector<std::unique_ptr<ChannelLink>> m_links;
    ChannelLink* m_joining = nullptr;
    pid_t m_joining_pid = 0;
    ChannelLink* m_peer = nullptr;
    pid_t m_peer_pid = 0;
};

}  // namespace plat::detail
