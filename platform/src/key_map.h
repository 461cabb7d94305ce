#pragma once
// Qt keys and virtual keys, and the PC scan codes that go into key messages' lParam.
#include <Qt>
#include <cstdint>

namespace plat::detail {

// 0 for a key without a virtual key.
uint32_t virtual_key_from_qt(int qt_key, bool keypad);
// The Qt key for a virtual key (Qt::Key_unknown for none), and whether it is on the keypad.
int qt_key_from_virtual_key(uint32_t vk, bool* keypad);
// Set-1 scan code, and whether the key is an extended one.
uint8_t scan_code_of(uint32_t vk, bool keypad, bool* extended);

}  // namespace plat::detail
