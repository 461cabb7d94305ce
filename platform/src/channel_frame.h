#pragma once
// What travels between the two programs: frames of a 32-bit little-endian length and a
// payload whose first byte says what it is. Handles, message numbers and parameters travel
// as 32-bit values; texts are Windows-1252 bytes with a 32-bit length.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::detail {

// A payload larger than this, or one that does not decode, closes the connection.
constexpr uint32_t max_frame_payload = 64 * 1024;
constexpr size_t channel_token_size = 16;

enum class FrameKind : uint8_t {
    ready = 1,        // joining: the token from the joining side, nothing back from the other
    post = 2,         // a message for the receiver's queue
    send = 3,         // a message handled at once and answered by a reply
    reply = 4,        // the answer to any request, by request number
    find_window = 5,  // class and title, each optional
    child_by_id = 6,  // the first direct child of hwnd with that control id
    set_text = 7,
    get_text = 8,
    show = 9,         // number: the show command
    activate = 10,
    repaint = 11,
    open_popup = 12,  // popup `number` of hwnd's menu bar at (x, y)
    enabled = 13,     // whether hwnd takes input
    box_open = 14,    // whether hwnd's program shows a box of the layer's own, which holds its input
    accelerator = 15,  // key `number` with modifiers `x` (ACCEL_*): a window's accelerator command, if any
};

// The three answers to open_popup, carried in the reply's result.
enum : int32_t { POPUP_OPENED = 0, POPUP_NO_MENU_BAR = 1, POPUP_NO_SUCH_POPUP = 2 };

// One decoded frame; a field not carried by its kind keeps its default.
struct ChannelFrame {
    FrameKind kind = FrameKind::post;
    uint32_t request = 0;  // numbers a request; its reply carries the same number
    uint32_t hwnd = 0;
    uint32_t message = 0;
    uint32_t wparam = 0;
    int32_t lparam = 0;
    int32_t number = 0;  // control id, show command, popup index or virtual key
    int32_t x = 0;
    int32_t y = 0;
    int32_t result = 0;
    std::optional<std::string> text;        // send, reply, set_text (always there), find_window's title
    std::optional<std::string> class_name;  // find_window
    std::string token;                      // ready

    friend bool operator==(const ChannelFrame&, const ChannelFrame&) = default;
};

// Whether the kind is answered by a reply.
bool is_request(FrameKind kind);

// The whole frame, length first. Answers false when the payload would exceed the maximum.
bool encode_frame(const ChannelFrame& frame, std::string& bytes);

// Decodes one payload. Anything but an exact, complete payload of a known kind is malformed.
bool decode_payload(std::string_view payload, ChannelFrame& frame);

// Cuts a byte stream into frames. Once malformed it stays so; the stream is then useless.
class FrameReader {
public:
    enum class Status { need_more, frame, malformed };

    void append(const char* data, size_t size);
    Status next(ChannelFrame& frame);

private:
    std::string m_buffer;
    size_t m_start = 0;
    bool m_malformed = false;
};

}  // namespace plat::detail
