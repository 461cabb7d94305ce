// The typed calls of the control classes that need more than one message.
#include "plat/controls.h"

namespace plat {
namespace {

// A text read by a message without a buffer size: the length first, then the text.
std::string read_item_text(Hwnd hwnd, Uint length_message, Uint text_message, WParam index) {
    const LResult length = send_message(hwnd, length_message, index);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LResult copied = send_message(hwnd, text_message, index, reinterpret_cast<LParam>(text.data()));
    text.resize(copied > 0 && copied <= length ? static_cast<size_t>(copied) : 0);
    return text;
}

}  // namespace

std::string ListBox::get_text(int index) const {
    return read_item_text(hwnd(), LB_GETTEXTLEN, LB_GETTEXT, static_cast<WParam>(index));
}

std::string ComboBox::get_lb_text(int index) const {
    return read_item_text(hwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WParam>(index));
}

}  // namespace plat
