// The mapping between Qt's keys and the virtual keys the program's handlers compare with.
#include "key_map.h"
#include "plat/types.h"
#include "plat/winmsg.h"

namespace plat::detail {
namespace {

// Translates between Qt keys and virtual keys, by arithmetic for letters, digits and function keys
// and by table scans, where the first match wins, for the others. A keypad flag travels beside the
// key because Qt gives keypad keys the same codes as the main ones. From the virtual key,
// scan_code_of then finds the scan code and extended bit that the keyboard handler packs into a
// message's lParam. The tables are constant, so the functions keep no state and need no order of
// calls.
struct KeyPair {
    int qt;
    uint32_t vk;
};

// Keys whose virtual key does not follow from a letter or digit. The first entry for a
// virtual key is its Qt key when tests synthesise it.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits on a US keyboard.
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// Searched before kKeys when the keypad flag is set, so Key_Plus gives VK_ADD there and
// VK_OEM_PLUS elsewhere. Period and Comma share VK_DECIMAL; the way back finds Period, which
// stands first.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Enter, VK_RETURN},
};

// The code alone does not identify a key: 0x47 is VK_HOME when extended and VK_NUMPAD0 + 7 when
// not.
struct ScanCode {
    uint32_t vk;
    uint8_t code;
    bool extended;
};

// Each virtual key has one entry. VK_RETURN is listed in its plain form only, as scan_code_of
// handles the keypad's Enter before it searches here.
constexpr ScanCode kScanCodes[] = {
    {VK_ESCAPE, 0x01, false}, {'1', 0x02, false}, {'2', 0x03, false}, {'3', 0x04, false},
    {'4', 0x05, false}, {'5', 0x06, false}, {'6', 0x07, false}, {'7', 0x08, false},
    {'8', 0x09, false}, {'9', 0x0A, false}, {'0', 0x0B, false}, {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false}, {VK_BACK, 0x0E, false}, {VK_TAB, 0x0F, false},
    {'Q', 0x10, false}, {'W', 0x11, false}, {'E', 0x12, false}, {'R', 0x13, false},
    {'T', 0x14, false}, {'Y', 0x15, false}, {'U', 0x16, false}, {'I', 0x17, false},
    {'O', 0x18, false}, {'P', 0x19, false}, {VK_OEM_4, 0x1A, false}, {VK_OEM_6, 0x1B, false},
    {VK_RETURN, 0x1C, false}, {VK_CONTROL, 0x1D, false}, {'A', 0x1E, false}, {'S', 0x1F, false},
    {'D', 0x20, false}, {'F', 0x21, false}, {'G', 0x22, false}, {'H', 0x23, false},
    {'J', 0x24, false}, {'K', 0x25, false}, {'L', 0x26, false}, {VK_OEM_1, 0x27, false},
    {VK_OEM_7, 0x28, false}, {VK_OEM_3, 0x29, false}, {VK_SHIFT, 0x2A, false},
    {VK_OEM_5, 0x2B, false}, {'Z', 0x2C, false}, {'X', 0x2D, false}, {'C', 0x2E, false},
    {'V', 0x2F, false}, {'B', 0x30, false}, {'N', 0x31, false}, {'M', 0x32, false},
    {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false}, {VK_OEM_2, 0x35, false},
    {VK_MULTIPLY, 0x37, false}, {VK_MENU, 0x38, false}, {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false}, {VK_F1, 0x3B, false}, {VK_F2, 0x3C, false}, {VK_F3, 0x3D, false},
    {VK_F4, 0x3E, false}, {VK_F5, 0x3F, false}, {VK_F6, 0x40, false}, {VK_F7, 0x41, false},
    {VK_F8, 0x42, false}, {VK_F9, 0x43, false}, {VK_F10, 0x44, false}, {VK_NUMLOCK, 0x45, false},
    {VK_SCROLL, 0x46, false}, {VK_HOME, 0x47, true}, {VK_UP, 0x48, true}, {VK_PRIOR, 0x49, true},
    {VK_SUBTRACT, 0x4A, false}, {VK_LEFT, 0x4B, true}, {VK_RIGHT, 0x4D, true}, {VK_ADD, 0x4E, false},
    {VK_END, 0x4F, true}, {VK_DOWN, 0x50, true}, {VK_NEXT, 0x51, true}, {VK_INSERT, 0x52, true},
    {VK_DELETE, 0x53, true}, {VK_F11, 0x57, false}, {VK_F12, 0x58, false},
    {VK_NUMPAD0 + 7, 0x47, false}, {VK_NUMPAD0 + 8, 0x48, false}, {VK_NUMPAD9, 0x49, false},
    {VK_NUMPAD0 + 4, 0x4B, false}, {VK_NUMPAD0 + 5, 0x4C, false}, {VK_NUMPAD0 + 6, 0x4D, false},
    {VK_NUMPAD0 + 1, 0x4F, false}, {VK_NUMPAD0 + 2, 0x50, false}, {VK_NUMPAD0 + 3, 0x51, false},
    {VK_NUMPAD0, 0x52, false}, {VK_DECIMAL, 0x53, false}, {VK_DIVIDE, 0x35, true},
};

}  // namespace

// Tries the keypad meanings first and falls through to the general rules when there is none, so
// Key_Left with the keypad flag still becomes VK_LEFT.
uint32_t virtual_key_from_qt(int key, bool keypad) {
    if (keypad) {
        // Key_7 on the keypad becomes VK_NUMPAD0 + 7; without the flag it becomes '7' below.
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + static_cast<uint32_t>(key - Qt::Key_0);
        for (const KeyPair& k : kKeypadKeys) {
            if (k.qt == key) return k.vk;
        }
    }
    // Virtual keys of letters and digits equal their ASCII capitals and digits, and both Qt ranges
    // run in the same order, so the offset carries over: Key_C is 2 past Key_A and gives 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint32_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint32_t>('0' + (key - Qt::Key_0));
    // Function keys above F12 are in no table either, so they end at 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    // Qt names the shifted symbol, not the key cap: Shift+1 arrives as Key_Exclam and is brought
    // back to '1' here.
    for (const KeyPair& k : kKeys) {
        if (k.qt == key) return k.vk;
    }
    // For 0 the keyboard handler sends no key-down or key-up message, though text the key typed is
    // still posted as characters.
    return 0;
}

// Not an exact inverse, since several Qt keys share a virtual key: Key_Colon gives VK_OEM_1, which
// comes back as Key_Semicolon.
int qt_key_from_virtual_key(uint32_t vk, bool* keypad) {
    // Cleared first, so each return below leaves a definite answer; callers that don't need it may
    // pass null.
    if (keypad) *keypad = false;
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    // Sets the flag because the Qt key returned is an ordinary digit: without it, Key_7 would
    // translate back to '7', not to the keypad key.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        if (keypad) *keypad = true;
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    }
    for (const KeyPair& k : kKeypadKeys) {
        // VK_RETURN is in both tables; skipping it here makes it come back as the main Key_Return
        // instead of the keypad's Key_Enter.
        if (k.vk == vk && vk != VK_RETURN) {
            if (keypad) *keypad = true;
            return k.qt;
        }
    }
    for (const KeyPair& k : kKeys) {
        if (k.vk == vk && !(vk >= '0' && vk <= '9')) return k.qt;
    }
    return Qt::Key_unknown;
}

// The keypad flag counts only for Return. Other keypad keys already differ by virtual key:
// VK_NUMPAD9 and VK_PRIOR share code 0x49, but only VK_PRIOR is extended.
uint8_t scan_code_of(uint32_t vk, bool keypad, bool* extended) {
    if (extended) *extended = false;
    // The keypad's Enter is the extended form of Return.
    if (vk == VK_RETURN && keypad) {
        if (extended) *extended = true;
        return 0x1C;
    }
    for (const ScanCode& s : kScanCodes) {
        if (s.vk == vk) {
            if (extended) *extended = s.extended;
            return s.code;
        }
    }
    // Keys with no entry, such as VK_PAUSE, get 0 with the extended flag left false, so the scan
    // code bits of their lParam stay zero.
    return 0;
}

}  // namespace plat::detail
