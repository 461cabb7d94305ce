/*
 * Converts a ChannelFrame to bytes and back, and cuts a received byte stream into frames.
 * encode_frame and decode_payload list the fields of each kind in the same order, and since the
 * bytes carry no field names, a change in one switch needs the same change in the other.
 * FrameReader collects bytes through append, and next hands out one decoded frame per call until
 * it asks for more.
 */
#include "channel_frame.h"

namespace plat::detail {

namespace {

class PayloadWriter {
public:
    explicit PayloadWriter(std::string& out) : m_out(out) {}

    void u8(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    // Lowest byte first, whatever the machine's own order: 300 is 0x12C and goes out as 2C 01 00
    // 00.
    void u32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) {
            m_out.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void text(const std::string& v) {
        u32(static_cast<uint32_t>(v.size()));
        m_out += v;
    }
    // A presence byte keeps a missing text apart from an empty one: missing is the single byte 00,
    // empty is 01 followed by a length of four zero bytes.
    void optional_text(const std::optional<std::string>& v) {
        u8(v ? 1 : 0);
        if (v) {
            text(*v);
        }
    }

private:
    std::string& m_out;
};

// Every read fails once the payload is exhausted or a value is impossible; the caller checks
// ok() and that nothing is left at the end.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view in) : m_in(in) {}

    uint8_t u8() {
        if (!take(1)) return 0;
        // take has already moved m_pos past the byte, so the value lies just behind it.
        return static_cast<uint8_t>(m_in[m_pos - 1]);
    }
    uint32_t u32() {
        if (!take(4)) return 0;
        uint32_t v = 0;
        // Starts from the last of the four bytes, the most significant one, and shifts each lower
        // byte in beneath it.
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<uint8_t>(m_in[m_pos - 4 + static_cast<size_t>(i)]);
        }
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    std::string text() {
        const uint32_t length = u32();
        // The length comes from the peer, so it is compared with the bytes really left before
        // anything is copied. When u32 itself failed, its 0 must not pass for an empty text.
        if (!m_ok || length > m_in.size() - m_pos) {
            m_ok = false;
            return {};
        }
        std::string v(m_in.substr(m_pos, length));
        m_pos += length;
        return v;
    }
    std::optional<std::string> optional_text() {
        const uint8_t present = u8();
        // Only 0 and 1 are valid here, so a given optional text has exactly one encoding.
        if (present > 1) {
            m_ok = false;
        }
        if (!m_ok || present == 0) {
            return std::nullopt;
        }
        return text();
    }
    // Takes everything that is left without a length in front, so it can only serve the last field
    // of a payload.
    std::string rest() {
        std::string v(m_in.substr(m_pos));
        m_pos = m_in.size();
        return v;
    }
    bool finished_cleanly() const { return m_ok && m_pos == m_in.size(); }

private:
    // m_pos never passes the end of the input, so the subtraction cannot wrap, while m_pos + n
    // could for a huge n. After one failure every later take fails too, which lets decode_payload
    // read all fields and check once at the end.
    bool take(size_t n) {
        if (!m_ok || n > m_in.size() - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    std::string_view m_in;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Each byte goes through uint8_t first, because a plain char of 0x80 or above may be negative and
// would spread its sign over the higher bits.
uint32_t read_length(const char* p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) | static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}

}  // namespace

// Lists the kinds without an answer, so a new kind counts as a request unless it is added here.
bool is_request(FrameKind kind) {
    return kind != FrameKind::ready && kind != FrameKind::post && kind != FrameKind::reply;
}

bool encode_frame(const ChannelFrame& f, std::string& bytes) {
    std::string payload;
    PayloadWriter w(payload);
    w.u8(static_cast<uint8_t>(f.kind));
    switch (f.kind) {
        case FrameKind::ready:
            payload += f.token;
            break;
        case FrameKind::post:
            w.u32(f.hwnd); w.u32(f.message); w.u32(f.wparam); w.i32(f.lparam);
            break;
        case FrameKind::send:
            w.u32(f.request); w.u32(f.hwnd); w.u32(f.message); w.u32(f.wparam); w.i32(f.lparam);
            w.optional_text(f.text);
            break;
        case FrameKind::reply:
            w.u32(f.request); w.i32(f.result); w.optional_text(f.text);
            break;
        case FrameKind::find_window:
            w.u32(f.request); w.optional_text(f.class_name); w.optional_text(f.text);
            break;
        case FrameKind::child_by_id:
        case FrameKind::show:
            w.u32(f.request); w.u32(f.hwnd); w.i32(f.number);
            break;
        case FrameKind::set_text:
            // This kind has no presence byte: a missing text is sent as an empty one and arrives
            // as a present, empty string.
            w.u32(f.request); w.u32(f.hwnd); w.text(f.text.value_or(std::string()));
            break;
        case FrameKind::get_text:
        case FrameKind::activate:
        case FrameKind::repaint:
        case FrameKind::enabled:
        case FrameKind::box_open:
            w.u32(f.request); w.u32(f.hwnd);
            break;
        case FrameKind::open_popup:
            w.u32(f.request); w.u32(f.hwnd); w.i32(f.number); w.i32(f.x); w.i32(f.y);
            break;
        case FrameKind::accelerator:
            w.u32(f.request); w.i32(f.number); w.i32(f.x);
            break;
    }
    // Checked before bytes is touched, so a refused frame leaves the caller's string as it was. A
    // payload of exactly 65536 bytes still passes.
    if (payload.size() > max_frame_payload) {
        return false;
    }
    bytes.clear();
    PayloadWriter(bytes).u32(static_cast<uint32_t>(payload.size()));
    bytes += payload;
    return true;
}

// Decodes into a local frame and moves it out at the end, so the caller's frame is unchanged on
// failure. An empty payload reads as kind 0 and is refused by the range check.
bool decode_payload(std::string_view payload, ChannelFrame& out) {
    PayloadReader r(payload);
    ChannelFrame f;
    const uint8_t kind = r.u8();
    // The range is tested before the cast and relies on the kinds being numbered without gaps. A
    // kind added after accelerator needs this upper bound moved.
    if (kind < static_cast<uint8_t>(FrameKind::ready) || kind > static_cast<uint8_t>(FrameKind::accelerator)) {
        return false;
    }
    f.kind = static_cast<FrameKind>(kind);
    switch (f.kind) {
        case FrameKind::ready:
            f.token = r.rest();
            // Either a full token of 16 bytes or none at all, the latter being the answer to a
            // join.
            if (!f.token.empty() && f.token.size() != channel_token_size) {
                return false;
            }
            break;
        case FrameKind::post:
            f.hwnd = r.u32(); f.message = r.u32(); f.wparam = r.u32(); f.lparam = r.i32();
            break;
        case FrameKind::send:
            f.request = r.u32(); f.hwnd = r.u32(); f.message = r.u32(); f.wparam = r.u32(); f.lparam = r.i32();
            f.text = r.optional_text();
            break;
        case FrameKind::reply:
            f.request = r.u32(); f.result = r.i32(); f.text = r.optional_text();
            break;
        case FrameKind::find_window:
            f.request = r.u32(); f.class_name = r.optional_text(); f.text = r.optional_text();
            break;
        case FrameKind::child_by_id:
        case FrameKind::show:
            f.request = r.u32(); f.hwnd = r.u32(); f.number = r.i32();
            break;
        case FrameKind::set_text:
            f.request = r.u32(); f.hwnd = r.u32(); f.text = r.text();
            break;
        case FrameKind::get_text:
        case FrameKind::activate:
        case FrameKind::repaint:
        case FrameKind::enabled:
        case FrameKind::box_open:
            f.request = r.u32(); f.hwnd = r.u32();
            break;
        case FrameKind::open_popup:
            f.request = r.u32(); f.hwnd = r.u32(); f.number = r.i32(); f.x = r.i32(); f.y = r.i32();
            break;
        case FrameKind::accelerator:
            f.request = r.u32(); f.number = r.i32(); f.x = r.i32();
            break;
    }
    // Catches fields that ran past the end as well as bytes left over after the last field.
    if (!r.finished_cleanly()) {
        return false;
    }
    out = std::move(f);
    return true;
}

void FrameReader::append(const char* data, size_t size) {
    if (m_malformed) {
        return;
    }
    // Drop what has been consumed before the buffer grows again.
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    } else if (m_start > max_frame_payload) {
        // Erasing moves the unread tail to the front, so it waits until more than 64 KiB has been
        // consumed instead of happening on each append.
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    m_buffer.append(data, size);
}

// A frame with a 5-byte payload takes 9 bytes. With 7 of them here the answer is need_more and
// m_start stays put, so the next call reads the same length again.
FrameReader::Status FrameReader::next(ChannelFrame& frame) {
    if (m_malformed) {
        return Status::malformed;
    }
    const size_t available = m_buffer.size() - m_start;
    if (available < 4) {
        return Status::need_more;
    }
    const uint32_t length = read_length(m_buffer.data() + m_start);
    // A payload needs at least its kind byte, so 0 is impossible. Too large a length is refused at
    // once, without waiting for its bytes to pile up.
    if (length == 0 || length > max_frame_payload) {
        m_malformed = true;
        return Status::malformed;
    }
    if (available - 4 < length) {
        return Status::need_more;
    }
    // This view points into m_buffer and is valid only until the next append; decode_payload
    // copies the texts out of it.
    const std::string_view payload(m_buffer.data() + m_start + 4, length);
    m_start += 4 + length;
    if (!decode_payload(payload, frame)) {
        m_malformed = true;
        return Status::malformed;
    }
    return Status::frame;
}

}  // namespace plat::detail
