/*
 * Runs one socket connection: outgoing frames are encoded and written, incoming bytes pass through
 * the FrameReader to handle, which keeps awaited replies and gives other frames to the listener.
 * Reading starts from the socket's signal or from wait_until, which request uses to block for its
 * reply. A listener may send a request of its own while a frame is being handled, so reading and
 * waiting can nest.
 */
#include "channel_link.h"
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace plat::detail {

ChannelLink::ChannelLink(QLocalSocket* socket, LinkListener& listener) : m_socket(socket), m_listener(listener) {
    // Queued: a frame's handler may run a nested loop (a dialog opened by the peer's send),
    // and the socket announces no more data while its own announcement is still on the stack.
    QObject::connect(m_socket, &QLocalSocket::readyRead, m_socket, [this] { read_available(); }, Qt::QueuedConnection);
    QObject::connect(m_socket, &QLocalSocket::disconnected, m_socket, [this] { close(); });
    QObject::connect(m_socket, &QLocalSocket::errorOccurred, m_socket, [this](QLocalSocket::LocalSocketError) {
        // An error that leaves the socket connected does not end the link.
        if (m_socket->state() != QLocalSocket::ConnectedState) {
            close();
        }
    });
}

ChannelLink::~ChannelLink() {
    // Drops the signal connections first, so the abort cannot call close and the listener hears
    // nothing from a link being destroyed.
    m_socket->disconnect();
    m_socket->abort();
    delete m_socket;
}

int ChannelLink::socket_descriptor() const {
    return static_cast<int>(m_socket->socketDescriptor());
}

bool ChannelLink::send_frame(const ChannelFrame& frame) {
    std::string bytes;
    if (m_closed || !encode_frame(frame, bytes)) {
        return false;
    }
    if (m_socket->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        return false;
    }
    m_socket->flush();
    return true;
}

bool ChannelLink::reply(const ChannelFrame& request, int32_t result, std::optional<std::string> text) {
    ChannelFrame answer;
    answer.kind = FrameKind::reply;
    answer.request = request.request;
    answer.result = result;
    answer.text = std::move(text);
    return send_frame(answer);
}

std::optional<ChannelFrame> ChannelLink::request(ChannelFrame frame, uint32_t timeout_ms) {
    const uint32_t number = m_next_request++;
    // After 4294967295 the counter wraps to 0 and is moved on to 1, so no request is numbered 0.
    if (m_next_request == 0) {
        m_next_request = 1;
    }
    frame.request = number;
    if (!send_frame(frame)) {
        return std::nullopt;
    }
    // Must come before the wait, since handle drops any reply whose number is not in this set.
    m_waiting.insert(number);
    // The result is not needed, as m_arrived tells whether the reply came. A nested request may
    // read this one's reply; it is stored by number and found here once the inner wait returns.
    wait_until([&] { return m_arrived.count(number) != 0; }, timeout_ms);
    m_waiting.erase(number);
    const auto it = m_arrived.find(number);
    if (it == m_arrived.end()) {
        return std::nullopt;
    }
    ChannelFrame answer = std::move(it->second);
    m_arrived.erase(it);
    return answer;
}

bool ChannelLink::wait_until(const std::function<bool()>& done, uint32_t timeout_ms) {
    const QDeadlineTimer deadline(static_cast<qint64>(timeout_ms));
    for (;;) {
        // Reading comes before the tests, so a timeout of 0 still handles what has already
        // arrived, and a reply received just before the link closed still counts.
        read_available();
        if (done()) {
            return true;
        }
        if (m_closed) {
            return false;
        }
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0) {
            return false;
        }
        m_socket->flush();
        if (!m_socket->waitForReadyRead(static_cast<int>(remaining)) &&
            m_socket->state() != QLocalSocket::ConnectedState) {
            // The peer may have sent its last frames just before leaving, and close would discard
            // them.
            read_available();
            close();
        }
    }
}

void ChannelLink::close() {
    if (m_closed) {
        return;
    }
    // Set before the abort, whose disconnected signal can call close again.
    m_closed = true;
    m_socket->abort();
    m_listener.link_closed(*this);
}

void ChannelLink::read_available() {
    if (m_closed) {
        return;
    }
    const QByteArray bytes = m_socket->readAll();
    m_reader.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    // Local to each call, because handle can lead back into read_available while this frame is in
    // use.
    ChannelFrame frame;
    for (;;) {
        switch (m_reader.next(frame)) {
            case FrameReader::Status::need_more:
                return;
            case FrameReader::Status::malformed:
                close();
                return;
            case FrameReader::Status::frame:
                handle(frame);
                if (m_closed) {
                    return;
                }
                break;
        }
    }
}

void ChannelLink::handle(const ChannelFrame& frame) {
    if (frame.kind == FrameKind::reply) {
        if (m_waiting.count(frame.request) != 0) {
            m_arrived[frame.request] = frame;
        }
        return;
    }
    m_listener.link_frame(*this, frame);
}

}  // namespace plat::detail
