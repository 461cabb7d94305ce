// What the other program asks of this one. Each request names a window of this program
// (any other handle answers 0) and is handled as the same call made here would be.
#include <algorithm>
#include <string>
#include "chan_find_window.h"
#include "chan_messages.h"
#include "chan_peer.h"
#include "accelerator_keys.h"
#include "chan_popup.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "plat/app.h"
#include "plat/window.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// A text answer must fit in one frame with room for the rest of the reply.
constexpr uint32_t kMaxTextAnswer = max_frame_payload - 64;

bool own_window(Hwnd hwnd) { return find_record(hwnd) != nullptr; }

void take_post(const ChannelFrame& f) {
    if (!own_window(f.hwnd) || message_carries_pointer_to(f.hwnd, f.message)) return;
    // The other program ends this one's run as its own quit would.
    if (f.message == WM_QUIT) {
        post_quit_message(static_cast<int>(static_cast<int32_t>(f.wparam)));
        return;
    }
    post_message(f.hwnd, f.message, f.wparam, f.lparam);
}

void serve_send(ChannelLink& link, const ChannelFrame& f) {
    if (!own_window(f.hwnd)) {
        link.reply(f, 0);
        return;
    }
    if (f.message == WM_SETTEXT) {
        const LParam text = f.text ? reinterpret_cast<LParam>(f.text->c_str()) : 0;
        link.reply(f, static_cast<int32_t>(send_message(f.hwnd, WM_SETTEXT, f.wparam, text)));
        return;
    }
    if (f.message == WM_GETTEXT) {
        // The size comes from the other side: the buffer is never larger than an answer.
        const uint32_t size = std::min(f.wparam, kMaxTextAnswer + 1);
        std::string buffer(size, '\0');
        const LResult n = size == 0 ? 0 : send_message(f.hwnd, WM_GETTEXT, size, reinterpret_cast<LParam>(buffer.data()));
        buffer.resize(static_cast<size_t>(std::clamp<LResult>(n, 0, size == 0 ? 0 : size - 1)));
        const auto length = static_cast<int32_t>(buffer.size());
        link.reply(f, length, std::move(buffer));
        return;
    }
    if (message_carries_pointer_to(f.hwnd, f.message)) {
        link.reply(f, 0);
        return;
    }
    link.reply(f, static_cast<int32_t>(send_message(f.hwnd, f.message, f.wparam, f.lparam)));
}

void serve_get_text(ChannelLink& link, const ChannelFrame& f) {
    if (!own_window(f.hwnd)) {
        link.reply(f, 0);
        return;
    }
    std::string text = get_window_text(f.hwnd);
    if (text.size() > kMaxTextAnswer) text.resize(kMaxTextAnswer);
    const auto length = static_cast<int32_t>(text.size());
    link.reply(f, length, std::move(text));
}

int32_t serve_window_request(const ChannelFrame& f) {
    if (!own_window(f.hwnd)) return 0;
    switch (f.kind) {
    case FrameKind::child_by_id: return static_cast<int32_t>(get_dlg_item(f.hwnd, static_cast<uint32_t>(f.number)));
    case FrameKind::set_text: return set_window_text(f.hwnd, f.text ? f.text->c_str() : "") ? 1 : 0;
    case FrameKind::show: return show_window(f.hwnd, f.number) ? 1 : 0;
    case FrameKind::activate: return static_cast<int32_t>(set_active_window(f.hwnd));
    case FrameKind::enabled: return is_window_enabled(f.hwnd) ? 1 : 0;
    case FrameKind::box_open: return layer_box_holds_input() ? 1 : 0;
    case FrameKind::repaint:
        return redraw_window(f.hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW) ? 1 : 0;
    default: return 0;
    }
}

}  // namespace

void serve_peer_frame(ChannelLink& link, const ChannelFrame& f) {
    // A request of the other program is a message like any: what it changed may need idle
    // passes again (a post asks for them as it joins the queue).
    if (f.kind != FrameKind::post && f.kind != FrameKind::ready && f.kind != FrameKind::reply) want_idle();
    switch (f.kind) {
    case FrameKind::post: take_post(f); return;
    case FrameKind::send: serve_send(link, f); return;
    case FrameKind::get_text: serve_get_text(link, f); return;
    case FrameKind::find_window: {
        const char* class_name = f.class_name ? f.class_name->c_str() : nullptr;
        const char* title = f.text ? f.text->c_str() : nullptr;
        link.reply(f, static_cast<int32_t>(find_own_top_level(class_name, title)));
        return;
    }
    case FrameKind::open_popup:
        link.reply(f, static_cast<int32_t>(open_own_menu_bar_popup(f.hwnd, f.number, f.x, f.y)));
        return;
    case FrameKind::accelerator:
        link.reply(f, post_accelerator_command(static_cast<uint32_t>(f.number), static_cast<uint8_t>(f.x)) ? 1 : 0);
        return;
    case FrameKind::child_by_id:
    case FrameKind::set_text:
    case FrameKind::show:
    case FrameKind::activate:
    case FrameKind::repaint:
    case FrameKind::enabled:
    case FrameKind::box_open: link.reply(f, serve_window_request(f)); return;
    case FrameKind::ready:
    case FrameKind::reply: return;  // the link's own business
    }
}

}  // namespace plat::detail
