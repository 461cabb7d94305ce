#pragma once
// A plain local socket of this process speaking the channel's frames by hand, for tests that
// stand in for the other program, or for any other process, at the byte level.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "../../platform/src/channel_frame.h"

namespace channel_test {

using namespace plat::detail;

// A bound on waiting for the other side, not a measure of speed.
inline constexpr int patience_ms = 10000;

inline bool pump_until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(patience_ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline std::string bytes_of(const ChannelFrame& frame) {
    std::string bytes;
    EXPECT_TRUE(encode_frame(frame, bytes));
    return bytes;
}

inline ChannelFrame ready_with(const std::string& token) {
    ChannelFrame f;
    f.kind = FrameKind::ready;
    f.token = token;
    return f;
}

// A plain socket of this process, speaking the protocol by hand.
class RawPeer {
public:
    explicit RawPeer(const std::string& path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawPeer() { close(); }

    bool connected() const { return m_fd >= 0; }
    void close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

    void write(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            done += static_cast<size_t>(n);
        }
    }

    // Reads what has come, waiting at most `wait_ms`; false once the other end has closed.
    bool read_some(int wait_ms) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, wait_ms) <= 0) {
            return !m_eof;
        }
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) {
            m_eof = true;
            return false;
        }
        m_reader.append(buffer, static_cast<size_t>(n));
        return true;
    }

    bool next_frame(ChannelFrame& frame) { return m_reader.next(frame) == FrameReader::Status::frame; }

    // For a peer living on its own thread: blocks (bounded) for the next frame.
    bool wait_frame(ChannelFrame& frame) {
        const QDeadlineTimer deadline(patience_ms);
        while (!next_frame(frame)) {
            if (deadline.hasExpired() || !read_some(50)) {
                return false;
            }
        }
        return true;
    }

    bool closed_by_other_end() {
        read_some(0);
        return m_eof;
    }

private:
    int m_fd = -1;
    bool m_eof = false;
    FrameReader m_reader;
};

}  // namespace channel_test
