#pragma once
// Menus, popup menus and accelerators.
//
// A menu is a handle to a list of items: commands (with an id), separators (id 0) and popups
// (a menu of their own, id -1). A menu bar belongs to a top-level window; a popup opens from
// the bar or from track_popup_menu. Before a popup opens its owner gets WM_INITMENUPOPUP and,
// when the owner is a frame, command enabling asks the frame's route about every item with an
// id; the popup then runs a nested loop (no idle processing; timers, posts and paints flow).
// A chosen item posts WM_COMMAND (id, 0) to the owner once the popup has closed.
//
// Accelerator tables map a virtual key with exactly the given modifiers to a command; a frame's
// table is translated by the outermost loop only, ahead of the menu bar's own keys.
//
// Texts are Windows-1252 bytes and show as written: '&' marks a mnemonic, "&&" shows one '&',
// a tab puts the rest at the right. A dead handle makes a call do nothing and answer 0 (or -1
// where -1 is the failure answer).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include "plat/resource.h"
#include "plat/types.h"

namespace plat {

// Item flags (insert, append, modify) and item states.
enum : uint32_t {
    MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400,
    MF_STRING = 0x0000, MF_SEPARATOR = 0x0800, MF_POPUP = 0x0010,
    MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
    MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008,
};

// track_popup_menu
enum : uint32_t {
    TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002,
    TPM_LEFTALIGN = 0x0000, TPM_CENTERALIGN = 0x0004, TPM_RIGHTALIGN = 0x0008,
    TPM_TOPALIGN = 0x0000, TPM_VCENTERALIGN = 0x0010, TPM_BOTTOMALIGN = 0x0020,
    TPM_RETURNCMD = 0x0100,
};

// Answered for a missing item, a popup's id and a failed state change.
constexpr uint32_t MENU_NO_ITEM = 0xFFFFFFFF;

// ---------------------------------------------------------------------------------------
// Menus

// An empty menu bar / an empty popup.
Hmenu create_menu();
Hmenu create_popup_menu();
// A menu bar built from a menu template; its popups are new menus. 0 when no template has id.
Hmenu load_menu(int32_t id, const char* module = nullptr);
// Destroys the menu and the popups it holds. A bar still set on a window is taken off first.
bool destroy_menu(Hmenu menu);
bool is_menu(Hmenu menu);

// Sets (or with 0 removes) a top-level window's menu bar; the client area shrinks or grows by
// the bar's height, with WM_SIZE. The previous bar is not destroyed. A window's bar is
// destroyed with the window.
bool set_menu(Hwnd hwnd, Hmenu menu);
Hmenu get_menu(Hwnd hwnd);
// Shows the bar's current items (changes to a bar already show at once; kept for callers
// written that way).
bool draw_menu_bar(Hwnd hwnd);

// -1 for a dead handle.
int get_menu_item_count(Hmenu menu);
// The id of the item at `position`: 0 for a separator, MENU_NO_ITEM for a popup or no item.
uint32_t get_menu_item_id(Hmenu menu, int position);
// The popup at `position`, or 0.
Hmenu get_sub_menu(Hmenu menu, int position);
// Copies the item's text (at most size - 1 bytes, always terminated) and answers the bytes
// copied; with a null buffer it answers the text's length. 0 for no item.
int get_menu_string(Hmenu menu, uint32_t item, char* buffer, int size, uint32_t flags);
std::string get_menu_string(Hmenu menu, uint32_t item, uint32_t flags);
// MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP (a popup's item count in bits
// 8-15); MENU_NO_ITEM for no item.
uint32_t get_menu_state(Hmenu menu, uint32_t item, uint32_t flags);

// `item` is a command id (searched in the popups too) or, with MF_BYPOSITION, a position.
// `id_or_popup` is the command id, or with MF_POPUP the popup's handle. A popup cannot be
// put inside itself.
bool append_menu(Hmenu menu, uint32_t flags, uintptr_t id_or_popup, const char* text);
// Inserts before the item named; by position, one past the end or MENU_NO_ITEM appends.
bool insert_menu(Hmenu menu, uint32_t item, uint32_t flags, uintptr_t id_or_popup, const char* text);
// Replaces the item; a popup it held is destroyed unless the new item holds the same one.
bool modify_menu(Hmenu menu, uint32_t item, uint32_t flags, uintptr_t id_or_popup, const char* text);
// Takes the item out; delete_menu destroys a popup it held, remove_menu keeps it.
bool delete_menu(Hmenu menu, uint32_t item, uint32_t flags);
bool remove_menu(Hmenu menu, uint32_t item, uint32_t flags);
// Answer the previous state (MF_ENABLED / MF_GRAYED / MF_DISABLED; MF_CHECKED /
// MF_UNCHECKED), or MENU_NO_ITEM for no item.
uint32_t enable_menu_item(Hmenu menu, uint32_t item, uint32_t flags);
uint32_t check_menu_item(Hmenu menu, uint32_t item, uint32_t flags);

// Opens `menu` at desktop point (x, y) for `owner` and runs its nested loop until it closes.
// With TPM_RETURNCMD it answers the chosen id (0 for none) and posts nothing; otherwise it
// answers whether it opened, and a choice posts WM_COMMAND (id, 0) to the owner. Fails while
// another popup is open.
int32_t track_popup_menu(Hmenu menu, uint32_t flags, int32_t x, int32_t y, Hwnd owner);
// Closes the open popup as if cancelled: no command.
bool end_menu();

// ---------------------------------------------------------------------------------------
// Accelerators

// From an accelerator resource / from entries (copied). 0 when there is nothing to load.
Haccel load_accelerators(int32_t id, const char* module = nullptr);
Haccel create_accelerator_table(std::span<const Accelerator> entries);
bool destroy_accelerator_table(Haccel table);

// The table the outermost loop translates for keys aimed at this top-level window or its
// descendants (0: none). The window does not own it.
bool set_window_accelerators(Hwnd hwnd, Haccel table);
Haccel get_window_accelerators(Hwnd hwnd);

namespace testing {

// `action` runs inside the next popup's nested loop once the popup shows.
void when_menu_opens(std::function<void()> action);
bool menu_open();
// Position of the highlighted item in the innermost open popup; -1 when none is.
int open_menu_highlight();
// The innermost open popup as a PNG; false without one.
bool save_open_menu_png(const char* path);
// The frame's menu bar as a PNG; false without one.
bool save_menu_bar_png(Hwnd hwnd, const char* path);

}  // namespace testing
}  // namespace plat
