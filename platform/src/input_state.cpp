// Pointer position, key states and modifier states as the last events left them.
#include "input_state.h"
#include <array>
#include "plat/input.h"
#include "plat/winmsg.h"
#include "window_record.h"

namespace plat::detail {
namespace {
// Holds one pointer position and one table of pressed keys for the whole process. The note
// functions write them as events arrive, and get_cursor_pos and get_key_state answer from them
// without asking Qt.
QPoint g_pointer;
std::array<bool, 256> g_keys{};
}  // namespace

void note_pointer(const QPoint& global) { g_pointer = global; }
QPoint last_pointer() { return g_pointer; }

void note_modifiers(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    // Overwrites both ways, so a modifier whose release never arrived is corrected by the next
    // event.
    g_keys[VK_SHIFT] = m.testFlag(Qt::ShiftModifier);
    g_keys[VK_CONTROL] = m.testFlag(Qt::ControlModifier);
    g_keys[VK_MENU] = m.testFlag(Qt::AltModifier);
    g_keys[VK_LBUTTON] = b.testFlag(Qt::LeftButton);
    g_keys[VK_RBUTTON] = b.testFlag(Qt::RightButton);
    g_keys[VK_MBUTTON] = b.testFlag(Qt::MiddleButton);
}

void note_key(uint32_t vk, bool down) {
    if (vk < g_keys.size()) g_keys[vk] = down;
}

bool key_is_down(uint32_t vk) { return vk < g_keys.size() && g_keys[vk]; }

void remember_focus(WindowRecord* top_level, Hwnd focus) {
    if (top_level) top_level->last_focus = focus;
}

}  // namespace plat::detail

namespace plat {

Point get_cursor_pos() {
    const QPoint p = detail::last_pointer();
    return Point{p.x(), p.y()};
}

int16_t get_key_state(uint32_t virtual_key) {
    // The high bit makes the result -32768, so callers may test for a negative value; the low
    // toggle bit is never set.
    return detail::key_is_down(virtual_key) ? static_cast<int16_t>(0x8000) : 0;
}

}  // namespace plat
