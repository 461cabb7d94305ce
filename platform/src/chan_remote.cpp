/*
 * Turns calls on the other program's windows into frames. Each function fills a frame of its own
 * kind, and ask_peer sends it and waits for the reply, whose number or text becomes the return
 * value. Posting is the exception: it goes straight to the link and waits for nothing. All of it
 * runs on the layer's thread and depends on the link kept by PeerChannel.
 */
#include "chan_remote.h"
#include <algorithm>
#include <cstring>
#include "chan_messages.h"
#include "chan_peer.h"
#include "layer_check.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// The other program's slot range.
bool slot_is_peers(uint16_t slot) {
    // The two programs own opposite halves, so the slot alone tells whose window it is. Slots 0,
    // 0x8000 and 0xFFFF lie in neither range.
    return handle_range() == HandleRange::simulator ? slot >= 0x8001 && slot <= 0xFFFE
                                                    : slot >= 0x0001 && slot <= 0x7FFF;
}

ChannelFrame frame_for(FrameKind kind, Hwnd hwnd) {
    ChannelFrame frame;
    frame.kind = kind;
    frame.hwnd = hwnd;
    return frame;
}

std::optional<ChannelFrame> ask_peer(ChannelFrame frame) {
    check_layer_thread();
    PeerChannel& channel = PeerChannel::instance();
    ChannelLink* link = channel.link();
    if (!link) return std::nullopt;
    return link->request(std::move(frame), channel.send_timeout());
}

// A missing answer and an answer of 0 look the same to callers.
int32_t result_of(const std::optional<ChannelFrame>& answer) { return answer ? answer->result : 0; }

// The buffer's address stays here: only its size travels, and the returned text is copied in on
// this side.
LResult remote_get_text_message(Hwnd hwnd, WParam size, LParam buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    ChannelFrame frame = frame_for(FrameKind::send, hwnd);
    frame.message = WM_GETTEXT;
    // Capped, because plain narrowing would turn a size of 0x100000000 into 0.
    frame.wparam = static_cast<uint32_t>(std::min<WParam>(size, UINT32_MAX));
    const auto answer = ask_peer(std::move(frame));
    const std::string text = answer && answer->text ? *answer->text : std::string();
    // The size counts the terminator: with size 5, a 7-character text is cut to 4 characters plus
    // the zero, and 4 is returned. Without an answer the buffer becomes an empty string.
    const size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LResult>(n);
}

}  // namespace

// Only the low word counts: 0x00018001 is judged by slot 0x8001.
bool is_peer_handle(Hwnd hwnd) { return slot_is_peers(static_cast<uint16_t>(hwnd & 0xFFFF)); }

LResult remote_send(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    if (message == WM_GETTEXT) return remote_get_text_message(hwnd, wparam, lparam);
    ChannelFrame frame = frame_for(FrameKind::send, hwnd);
    frame.message = message;
    if (message == WM_SETTEXT) {
        frame.wparam = static_cast<uint32_t>(wparam);
        // A null pointer leaves the text absent, which the receiver passes on as null, not as an
        // empty string.
        if (lparam) frame.text = std::string(reinterpret_cast<const char*>(lparam));
    } else {
        // Refused before anything is sent, with the same 0 as a failed request.
        if (!message_travels_as_values(message, wparam, lparam)) return 0;
        frame.wparam = static_cast<uint32_t>(wparam);
        frame.lparam = static_cast<int32_t>(lparam);
    }
    return result_of(ask_peer(std::move(frame)));
}

bool remote_post(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    check_layer_thread();
    ChannelLink* link = PeerChannel::instance().link();
    if (!link || !message_travels_as_values(message, wparam, lparam)) return false;
    ChannelFrame frame = frame_for(FrameKind::post, hwnd);
    frame.message = message;
    frame.wparam = static_cast<uint32_t>(wparam);
    frame.lparam = static_cast<int32_t>(lparam);
    // True speaks for the sending only; the receiver may still drop the message.
    return link->send_frame(frame);
}

bool remote_set_text(Hwnd hwnd, const char* text) {
    ChannelFrame frame = frame_for(FrameKind::set_text, hwnd);
    // Null is sent as an empty text, so it clears the title.
    frame.text = std::string(text ? text : "");
    return result_of(ask_peer(std::move(frame))) != 0;
}

std::string remote_text(Hwnd hwnd) {
    const auto answer = ask_peer(frame_for(FrameKind::get_text, hwnd));
    return answer && answer->text ? *answer->text : std::string();
}

bool remote_show(Hwnd hwnd, int command) {
    ChannelFrame frame = frame_for(FrameKind::show, hwnd);
    frame.number = command;
    return result_of(ask_peer(std::move(frame))) != 0;
}

Hwnd remote_activate(Hwnd hwnd) {
    return static_cast<Hwnd>(result_of(ask_peer(frame_for(FrameKind::activate, hwnd))));
}

bool remote_enabled(Hwnd hwnd) { return result_of(ask_peer(frame_for(FrameKind::enabled, hwnd))) != 0; }

bool remote_box_open(Hwnd hwnd) { return result_of(ask_peer(frame_for(FrameKind::box_open, hwnd))) != 0; }

bool remote_repaint(Hwnd hwnd) { return result_of(ask_peer(frame_for(FrameKind::repaint, hwnd))) != 0; }

Hwnd remote_child_by_id(Hwnd parent, uint32_t id) {
    ChannelFrame frame = frame_for(FrameKind::child_by_id, parent);
    // The id crosses as a signed number and is cast back on the other side, so ids above
    // 0x7FFFFFFF keep their bits.
    frame.number = static_cast<int32_t>(id);
    return static_cast<Hwnd>(result_of(ask_peer(std::move(frame))));
}

Hwnd remote_find_window(const char* class_name, const char* title) {
    // No window is addressed, hence handle 0. A null class or title stays absent in the frame, and
    // the search there then accepts any.
    ChannelFrame frame = frame_for(FrameKind::find_window, 0);
    if (class_name) frame.class_name = std::string(class_name);
    if (title) frame.text = std::string(title);
    const Hwnd found = static_cast<Hwnd>(result_of(ask_peer(std::move(frame))));
    // Only a window of the other program is an answer.
    return is_peer_handle(found) ? found : 0;
}

bool remote_accelerator(uint32_t virtual_key, uint8_t modifiers) {
    ChannelFrame frame = frame_for(FrameKind::accelerator, 0);
    frame.number = static_cast<int32_t>(virtual_key);
    frame.x = modifiers;
    return result_of(ask_peer(std::move(frame))) != 0;
}

PopupOpen remote_open_menu_bar_popup(Hwnd frame_window, int32_t index, int32_t x, int32_t y) {
    ChannelFrame frame = frame_for(FrameKind::open_popup, frame_window);
    frame.number = index;
    frame.x = x;
    frame.y = y;
    const auto answer = ask_peer(std::move(frame));
    if (!answer) return PopupOpen::no_menu_bar;
    // An unknown result number counts as no menu bar, so a reply cannot yield a value outside the
    // enumeration.
    switch (answer->result) {
    case POPUP_OPENED: return PopupOpen::opened;
    case POPUP_NO_SUCH_POPUP: return PopupOpen::no_such_popup;
    default: return PopupOpen::no_menu_bar;
    }
}

}  // namespace plat::detail
