// Key events become WM_KEYDOWN / WM_KEYUP for the focus window (WM_SYSKEY* while Alt is held)
// and WM_CHAR with the Windows-1252 byte of each typed character, queued as if translated
// from the key-down before it is handled.
#include <QGuiApplication>
#include "input_events.h"
#include "input_state.h"
#include "key_map.h"
#include "message_dispatch.h"
#include "message_pump.h"
#include "plat/text.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

LParam key_lparam(uint32_t vk, bool keypad, bool up, bool repeat, bool alt) {
    bool extended = false;
    const uint8_t scan = scan_code_of(vk, keypad, &extended);
    uint32_t lp = 1u | (static_cast<uint32_t>(scan) << 16);
    if (extended) lp |= 1u << 24;
    if (alt) lp |= 1u << 29;
    if (up || repeat) lp |= 1u << 30;
    if (up) lp |= 1u << 31;
    return static_cast<LParam>(static_cast<int32_t>(lp));
}

}  // namespace

void handle_key_event(QWidget* widget, QKeyEvent* e) {
    e->accept();
    note_modifiers(e->modifiers(), QGuiApplication::mouseButtons());
    // Keys go to the focus window when it lies in the window Qt delivered them to (the active
    // one), else to that window itself.
    WindowRecord* delivered = top_level_of(record_from_widget(widget));
    WindowRecord* target = find_record(get_focus());
    if (!target || (delivered && top_level_of(target) != delivered)) target = delivered;
    if (!target || !record_enabled(target) || input_blocked_for(target)) return;

    const bool up = e->type() == QEvent::KeyRelease;
    const bool keypad = e->modifiers().testFlag(Qt::KeypadModifier);
    const uint32_t vk = virtual_key_from_qt(e->key(), keypad);
    const bool alt = e->modifiers().testFlag(Qt::AltModifier) && !e->modifiers().testFlag(Qt::ControlModifier);
    const bool repeat = !up && (e->isAutoRepeat() || key_is_down(vk));
    note_key(vk, !up);

    want_idle();
    serve_posted_before_input();
    const Hwnd hwnd = target->hwnd;
    if (!find_record(hwnd)) return;
    if (!up) {
        const QString text = e->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text.at(i).unicode();
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                ++i;
            }
            post_message(hwnd, alt ? WM_SYSCHAR : WM_CHAR, unicode_to_cp1252(c), key_lparam(vk, keypad, false, repeat, alt));
        }
    }
    if (vk != 0) {
        const Uint message = up ? (alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP)
                                : (alt || vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN);
        send_message(hwnd, message, vk, key_lparam(vk, keypad, up, repeat, alt));
    }
    note_message_served();
}

}  // namespace plat::detail
