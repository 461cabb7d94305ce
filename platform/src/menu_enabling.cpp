#include "menu_enabling.h"
#include "menu_table.h"
#include "plat/menu.h"
#include "plat/window.h"

namespace plat::detail {
namespace {

FrameWnd* frame_of(Hwnd hwnd) { return dynamic_cast<FrameWnd*>(Wnd::from_handle(hwnd)); }

void apply(MenuEntry& e, const CommandUpdate& u) {
    if (u.enable_set()) e.state = (e.state & ~(MF_GRAYED | MF_DISABLED)) | (u.enabled() ? 0u : uint32_t{MF_GRAYED});
    if (u.check_set()) e.state = (e.state & ~MF_CHECKED) | (u.check() != 0 ? uint32_t{MF_CHECKED} : 0u);
    if (u.text_set()) e.text = u.text();
}

// Asks the route about one command id and applies the answer to the first item with that id
// (the handler may have changed the menu meanwhile).
void update_item(Hmenu menu, uint32_t id, CmdTarget& route) {
    CommandUpdate update(id);
    update.run_update(route);
    if (MenuEntry* e = find_command_item(menu, id)) apply(*e, update);
}

}  // namespace

void enable_menu_commands(Hmenu menu, Hwnd owner) {
    FrameWnd* frame = frame_of(owner);
    if (!frame) return;
    const MenuData* data = find_menu(menu);
    if (!data) return;
    std::vector<uint32_t> ids;
    for (const MenuEntry& e : data->items) {
        if (!e.separator && !e.popup && e.id != 0) ids.push_back(e.id);
    }
    for (uint32_t id : ids) {
        // A handler may destroy the frame or the menu.
        frame = frame_of(owner);
        if (!frame || !find_menu(menu)) return;
        CommandUpdate update(id);
        update.run_update(*frame);
        if (MenuData* now = find_menu(menu)) {
            for (MenuEntry& e : now->items) {
                if (!e.separator && !e.popup && e.id == id) {
                    apply(e, update);
                    break;
                }
            }
        }
    }
}

bool accelerator_command_enabled(Hwnd frame_hwnd, uint32_t id) {
    const Hmenu bar = get_menu(frame_hwnd);
    if (!bar || !find_command_item(bar, id)) return true;
    if (FrameWnd* frame = frame_of(frame_hwnd)) update_item(bar, id, *frame);
    const MenuEntry* e = find_command_item(bar, id);
    return !e || (e->state & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace plat::detail
