/*
 * Keeps menus in a handle table, where an item refers to its popup by handle, so menus can share a
 * popup or even form a cycle. Each step looks the handle up again, so a freed menu is found as
 * null and skipped. Searches go depth first and carry a list of visited menus, which is what ends
 * them on a cycle. Entry pointers handed out point into a menu's item vector and last only until
 * that vector changes.
 */
#include "menu_table.h"
#include "handle_table.h"
#include "plat/menu.h"

namespace plat::detail {
namespace {

HandleTable<MenuData>& table() {
    static HandleTable<MenuData> t;
    return t;
}

// Walks popups depth first; `seen` keeps a popup held in two places from being walked twice.
std::optional<MenuItemRef> find_command_ref(Hmenu menu, uint32_t id, std::vector<Hmenu>& seen) {
    MenuData* data = find_menu(menu);
    if (!data) return std::nullopt;
    for (Hmenu s : seen) {
        if (s == menu) return std::nullopt;
    }
    seen.push_back(menu);
    for (size_t i = 0; i < data->items.size(); ++i) {
        const MenuEntry& e = data->items[i];
        // The ref names the menu that directly holds the item. With items [popup holding 7, 7], a
        // search for 7 answers index 0 of the popup, not index 1 here.
        if (!e.popup && !e.separator && e.id == id) return MenuItemRef{menu, i};
        if (e.popup) {
            if (auto found = find_command_ref(e.popup, id, seen)) return found;
        }
    }
    return std::nullopt;
}

bool holds(Hmenu outer, Hmenu inner, std::vector<Hmenu>& seen) {
    // Compared before the lookup, so a menu counts as holding itself.
    if (outer == inner) return true;
    MenuData* data = find_menu(outer);
    if (!data) return false;
    for (Hmenu s : seen) {
        if (s == outer) return false;
    }
    seen.push_back(outer);
    for (const MenuEntry& e : data->items) {
        if (e.popup && holds(e.popup, inner, seen)) return true;
    }
    return false;
}

}  // namespace

Hmenu allocate_menu(bool bar) {
    MenuData data;
    data.is_bar = bar;
    return table().add(std::move(data));
}

MenuData* find_menu(Hmenu menu) { return table().find(menu); }

void free_menu(Hmenu menu) {
    MenuData* data = find_menu(menu);
    if (!data) return;
    // Taken out first because removing the record ends its item list, which the loop below still
    // needs.
    std::vector<MenuEntry> items = std::move(data->items);
    table().remove(menu);
    // The handle is dead before the popups go, so a popup that holds its parent stops here.
    for (const MenuEntry& e : items) {
        if (e.popup) free_menu(e.popup);
    }
}

std::optional<MenuItemRef> find_menu_item(Hmenu menu, uint32_t item, uint32_t flags) {
    MenuData* data = find_menu(menu);
    if (!data) return std::nullopt;
    if (flags & MF_BYPOSITION) {
        // A position counts in this menu alone, without entering popups; a negative one arrives as
        // a huge unsigned value and is refused here.
        if (item >= data->items.size()) return std::nullopt;
        return MenuItemRef{menu, item};
    }
    std::vector<Hmenu> seen;
    return find_command_ref(menu, item, seen);
}

MenuEntry* entry_of(const MenuItemRef& ref) {
    MenuData* data = find_menu(ref.menu);
    if (!data || ref.index >= data->items.size()) return nullptr;
    return &data->items[ref.index];
}

bool menu_holds(Hmenu outer, Hmenu inner) {
    std::vector<Hmenu> seen;
    return holds(outer, inner, seen);
}

MenuEntry* find_command_item(Hmenu menu, uint32_t id) {
    std::vector<Hmenu> seen;
    const std::optional<MenuItemRef> ref = find_command_ref(menu, id, seen);
    return ref ? entry_of(*ref) : nullptr;
}

}  // namespace plat::detail
