// Walking the window tree: parents, owners, children by id, enumeration.
#include "chan_remote.h"
#include "plat/window.h"
#include "window_registry.h"

namespace plat {

using detail::find_record;
using detail::WindowRecord;

// Answers questions about the window tree from the links held in the records: parent, owner,
// siblings, children by id. Unknown handles give 0, false or no visit at all. The enumerations
// work on copied handles, so a visitor may destroy windows while they run.
bool is_window(Hwnd hwnd) { return find_record(hwnd) != nullptr; }

Hwnd get_parent(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return 0;
    if (r->parent) return r->parent->hwnd;
    // An owner counts as parent only for a WS_POPUP window; for others it is reachable through
    // GW_OWNER.
    if (r->owner && (r->style & WS_POPUP)) return r->owner->hwnd;
    return 0;
}

Hwnd get_window(Hwnd hwnd, uint32_t relation) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return 0;
    if (relation == GW_CHILD) return r->children.empty() ? 0 : r->children.front()->hwnd;
    if (relation == GW_OWNER) return r->owner ? r->owner->hwnd : 0;
    // Both lists are in creation order, so next and previous don't follow the stacking on screen.
    const std::vector<WindowRecord*>& siblings = r->parent ? r->parent->children : detail::top_level_records();
    if (siblings.empty()) return 0;
    // If the window isn't in the list, i ends at its size and both GW_HWNDNEXT and GW_HWNDPREV
    // answer 0.
    size_t i = 0;
    while (i < siblings.size() && siblings[i] != r) ++i;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front()->hwnd;
    case GW_HWNDLAST: return siblings.back()->hwnd;
    case GW_HWNDNEXT: return i + 1 < siblings.size() ? siblings[i + 1]->hwnd : 0;
    case GW_HWNDPREV: return i > 0 && i < siblings.size() ? siblings[i - 1]->hwnd : 0;
    default: return 0;
    }
}

Hwnd get_dlg_item(Hwnd parent, uint32_t id) {
    if (detail::is_peer_handle(parent)) return detail::remote_child_by_id(parent, id);
    WindowRecord* r = find_record(parent);
    if (!r) return 0;
    // Only direct children are searched, and with duplicate ids the earliest created wins.
    for (WindowRecord* child : r->children) {
        if (child->id == id) return child->hwnd;
    }
    return 0;
}

uint32_t get_dlg_ctrl_id(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    return r ? r->id : 0;
}

void enum_child_windows(Hwnd parent, const std::function<bool(Hwnd)>& visit) {
    WindowRecord* r = find_record(parent);
    if (!r || !visit) return;
    detail::walk_descendants(r, [&](WindowRecord* child) { return visit(child->hwnd); });
}

void enum_top_level_windows(const std::function<bool(Hwnd)>& visit) {
    if (!visit) return;
    std::vector<Hwnd> handles;
    for (WindowRecord* r : detail::top_level_records()) handles.push_back(r->hwnd);
    for (Hwnd h : handles) {
        // A window destroyed by an earlier visit is skipped.
        if (find_record(h) && !visit(h)) return;
    }
}

}  // namespace plat
