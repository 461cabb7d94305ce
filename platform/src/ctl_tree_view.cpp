// The tree view's items, geometry, messages and input (its painting: ctl_tree_view_paint.cpp).
#include "ctl_tree_view.h"
#include <algorithm>
#include <cstring>
#include "plat/gdi.h"
#include "plat/input.h"

namespace plat::detail {
namespace {

// Half the width a click on a button may miss its centre by.
constexpr int32_t kButtonReach = 5;

}  // namespace

TreeViewControl::TreeViewControl(Hwnd hwnd, QWidget* widget) : RowListControl(hwnd, widget) { update_row_height(); }

// ---------------------------------------------------------------------------------------
// Geometry

int32_t TreeViewControl::row_of(Htreeitem item) const {
    // The answer is -1 also for an item the model holds but a collapsed ancestor hides.
    const auto it = std::find(m_rows.begin(), m_rows.end(), item);
    return it == m_rows.end() ? -1 : static_cast<int32_t>(it - m_rows.begin());
}

int32_t TreeViewControl::image_width() const {
    int32_t cx = 0;
    return image_list_get_icon_size(m_images, &cx, nullptr) ? cx : 0;
}

// Each level moves the item one indent to the right; with TVS_LINESATROOT the root's items have
// a line and button column too.
TreeViewControl::RowParts TreeViewControl::parts(Htreeitem item, int32_t row) const {
    // With an indent of 20 and TVS_LINESATROOT, a level 1 item is in column 2: its image starts at
    // 40 and its button is centred at 30. In column 0 there is no place for a button and button_x
    // keeps its initial value.
    RowParts p;
    p.top = row_y(row);
    const int32_t column = m_model.level(item) + ((style() & TVS_LINESATROOT) ? 1 : 0);
    p.image_x = column * m_indent;
    if (column >= 1) p.button_x = (column - 1) * m_indent + m_indent / 2;
    p.text_left = p.image_x + (m_images ? image_width() + 3 : 0);
    const TreeNode* node = m_model.find(item);
    p.text_right = p.text_left + (node ? font_text_width(font(), node->text) : 0) + 4;
    return p;
}

Htreeitem TreeViewControl::hit_test(TvHitTestInfo* info) const {
    const Point pt = info->pt;
    info->item = 0;
    info->flags = TVHT_NOWHERE;
    const int32_t row = row_at_y(pt.y);
    if (row < 0) return 0;
    if (row >= static_cast<int32_t>(m_rows.size())) {
        info->flags = TVHT_BELOW;
        return 0;
    }
    const Htreeitem item = m_rows[static_cast<size_t>(row)];
    const RowParts at = parts(item, row);
    const bool button = (style() & TVS_HASBUTTONS) && at.button_x >= 0 && m_model.has_children(item);
    // Tested before the indent, because the button stands left of image_x and would be taken for
    // it. Only x counts: a button centred at 30 answers from 25 to 35 over the row's full height.
    if (button && std::abs(pt.x - at.button_x) <= kButtonReach) {
        info->flags = TVHT_ONITEMBUTTON;
    } else if (pt.x < at.image_x) {
        info->flags = TVHT_ONITEMINDENT;
    } else if (pt.x < at.text_left) {
        info->flags = TVHT_ONITEMICON;
    } else if (pt.x < at.text_right) {
        info->flags = TVHT_ONITEMLABEL;
    } else {
        info->flags = TVHT_ONITEMRIGHT;
    }
    info->item = item;
    return item;
}

// ---------------------------------------------------------------------------------------
// Model

LResult TreeViewControl::insert(const TvInsertStruct* in) {
    if (!in) return 0;
    const TvItem& it = in->item;
    TreeNode node;
    if ((it.mask & TVIF_TEXT) && it.text) node.text = it.text;
    if (it.mask & TVIF_IMAGE) node.image = it.image;
    if (it.mask & TVIF_SELECTEDIMAGE) node.selected_image = it.selected_image;
    // TVIS_SELECTED is dropped, as that bit must agree with m_selected and select sets both.
    if (it.mask & TVIF_STATE) node.state = it.state & it.state_mask & ~TVIS_SELECTED;
    if (it.mask & TVIF_PARAM) node.lparam = it.lparam;
    if (it.mask & TVIF_CHILDREN) node.children_flag = it.children;
    const Htreeitem handle = m_model.insert(in->parent, in->insert_after, std::move(node));
    if (handle) rows_changed();
    return static_cast<LResult>(handle);
}

bool TreeViewControl::remove(Htreeitem item) {
    std::vector<Htreeitem> doomed;
    if (item == 0 || item == TVI_ROOT) {
        // A copy, because removing the root's items edits the very list this comes from.
        doomed = m_model.children(0);
    } else if (m_model.find(item)) {
        doomed.push_back(item);
    } else {
        return false;
    }
    for (Htreeitem h : doomed) {
        // The model calls this while the item is still there, so fill_item can read its state and
        // lparam for the program. A deleted selection becomes 0 without the selection
        // notifications, and m_rows still lists the gone items until rows_changed below.
        m_model.remove(h, [this](Htreeitem gone, const TreeNode&) {
            NmTreeView note;
            fill_item(gone, &note.item_old);
            notify(note.hdr, TVN_DELETEITEM);
            if (gone == m_selected) m_selected = 0;
        });
    }
    rows_changed();
    return true;
}

// For 0 or an unknown handle state and lparam are 0, which select relies on when there was no
// selection.
void TreeViewControl::fill_item(Htreeitem item, TvItem* out) const {
    out->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    out->item = item;
    const TreeNode* node = m_model.find(item);
    out->state = node ? node->state : 0;
    out->state_mask = 0xFFFFFFFFu;
    out->lparam = node ? node->lparam : 0;
}

// The item is picked by out->item and the fields by out->mask; those not asked for are left
// untouched. The children field reads 1 also for an item that only has its flag set.
bool TreeViewControl::get_item(TvItem* out) const {
    if (!out) return false;
    const TreeNode* node = m_model.find(out->item);
    if (!node) return false;
    if (out->mask & TVIF_TEXT) copy_to_buffer(node->text, out->text, out->text_max);
    if (out->mask & TVIF_IMAGE) out->image = node->image;
    if (out->mask & TVIF_SELECTEDIMAGE) out->selected_image = node->selected_image;
    if (out->mask & TVIF_STATE) out->state = node->state & out->state_mask;
    if (out->mask & TVIF_PARAM) out->lparam = node->lparam;
    if (out->mask & TVIF_CHILDREN) out->children = m_model.has_children(out->item) ? 1 : 0;
    return true;
}

bool TreeViewControl::set_item(const TvItem* in) {
    if (!in) return false;
    TreeNode* node = m_model.find(in->item);
    if (!node) return false;
    if ((in->mask & TVIF_TEXT) && in->text) node->text = in->text;
    if (in->mask & TVIF_IMAGE) node->image = in->image;
    if (in->mask & TVIF_SELECTEDIMAGE) node->selected_image = in->selected_image;
    if (in->mask & TVIF_PARAM) node->lparam = in->lparam;
    if (in->mask & TVIF_CHILDREN) node->children_flag = in->children;
    // The selection goes through TVM_SELECTITEM; the other state bits are the program's.
    if (in->mask & TVIF_STATE) {
        // Only bits in the mask change: old 0x50, mask 0x60 and new 0x20 give 0x30.
        const uint32_t mask = in->state_mask & ~TVIS_SELECTED;
        node->state = (node->state & ~mask) | (in->state & mask);
    }
    rows_changed();
    return true;
}

// Settles the wanted state, asks the program, changes the bit, moves a hidden selection, rebuilds
// the rows and then tells the program it is done. False comes for an unknown or vanished item, for
// nothing to expand and for a refusal.
bool TreeViewControl::expand(Htreeitem item, uint32_t code, bool by_user) {
    TreeNode* node = m_model.find(item);
    if (!node) return false;
    const bool expanded = (node->state & TVIS_EXPANDED) != 0;
    // TVE_TOGGLE holds the bits of both TVE_EXPAND and TVE_COLLAPSE, so it serves as the mask that
    // strips other flags.
    const uint32_t action = code & TVE_TOGGLE;
    const bool expanding = action == TVE_EXPAND || (action == TVE_TOGGLE && !expanded);
    if (expanding == expanded) return true;
    // A children_flag above 0 is enough, so the program can insert the children when it gets
    // TVN_ITEMEXPANDING.
    if (expanding && !m_model.has_children(item)) return false;
    // The user's action is announced each time it gets here, the program's only while the item has
    // not been expanded once.
    const bool notifies = by_user || !(node->state & TVIS_EXPANDEDONCE);
    NmTreeView note;
    note.action = expanding ? TVE_EXPAND : TVE_COLLAPSE;
    fill_item(item, &note.item_new);
    if (notifies && notify(note.hdr, TVN_ITEMEXPANDING) != 0) return false;
    // The program may have destroyed the control or deleted the item during the notification, so
    // the node is looked up anew before it is changed.
    if (!alive() || !(node = m_model.find(item))) return false;
    node->state = expanding ? (node->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE) : (node->state & ~TVIS_EXPANDED);
    // A selection hidden by collapsing moves to the collapsed item.
    if (!expanding && m_selected && m_selected != item && !m_model.reachable(m_selected)) select(item, TVC_UNKNOWN);
    rows_changed();
    if (notifies && alive()) {
        fill_item(item, &note.item_new);
        notify(note.hdr, TVN_ITEMEXPANDED);
    }
    return true;
}

// Item 0 clears the selection. Choosing the present one again succeeds without notifications; a
// nonzero answer to TVN_SELCHANGING keeps the old selection.
bool TreeViewControl::select(Htreeitem item, uint32_t cause) {
    if (item != 0 && !m_model.find(item)) return false;
    if (item == m_selected) return true;
    NmTreeView note;
    note.action = cause;
    fill_item(m_selected, &note.item_old);
    fill_item(item, &note.item_new);
    if (notify(note.hdr, TVN_SELCHANGING) != 0) return false;
    if (!alive() || (item != 0 && !m_model.find(item))) return false;
    // The state bit and m_selected move together, leaving the bit on one item at most.
    if (TreeNode* old = m_model.find(m_selected)) old->state &= ~TVIS_SELECTED;
    m_selected = item;
    if (TreeNode* now = m_model.find(item)) now->state |= TVIS_SELECTED;
    ensure_visible(item);
    repaint_all();
    // Filled again, because the first copy was taken before the item got its selected bit.
    fill_item(m_selected, &note.item_new);
    notify(note.hdr, TVN_SELCHANGED);
    return true;
}

Htreeitem TreeViewControl::next_item(Htreeitem item, uint32_t code) const {
    switch (code) {
    case TVGN_ROOT: return m_model.children(0).empty() ? 0 : m_model.children(0).front();
    case TVGN_NEXT: return m_model.sibling(item, 1);
    case TVGN_PREVIOUS: return m_model.sibling(item, -1);
    case TVGN_PARENT: {
        const TreeNode* node = m_model.find(item);
        return node ? node->parent : 0;
    }
    case TVGN_CHILD: {
        const auto& children = m_model.children(item);
        return (item == 0 || m_model.find(item)) && !children.empty() ? children.front() : 0;
    }
    case TVGN_FIRSTVISIBLE: return top() < static_cast<int32_t>(m_rows.size()) ? m_rows[static_cast<size_t>(top())] : 0;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const int32_t row = row_of(item);
        const int32_t next = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        // An item hidden under a collapsed one has no row and so no visible neighbour; the first
        // and last rows have none beyond them.
        return row >= 0 && next >= 0 && next < static_cast<int32_t>(m_rows.size()) ? m_rows[static_cast<size_t>(next)] : 0;
    }
    case TVGN_CARET: return m_selected;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------
// View

void TreeViewControl::update_row_height() {
    int32_t cy = 0;
    // The taller of text and image decides: a 16 pixel font with 18 pixel images gives rows of 20.
    set_row_height(std::max(font_cell_height(font()), image_list_get_icon_size(m_images, nullptr, &cy) ? cy : 0) + 2);
}

void TreeViewControl::font_changed(bool redraw) {
    update_row_height();
    layout_changed();
    DrawnControl::font_changed(redraw);
}

// The handles in m_rows are a copy of what the model shows, and their positions are the row
// numbers used by hit testing, keys and scrolling. It must be rebuilt after a change to the items
// or to an expanded bit.
void TreeViewControl::rows_changed() {
    m_rows = m_model.rows();
    layout_changed();
}

// Expands the item's ancestors as the program's expanding would, then scrolls it into view.
void TreeViewControl::ensure_visible(Htreeitem item) {
    if (!m_model.find(item)) return;
    std::vector<Htreeitem> ancestors;
    for (const TreeNode* node = m_model.find(item); node && node->parent; node = m_model.find(node->parent)) {
        ancestors.push_back(node->parent);
    }
    // Goes from the root down, the reverse of how they were gathered. Each expanding may notify
    // the program, so alive is asked before each step; a refusal leaves the item hidden.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && alive(); ++it) expand(*it, TVE_EXPAND, false);
    show_row(row_of(item));
}

LResult TreeViewControl::mouse(Uint message, LParam lparam) {
    // Taking the focus may run the program's code, which can destroy the control; hence the check
    // after it.
    if (get_focus() != hwnd()) set_focus(hwnd());
    if (!alive()) return 0;
    TvHitTestInfo hit;
    hit.pt = Point{get_x_lparam(lparam), get_y_lparam(lparam)};
    const Htreeitem item = hit_test(&hit);
    // With TVS_FULLROWSELECT the indent and the space right of the text count as the item too, but
    // not its button.
    const bool on_item = (hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) ||
                         (item && (style() & TVS_FULLROWSELECT) && (hit.flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
    NmHdr click;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (hit.flags & TVHT_ONITEMBUTTON) {
            expand(item, TVE_TOGGLE, true);
        } else if (on_item) {
            select(item, TVC_BYMOUSE);
        }
        if (alive()) notify(click, NM_CLICK);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The button is left out of on_item, so a double click there toggles nothing at this
        // message.
        if (on_item) expand(item, TVE_TOGGLE, true);
        if (alive()) notify(click, NM_DBLCLK);
        return 0;
    default: notify(click, NM_RCLICK); return 0;
    }
}

// The program hears of the key first. Moves between rows are tried next, and a key that
// row_after_key answers with a negative row goes on to expanding and collapsing.
LResult TreeViewControl::key_down(uint32_t vk, LParam lparam) {
    NmTvKeyDown key;
    key.vkey = static_cast<uint16_t>(vk);
    key.flags = static_cast<uint32_t>(lparam);
    notify(key.hdr, TVN_KEYDOWN);
    if (!alive() || m_rows.empty()) return 0;
    const int32_t last = static_cast<int32_t>(m_rows.size()) - 1;
    const TreeNode* node = m_model.find(m_selected);
    const bool expanded = node && (node->state & TVIS_EXPANDED);
    int32_t to = row_after_key(vk, m_selected ? std::max(0, row_of(m_selected)) : 0, last, per_page());
    // Without a selection the arrows choose the first row.
    if (!m_selected && (vk == VK_UP || vk == VK_DOWN)) to = 0;
    if (to >= 0) {
        select(m_rows[static_cast<size_t>(to)], TVC_BYKEYBOARD);
        return 0;
    }
    switch (vk) {
    case VK_ADD: expand(m_selected, TVE_EXPAND, true); break;
    case VK_SUBTRACT: expand(m_selected, TVE_COLLAPSE, true); break;
    case VK_LEFT:
        // Left closes an open item first; only on a closed one does it go to the parent.
        if (expanded) {
            expand(m_selected, TVE_COLLAPSE, true);
        } else if (node && node->parent) {
            select(node->parent, TVC_BYKEYBOARD);
        }
        break;
    case VK_RIGHT:
        // Right opens a closed item, and a further press goes to its first child. An expanded item
        // without inserted children keeps the selection where it is.
        if (node && !expanded && m_model.has_children(m_selected)) {
            expand(m_selected, TVE_EXPAND, true);
        } else if (expanded && !node->children.empty()) {
            select(node->children.front(), TVC_BYKEYBOARD);
        }
        break;
    default: break;
    }
    return 0;
}

LResult TreeViewControl::proc(Uint message, WParam wparam, LParam lparam) {
    // For some messages lparam is an item handle, for others a pointer or a packed position; item
    // is used only where it is a handle.
    const auto item = static_cast<Htreeitem>(lparam);
    switch (message) {
    case WM_CREATE:
        rows_changed();
        return RowListControl::proc(message, wparam, lparam);
    case TVM_INSERTITEM: return insert(reinterpret_cast<const TvInsertStruct*>(lparam));
    case TVM_DELETEITEM: return remove(item);
    case TVM_EXPAND: return expand(item, static_cast<uint32_t>(wparam), false);
    case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<Rect*>(lparam);
        if (!r) return 0;
        Htreeitem wanted = 0;
        // The caller puts the wanted handle in the first bytes of the rectangle that takes the
        // answer, so it must be copied out before the rectangle is written.
        std::memcpy(&wanted, r, sizeof wanted);
        const int32_t row = row_of(wanted);
        if (row < 0 || !m_model.find(wanted)) return 0;
        // A nonzero wparam asks for the text's box alone, zero for the row across the client
        // width.
        const RowParts at = parts(wanted, row);
        *r = wparam ? Rect{at.text_left, at.top, at.text_right, at.top + row_height()}
                    : Rect{0, at.top, client().right, at.top + row_height()};
        return 1;
    }
    case TVM_GETCOUNT: return m_model.count();
    case TVM_GETINDENT: return m_indent;
    case TVM_SETINDENT:
        m_indent = std::max<int32_t>(static_cast<int32_t>(wparam), 4);
        repaint_all();
        return 0;
    case TVM_GETIMAGELIST: return wparam == TVSIL_STATE ? m_state_images : m_images;
    case TVM_SETIMAGELIST: {
        // A reference, so the same lines swap either list. The former list is handed back to the
        // caller, not destroyed.
        Himagelist& slot = wparam == TVSIL_STATE ? m_state_images : m_images;
        const Himagelist previous = slot;
        slot = static_cast<Himagelist>(lparam);
        update_row_height();
        rows_changed();
        return previous;
    }
    case TVM_GETNEXTITEM: return static_cast<LResult>(next_item(item, static_cast<uint32_t>(wparam)));
    case TVM_SELECTITEM:
        if (wparam == TVGN_CARET) return select(item, TVC_UNKNOWN);
        if (wparam == TVGN_FIRSTVISIBLE && row_of(item) >= 0) {
            scroll_to(row_of(item));
            return 1;
        }
        return 0;
    case TVM_GETITEM: return get_item(reinterpret_cast<TvItem*>(lparam));
    case TVM_SETITEM: return set_item(reinterpret_cast<const TvItem*>(lparam));
    case TVM_GETVISIBLECOUNT: return per_page();
    case TVM_HITTEST: return lparam ? static_cast<LResult>(hit_test(reinterpret_cast<TvHitTestInfo*>(lparam))) : 0;
    // The answer 1 says the item still exists, even if a refused expanding left it hidden.
    case TVM_ENSUREVISIBLE: ensure_visible(item); return m_model.find(item) ? 1 : 0;
    case TVM_GETITEMHEIGHT: return row_height();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: return mouse(message, lparam);
    case WM_KEYDOWN: return key_down(static_cast<uint32_t>(wparam), lparam);
    default: return RowListControl::proc(message, wparam, lparam);
    }
}

Control* make_tree_view_control(WindowRecord& record, QWidget* parent) {
    return new TreeViewControl(record.hwnd, DrawnControl::make_widget(record, parent));
}

}  // namespace plat::detail
