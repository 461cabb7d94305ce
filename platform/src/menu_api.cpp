// Making, reading and changing menus through their handles.
#include <cstring>
#include "layer_check.h"
#include "menu_bar.h"
#include "menu_table.h"
#include "plat/menu.h"

namespace plat {

using detail::find_menu;
using detail::MenuData;
using detail::MenuEntry;

namespace {

// Creates, reads and edits menus that callers name by handle and whose items they name by command
// id or position. Item lookups yield a menu and an index, and edits act on that menu, which may
// not be the one passed in. Each edit of an existing menu changes the stored entry first and then
// calls menu_changed, so a bar showing that menu is rebuilt from finished data. An item owns its
// popup: deleting or replacing the item frees the popup, while remove_menu leaves it alive for the
// caller.
constexpr uint32_t kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// The item an insert, append or modify describes; false when the popup it names cannot go
// into `target` (dead, or `target` lies inside it).
bool make_entry(Hmenu target, uint32_t flags, uintptr_t id_or_popup, const char* text, MenuEntry* out) {
    // The entry is built locally and moved out only on success, so a refused popup leaves `*out`
    // and the target menu untouched.
    MenuEntry e;
    e.state = flags & kStateBits;
    if (flags & MF_SEPARATOR) {
        e.separator = true;
        // A separator carries no state, so gray or check flags passed along with MF_SEPARATOR are
        // dropped.
        e.state = 0;
    } else if (flags & MF_POPUP) {
        const Hmenu popup = static_cast<Hmenu>(id_or_popup);
        // Refusing a popup that holds the target keeps menus a tree. Putting A into a popup nested
        // in A would otherwise make a cycle.
        if (!find_menu(popup) || detail::menu_holds(popup, target)) return false;
        e.popup = popup;
        e.text = text ? text : "";
    } else {
        // Command ids keep their low 16 bits: 0x12345 is stored as 0x2345.
        e.id = static_cast<uint32_t>(id_or_popup) & 0xFFFF;
        e.text = text ? text : "";
    }
    *out = std::move(e);
    return true;
}

// Takes an item out of its menu; its popup is destroyed when asked.
bool take_out(Hmenu menu, uint32_t item, uint32_t flags, bool destroy_popup) {
    detail::check_layer_thread();
    const auto ref = detail::find_menu_item(menu, item, flags);
    if (!ref) return false;
    MenuData* data = find_menu(ref->menu);
    // The popup handle is copied before the erase, which destroys the entry holding it.
    const Hmenu popup = data->items[ref->index].popup;
    data->items.erase(data->items.begin() + static_cast<std::ptrdiff_t>(ref->index));
    if (destroy_popup && popup) detail::free_menu(popup);
    detail::menu_changed(ref->menu);
    return true;
}

// Builds one menu per nesting level, calling itself for each popup item. The new popup's handle is
// stored in the parent's entry, which makes the parent its owner.
Hmenu build_popup(std::span<const MenuItem> items) {
    const Hmenu menu = detail::allocate_menu(false);
    MenuData* data = find_menu(menu);
    for (const MenuItem& item : items) {
        MenuEntry e;
        e.text = item.text ? item.text : "";
        e.state = item.grayed ? uint32_t{MF_GRAYED} : 0u;
        switch (item.kind) {
        case MenuItemKind::separator:
            e.separator = true;
            e.text.clear();
            e.state = 0;
            break;
        case MenuItemKind::popup: e.popup = build_popup(item.children); break;
        case MenuItemKind::item: e.id = static_cast<uint32_t>(item.id) & 0xFFFF; break;
        }
        // The nested call above allocates further menus, so the pointer is looked up again rather
        // than kept across it.
        data = find_menu(menu);
        data->items.push_back(std::move(e));
    }
    return menu;
}

}  // namespace

Hmenu create_menu() {
    detail::check_layer_thread();
    return detail::allocate_menu(true);
}

Hmenu create_popup_menu() {
    detail::check_layer_thread();
    return detail::allocate_menu(false);
}

// The template is built like any popup and its outermost menu is then marked as a bar; the popups
// nested in it stay unmarked. Returns 0 when there is no such template.
Hmenu load_menu(int32_t id, const char* module) {
    detail::check_layer_thread();
    const MenuTemplate* t = find_menu_template(id, module);
    if (!t) return 0;
    const Hmenu popup_like = build_popup(t->items);
    if (MenuData* data = find_menu(popup_like)) data->is_bar = true;
    return popup_like;
}

bool destroy_menu(Hmenu menu) {
    detail::check_layer_thread();
    MenuData* data = find_menu(menu);
    if (!data) return false;
    // Taking the menu off its window first drops the bar's record, so the bar widget's later
    // destruction does not free the same menu again.
    if (data->window) set_menu(data->window, 0);
    detail::free_menu(menu);
    return true;
}

bool is_menu(Hmenu menu) { return find_menu(menu) != nullptr; }

int get_menu_item_count(Hmenu menu) {
    const MenuData* data = find_menu(menu);
    return data ? static_cast<int>(data->items.size()) : -1;
}

// Tells three cases apart: a popup item or a bad position gives MENU_NO_ITEM, a separator gives 0,
// and a command gives its id.
uint32_t get_menu_item_id(Hmenu menu, int position) {
    const MenuData* data = find_menu(menu);
    if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size()) return MENU_NO_ITEM;
    const MenuEntry& e = data->items[static_cast<size_t>(position)];
    if (e.popup) return MENU_NO_ITEM;
    return e.separator ? 0 : e.id;
}

Hmenu get_sub_menu(Hmenu menu, int position) {
    const MenuData* data = find_menu(menu);
    if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size()) return 0;
    const Hmenu popup = data->items[static_cast<size_t>(position)].popup;
    // An item may still name a popup that has been destroyed; such a handle is reported as 0.
    return find_menu(popup) ? popup : 0;
}

// Returns the number of bytes copied without the terminator, or the full length when `buffer` is
// null, so a caller can measure first. A missing item leaves an empty string in the buffer.
int get_menu_string(Hmenu menu, uint32_t item, char* buffer, int size, uint32_t flags) {
    const auto ref = detail::find_menu_item(menu, item, flags);
    const MenuEntry* e = ref ? detail::entry_of(*ref) : nullptr;
    if (buffer && size > 0) buffer[0] = '\0';
    if (!e) return 0;
    const int length = static_cast<int>(e->text.size());
    if (!buffer) return length;
    if (size <= 0) return 0;
    // One byte is kept for the terminator: "Paste" into a buffer of size 5 copies 4 bytes and
    // yields "Past".
    const int copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, e->text.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

std::string get_menu_string(Hmenu menu, uint32_t item, uint32_t flags) {
    const auto ref = detail::find_menu_item(menu, item, flags);
    const MenuEntry* e = ref ? detail::entry_of(*ref) : nullptr;
    return e ? e->text : std::string();
}

uint32_t get_menu_state(Hmenu menu, uint32_t item, uint32_t flags) {
    const auto ref = detail::find_menu_item(menu, item, flags);
    const MenuEntry* e = ref ? detail::entry_of(*ref) : nullptr;
    if (!e) return MENU_NO_ITEM;
    if (e->separator) return MF_SEPARATOR;
    if (e->popup) {
        const int count = get_menu_item_count(e->popup);
        // A popup item reports its item count in bits 8 to 15 above the flags: three items add
        // 0x300. A dead popup counts as -1 and is reported as 0.
        return e->state | MF_POPUP | (static_cast<uint32_t>(count < 0 ? 0 : count & 0xFF) << 8);
    }
    return e->state;
}

// Works through insert_menu by giving a position beyond the last item, which that method takes as
// the end.
bool append_menu(Hmenu menu, uint32_t flags, uintptr_t id_or_popup, const char* text) {
    return insert_menu(menu, MENU_NO_ITEM, flags | MF_BYPOSITION, id_or_popup, text);
}

bool insert_menu(Hmenu menu, uint32_t item, uint32_t flags, uintptr_t id_or_popup, const char* text) {
    detail::check_layer_thread();
    MenuData* data = find_menu(menu);
    if (!data) return false;
    Hmenu target = menu;
    size_t index = data->items.size();
    if (flags & MF_BYPOSITION) {
        // A position at or past the count leaves `index` at the end, so it appends instead of
        // failing. An unknown command id, below, does fail.
        if (item < data->items.size()) index = item;
    } else {
        const auto ref = detail::find_menu_item(menu, item, flags);
        if (!ref) return false;
        // The new item goes in front of the one found, in the menu that holds it, so the cycle
        // check and the change notice must use `target` and not `menu`.
        target = ref->menu;
        index = ref->index;
    }
    MenuEntry e;
    if (!make_entry(target, flags, id_or_popup, text, &e)) return false;
    MenuData* target_data = find_menu(target);
    target_data->items.insert(target_data->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(e));
    detail::menu_changed(target);
    return true;
}

// Replaces the whole item, state included: modifying a checked item with no state flags leaves it
// unchecked and enabled. If the new item is refused, the old one stays as it was.
bool modify_menu(Hmenu menu, uint32_t item, uint32_t flags, uintptr_t id_or_popup, const char* text) {
    detail::check_layer_thread();
    const auto ref = detail::find_menu_item(menu, item, flags);
    if (!ref) return false;
    MenuEntry e;
    if (!make_entry(ref->menu, flags, id_or_popup, text, &e)) return false;
    MenuEntry* old = detail::entry_of(*ref);
    const Hmenu old_popup = old->popup;
    *old = std::move(e);
    // The old popup is freed only when the new item does not carry the same one; otherwise the
    // item would be left with a dead handle.
    if (old_popup && old_popup != old->popup) detail::free_menu(old_popup);
    detail::menu_changed(ref->menu);
    return true;
}

bool delete_menu(Hmenu menu, uint32_t item, uint32_t flags) { return take_out(menu, item, flags, true); }

bool remove_menu(Hmenu menu, uint32_t item, uint32_t flags) { return take_out(menu, item, flags, false); }

uint32_t enable_menu_item(Hmenu menu, uint32_t item, uint32_t flags) {
    detail::check_layer_thread();
    const auto ref = detail::find_menu_item(menu, item, flags);
    MenuEntry* e = ref ? detail::entry_of(*ref) : nullptr;
    if (!e) return MENU_NO_ITEM;
    const uint32_t previous = e->state & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared before the new ones are set, so flags with neither bit enable the
    // item. Calling this on a grayed item that way returns MF_GRAYED, the state before the call.
    e->state = (e->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    detail::menu_changed(ref->menu);
    return previous;
}

uint32_t check_menu_item(Hmenu menu, uint32_t item, uint32_t flags) {
    detail::check_layer_thread();
    const auto ref = detail::find_menu_item(menu, item, flags);
    MenuEntry* e = ref ? detail::entry_of(*ref) : nullptr;
    if (!e) return MENU_NO_ITEM;
    const uint32_t previous = e->state & MF_CHECKED;
    // Only the check bit is replaced; graying set earlier survives.
    e->state = (e->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    detail::menu_changed(ref->menu);
    return previous;
}

}  // namespace plat
