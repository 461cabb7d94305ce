// The Decisions tree's notifications to its frame.
#include "companion/decision_tree.h"

#include <algorithm>

#include "companion/tutix_ids.h"

namespace tutix {

// Creates the tree control and turns the notifications it gets back into WM_TREE_NOTIFY messages
// to its parent window. The control starts with no size, so it has to be given one before it can
// show anything. Messages go out with send_message, so the parent has dealt with an item before
// on_child_notify returns.
bool CDecisionTree::create(plat::Hwnd parent, uint32_t id) {
    const uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::TVS_HASBUTTONS |
                           plat::TVS_HASLINES | plat::TVS_LINESATROOT;
    return plat::create_window(plat::WS_EX_CLIENTEDGE, "SysTreeView32", "", style, 0, 0, 0, 0, parent, id, this) != 0;
}

// Walks the visible items from the first and keeps the largest right edge of their text
// rectangles; an item without a rectangle is skipped, and an empty tree gives 0.
int32_t CDecisionTree::entries_right() const {
    int32_t right = 0;
    for (plat::Htreeitem item = get_next_item(0, plat::TVGN_FIRSTVISIBLE); item;
         item = get_next_item(item, plat::TVGN_NEXTVISIBLE)) {
        plat::Rect text{};
        if (get_item_rect(item, &text, true)) right = std::max(right, text.right);
    }
    return right;
}

bool CDecisionTree::on_child_notify(plat::Uint message, plat::WParam, plat::LParam lparam, plat::LResult* result) {
    if (message != plat::WM_NOTIFY || !lparam) return false;
    const auto* header = reinterpret_cast<const plat::NmHdr*>(lparam);
    const plat::Hwnd parent = plat::get_parent(hwnd());
    *result = 0;
    switch (header->code) {
    case plat::TVN_ITEMEXPANDED: {
        const auto* note = reinterpret_cast<const plat::NmTreeView*>(lparam);
        const plat::Htreeitem item = note->item_new.item;
        const bool expanded = (note->item_new.state & plat::TVIS_EXPANDED) != 0 || note->action == plat::TVE_EXPAND;
        // insert reports true only for a handle not yet in the set, so collapsing and reopening an
        // item sends nothing more.
        if (expanded && m_expanded_once.insert(item).second) {
            plat::send_message(parent, WM_TREE_NOTIFY, TREE_EXPANDED, static_cast<plat::LParam>(item));
        }
        return true;
    }
    case plat::TVN_SELCHANGED: {
        const auto* note = reinterpret_cast<const plat::NmTreeView*>(lparam);
        // A selection of none (ours, after a click) is nothing to choose.
        if (note->item_new.item) {
            plat::send_message(parent, WM_TREE_NOTIFY, TREE_SELECTED, static_cast<plat::LParam>(note->item_new.item));
        }
        return true;
    }
    // Clearing the selection can raise TVN_SELCHANGED with no item, which the test above drops.
    case plat::NM_CLICK: select_item(0); return true;
    default: return false;
    }
}

}  // namespace tutix
