#pragma once
// Keyboard focus, mouse capture, cursors, and the input calls tests drive the real input
// path with.
#include <cstdint>
#include <string>
#include "plat/types.h"

namespace plat {

// WM_KILLFOCUS reaches the old window before WM_SETFOCUS reaches the new one. Answers the
// window that had the focus.
Hwnd set_focus(Hwnd hwnd);
Hwnd get_focus();

// While a window holds the capture every mouse message goes to it, in its client
// coordinates (negative outside it). Answers the previous holder.
Hwnd set_capture(Hwnd hwnd);
bool release_capture();
Hwnd get_capture();

// Standard cursors by IDC_* number; 0 for an unknown one.
Hcursor load_cursor(uint32_t idc);
// A cursor drawn for the program (or for `module`), by resource id; the same handle each
// time; 0 when there is no such resource or its image cannot be read.
Hcursor load_cursor_resource(int32_t id, const char* module = nullptr);
// Shows the cursor at once; answers the previous one.
Hcursor set_cursor(Hcursor cursor);
Hcursor get_cursor();

// The wait cursor while it lives; the previous cursor comes back on every path.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Hcursor m_previous;
};

// Pointer position on the desktop.
Point get_cursor_pos();
// Whether a virtual key is down now (high bit set, as a 16-bit state).
int16_t get_key_state(uint32_t virtual_key);

namespace testing {

enum : uint32_t { MOD_SHIFT = 1, MOD_CONTROL = 2, MOD_ALT = 4 };
enum class MouseButton { left, right, middle };

// Mouse input at a point in `hwnd`'s client coordinates, delivered to the widget Qt would
// deliver it to; the layer then routes it as real input.
void mouse_move(Hwnd hwnd, Point at, uint32_t modifiers = 0);
void mouse_down(Hwnd hwnd, Point at, MouseButton button = MouseButton::left, uint32_t modifiers = 0);
void mouse_up(Hwnd hwnd, Point at, MouseButton button = MouseButton::left, uint32_t modifiers = 0);
void click(Hwnd hwnd, Point at, MouseButton button = MouseButton::left, uint32_t modifiers = 0);
// The wheel turned by `delta` (120 a notch, positive away from the user) with the pointer at
// a point of `hwnd`'s client area.
void wheel(Hwnd hwnd, Point at, int delta, uint32_t modifiers = 0);
// Press, release, double-click press, release.
void double_click(Hwnd hwnd, Point at, MouseButton button = MouseButton::left);
// Press at `from` in `hwnd`, moves, release at `to` (in `hwnd`'s client coordinates), with
// the pointer grabbed by the pressed widget as Qt does.
void drag(Hwnd hwnd, Point from, Point to, int steps = 4);

// Keys reach the window holding the focus (or the active window).
void key_down(uint32_t virtual_key, uint32_t modifiers = 0);
void key_up(uint32_t virtual_key, uint32_t modifiers = 0);
// Down and up.
void key_press(uint32_t virtual_key, uint32_t modifiers = 0);
// Types UTF-8 text, one key event per character.
void type_text(const std::string& utf8);

}  // namespace testing
}  // namespace plat
