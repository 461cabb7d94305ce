/*
 * Admits one started child at a time over a local socket and hands its frames to the handler. A
 * connection passes two gates: accept() checks the process behind the socket and makes its link
 * the joining one, then link_frame() checks the token in the first frame and promotes that link to
 * peer. Both gates look in m_expected, so expect_child() must run before the child's connection is
 * handled. link_closed() frees whichever of the two places the link held.
 */
#include "channel_server.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::detail {

ChannelServer::ChannelServer(ChannelHandler& handler) : m_handler(handler) {}

ChannelServer::~ChannelServer() {
    m_links.clear();
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    // The socket file goes before the folder, because rmdir removes only an empty directory.
    if (!m_socket_path.empty()) {
        ::unlink(m_socket_path.c_str());
    }
    if (!m_folder.empty()) {
        ::rmdir(m_folder.c_str());
    }
}

bool ChannelServer::listen() {
    m_folder = create_private_folder();
    if (m_folder.empty()) {
        return false;
    }
    m_socket_path = m_folder + "/channel";
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(QString::fromStdString(m_socket_path)) || ::chmod(m_socket_path.c_str(), 0600) != 0) {
        m_server.reset();
        return false;
    }
    // The server is also the context object, so the lambda that captures this is disconnected when
    // the server is destroyed.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { accept_connections(); });
    return true;
}

std::vector<std::pair<std::string, std::string>> ChannelServer::child_environment(ChannelToken& token) const {
    // The token goes to the caller and is not recorded here: the process id exists only once the
    // child runs, and expect_child() then ties the two together.
    if (m_socket_path.empty() || !make_channel_token(token)) {
        return {};
    }
    return {{channel_path_variable, m_socket_path}, {channel_token_variable, token_to_hex(token)}};
}

void ChannelServer::expect_child(pid_t pid, const ChannelToken& token) {
    m_expected[pid] = token;
}

void ChannelServer::forget_child(pid_t pid) {
    m_expected.erase(pid);
}

bool ChannelServer::wait_for_child(pid_t pid, uint32_t timeout_ms) {
    if (!m_server) {
        return false;
    }
    // One deadline covers both steps, connecting and proving the token: of 5000 ms, a connection
    // that took 1200 leaves 3800 for the token.
    const QDeadlineTimer deadline(static_cast<qint64>(timeout_ms));
    for (;;) {
        if (m_peer != nullptr && m_peer_pid == pid) {
            return true;
        }
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0) {
            return false;
        }
        if (m_joining != nullptr && m_joining_pid == pid) {
            // The joining place empties on success and on a closed link alike; the test at the top
            // of the loop tells which it was.
            m_joining->wait_until([&] { return m_joining == nullptr; }, static_cast<uint32_t>(remaining));
        } else {
            m_server->waitForNewConnection(static_cast<int>(remaining));
            accept_connections();
        }
    }
}

void ChannelServer::accept_connections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        accept(socket);
    }
}

// Nothing from a connection is read before the kernel has named its process.
void ChannelServer::accept(QLocalSocket* socket) {
    PeerCredentials credentials;
    const bool known = peer_credentials(static_cast<int>(socket->socketDescriptor()), credentials) &&
                       credentials.uid == ::getuid() && m_expected.count(credentials.pid) != 0;
    if (!known || m_peer != nullptr || m_joining != nullptr) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A pending socket is a child of the server object; without this the server's destruction
    // would delete it too.
    socket->setParent(nullptr);
    m_links.push_back(std::make_unique<ChannelLink>(socket, static_cast<LinkListener&>(*this)));
    m_joining = m_links.back().get();
    m_joining_pid = credentials.pid;
}

void ChannelServer::link_frame(ChannelLink& link, const ChannelFrame& frame) {
    if (&link == m_peer) {
        if (frame.kind == FrameKind::ready) {
            link.close();
            return;
        }
        m_handler.on_frame(link, frame);
        return;
    }
    if (&link != m_joining) {
        return;
    }
    const auto expected = m_expected.find(m_joining_pid);
    if (frame.kind != FrameKind::ready || expected == m_expected.end() ||
        !tokens_equal(frame.token, token_bytes(expected->second))) {
        link.close();
        return;
    }
    // Erasing the entry makes the token good for one join.
    m_expected.erase(expected);
    m_peer = &link;
    m_peer_pid = m_joining_pid;
    m_joining = nullptr;
    m_joining_pid = 0;
    ChannelFrame answer;
    answer.kind = FrameKind::ready;
    link.send_frame(answer);
    m_handler.on_peer_joined(link);
}

void ChannelServer::link_closed(ChannelLink& link) {
    if (&link == m_joining) {
        m_joining = nullptr;
        m_joining_pid = 0;
    } else if (&link == m_peer) {
        // The place is emptied first, so that the handler already finds peer() null.
        m_peer = nullptr;
        m_peer_pid = 0;
        m_handler.on_peer_lost();
    }
}

}  // namespace plat::detail
