#pragma once
// The menus behind Hmenu handles: their items and the handle table. No Qt here; the bar and
// popup widgets are built from this model when they show.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "plat/types.h"

namespace plat::detail {

struct MenuEntry {
    uint32_t id = 0;       // command id; 0 for a separator or a popup
    uint32_t state = 0;    // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool separator = false;
    Hmenu popup = 0;       // the popup this item opens
    std::string text;      // Windows-1252, as written
};

struct MenuData {
    bool is_bar = false;
    std::vector<MenuEntry> items;
    Hwnd window = 0;  // the window this bar is set on
};

Hmenu allocate_menu(bool bar);
// Null for a dead handle.
MenuData* find_menu(Hmenu menu);
// Frees the menu and every popup it holds (a popup held twice is freed once).
void free_menu(Hmenu menu);

struct MenuItemRef {
    Hmenu menu = 0;
    size_t index = 0;
};

// The item named by `item` (MF_BYPOSITION: a position; else a command id, searched depth
// first through the popups).
std::optional<MenuItemRef> find_menu_item(Hmenu menu, uint32_t item, uint32_t flags);
MenuEntry* entry_of(const MenuItemRef& ref);

// Whether `inner` is `outer` or lies somewhere inside it.
bool menu_holds(Hmenu outer, Hmenu inner);

// The first item with this command id anywhere in the menu, depth first.
MenuEntry* find_command_item(Hmenu menu, uint32_t id);

}  // namespace plat::detail
