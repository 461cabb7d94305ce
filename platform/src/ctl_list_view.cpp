// The list view's items, geometry, messages and input (its painting: ctl_list_view_paint.cpp).
#include "ctl_list_view.h"
#include <algorithm>
#include <cstring>
#include "plat/gdi.h"
#include "plat/input.h"

namespace plat::detail {
namespace {

// ListViewItem::text returns a reference, so its answer for a missing text needs an object that
// outlives the call.
const std::string kNoText;

}  // namespace

// An item's texts grow only as far as they are set, so in a three-column list an item may hold
// just one. The missing ones read as empty.
const std::string& ListViewItem::text(int32_t sub_item) const {
    return sub_item >= 0 && sub_item < static_cast<int32_t>(texts.size()) ? texts[static_cast<size_t>(sub_item)] : kNoText;
}

ListViewControl::ListViewControl(Hwnd hwnd, QWidget* widget)
    : RowListControl(hwnd, widget),
      m_text_color(get_sys_color(COLOR_WINDOWTEXT)),
      m_text_back(get_sys_color(COLOR_WINDOW)),
      m_back(get_sys_color(COLOR_WINDOW)) {
    // Uses the font alone at first. The height is worked out again when an image list arrives or
    // the font changes.
    update_row_height();
}

// ---------------------------------------------------------------------------------------
// Geometry

int32_t ListViewControl::total_width() const {
    // With no columns this is 0, and hit_test then finds no item anywhere.
    int32_t w = 0;
    for (const ListViewColumn& c : m_columns) w += c.cx;
    return w;
}

int32_t ListViewControl::column_left(int32_t column) const {
    int32_t x = 0;
    // Widths 50, 30 and 20 put column 2 at 80. An index past the end gives the total width.
    for (int32_t j = 0; j < column && j < static_cast<int32_t>(m_columns.size()); ++j) x += m_columns[static_cast<size_t>(j)].cx;
    return x;
}

int32_t ListViewControl::image_width(int32_t which) const {
    int32_t cx = 0;
    // An unset or destroyed image list counts as 0 wide, so the geometry needs no special case for
    // it.
    return image_list_get_icon_size(m_images[which], &cx, nullptr) ? cx : 0;
}

// From the left a row holds the state image, the small image and the label, which ends with the
// first column. With both images 16 wide and a column of 100, the icon spans 16 to 32, the label
// 32 to 100 and the selection bounds 16 to 100.
bool ListViewControl::item_rect(int32_t item, int32_t part, Rect* out) const {
    if (!valid(item) || !out) return false;
    const int32_t y = row_y(item);
    const int32_t h = row_height();
    const int32_t state_w = image_width(LVSIL_STATE);
    const int32_t icon_w = image_width(LVSIL_SMALL);
    const int32_t label_right = m_columns.empty() ? total_width() : m_columns.front().cx;
    switch (part) {
    case LVIR_ICON: *out = Rect{state_w, y, state_w + icon_w, y + h}; break;
    // A first column narrower than the images gives an empty rectangle and not one with right
    // before left: with 20 instead of 100, the label runs from 32 to 32.
    case LVIR_LABEL: *out = Rect{state_w + icon_w, y, std::max(state_w + icon_w, label_right), y + h}; break;
    case LVIR_SELECTBOUNDS: *out = Rect{state_w, y, std::max(state_w, label_right), y + h}; break;
    default: *out = Rect{0, y, total_width(), y + h}; break;
    }
    return true;
}

bool ListViewControl::sub_item_rect(int32_t item, int32_t sub_item, int32_t part, Rect* out) const {
    // Sub-item 0 shares its column with the images, so only there does `part` matter. Other
    // sub-items get their whole cell.
    if (sub_item == 0) return item_rect(item, part, out);
    if (!valid(item) || !out) return false;
    // `sub_item` names a text, not a position, so the column that shows it has to be searched for.
    // The first match wins, and a sub-item that no column shows gives false.
    for (size_t j = 0; j < m_columns.size(); ++j) {
        if (m_columns[j].sub_item != sub_item) continue;
        const int32_t left = column_left(static_cast<int32_t>(j));
        const int32_t y = row_y(item);
        *out = Rect{left, y, left + m_columns[j].cx, y + row_height()};
        return true;
    }
    return false;
}

int32_t ListViewControl::column_at(int32_t x) const {
    int32_t left = 0;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        // The left edge belongs to a column and the right edge to the next one, so a column of
        // width 0 is never hit.
        if (x >= left && x < left + m_columns[j].cx) return static_cast<int32_t>(j);
        left += m_columns[j].cx;
    }
    return -1;
}

// A point within a row's columns lands on its item, as owner-drawn and full-row lists want.
int32_t ListViewControl::hit_test(LvHitTestInfo* info) const {
    const Point p = info->pt;
    // The outputs are set before the first return, so a miss never leaves the caller's old values
    // in place.
    info->item = -1;
    info->sub_item = 0;
    info->flags = LVHT_NOWHERE;
    const int32_t row = row_at_y(p.y);
    if (row < 0) return -1;
    if (!valid(row)) {
        info->flags = LVHT_BELOW;
        return -1;
    }
    if (p.x < 0 || p.x >= total_width()) return -1;
    const int32_t state_w = image_width(LVSIL_STATE);
    const int32_t icon_w = image_width(LVSIL_SMALL);
    // With both images 16 wide, x = 10 is on the state image, 20 on the icon and 40 on the label.
    // Everything further right counts as label too, later columns included.
    info->flags = p.x < state_w ? LVHT_ONITEMSTATEICON : (p.x < state_w + icon_w ? LVHT_ONITEMICON : LVHT_ONITEMLABEL);
    const int32_t column = column_at(p.x);
    // Translates the column's position into the sub-item it shows, as the two can differ.
    info->sub_item = column >= 0 ? m_columns[static_cast<size_t>(column)].sub_item : 0;
    info->item = row;
    return row;
}

// ---------------------------------------------------------------------------------------
// Model

LResult ListViewControl::insert_column(int32_t index, const LvColumn* column) {
    if (!column) return -1;
    ListViewColumn c;
    // An index beyond the end appends and a negative one goes to the front. The result is the
    // position really used.
    const auto at = std::clamp<int32_t>(index, 0, static_cast<int32_t>(m_columns.size()));
    if (column->mask & LVCF_FMT) c.fmt = column->fmt & LVCFMT_JUSTIFYMASK;
    if (column->mask & LVCF_WIDTH) c.cx = std::max(0, column->cx);
    if ((column->mask & LVCF_TEXT) && column->text) c.text = column->text;
    // Without LVCF_SUBITEM the column shows the text that has the number of its position at
    // insertion. Later insertions do not renumber it.
    c.sub_item = (column->mask & LVCF_SUBITEM) ? column->sub_item : at;
    // The first column is always left-aligned, as the old report view had it.
    if (at == 0) c.fmt = LVCFMT_LEFT;
    m_columns.insert(m_columns.begin() + at, c);
    layout_changed();
    return at;
}

// The mask in the caller's structure selects which fields are filled in. The others are left as
// they were.
LResult ListViewControl::get_column(int32_t index, LvColumn* column) const {
    if (!column || index < 0 || index >= static_cast<int32_t>(m_columns.size())) return 0;
    const ListViewColumn& c = m_columns[static_cast<size_t>(index)];
    if (column->mask & LVCF_FMT) column->fmt = c.fmt;
    if (column->mask & LVCF_WIDTH) column->cx = c.cx;
    if (column->mask & LVCF_SUBITEM) column->sub_item = c.sub_item;
    if (column->mask & LVCF_TEXT) copy_to_buffer(c.text, column->text, column->text_max);
    return 1;
}

bool ListViewControl::set_column(int32_t index, const LvColumn* column) {
    if (!column || index < 0 || index >= static_cast<int32_t>(m_columns.size())) return false;
    ListViewColumn& c = m_columns[static_cast<size_t>(index)];
    // The format of column 0 is ignored here, which keeps it left-aligned as insert_column made
    // it.
    if ((column->mask & LVCF_FMT) && index > 0) c.fmt = column->fmt & LVCFMT_JUSTIFYMASK;
    if (column->mask & LVCF_WIDTH) c.cx = std::max(0, column->cx);
    if ((column->mask & LVCF_TEXT) && column->text) c.text = column->text;
    if (column->mask & LVCF_SUBITEM) c.sub_item = column->sub_item;
    layout_changed();
    return true;
}

LResult ListViewControl::set_column_width(int32_t column, int32_t cx) {
    if (column < 0 || column >= static_cast<int32_t>(m_columns.size())) return 0;
    ListViewColumn& c = m_columns[static_cast<size_t>(column)];
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // Fits the widest text of the column, starting from the caption only for
        // LVSCW_AUTOSIZE_USEHEADER. Column 0 also needs room for both images: a 60-pixel text with
        // two 16-pixel images gives 60 + 12 + 32 = 104.
        int32_t widest = cx == LVSCW_AUTOSIZE_USEHEADER ? font_text_width(font(), c.text) : 0;
        for (const ListViewItem& item : m_items) widest = std::max(widest, font_text_width(font(), item.text(c.sub_item)));
        cx = widest + 12 + (column == 0 ? image_width(LVSIL_STATE) + image_width(LVSIL_SMALL) : 0);
    }
    c.cx = std::max(0, cx);
    layout_changed();
    return 1;
}

LResult ListViewControl::insert_item(const LvItem* in) {
    // Only whole items can be inserted. Texts of further sub-items are added afterwards through
    // set_item.
    if (!in || in->sub_item != 0) return -1;
    ListViewItem item;
    item.texts.resize(1);
    if ((in->mask & LVIF_TEXT) && in->text) item.texts[0] = in->text;
    if (in->mask & LVIF_IMAGE) item.image = in->image;
    if (in->mask & LVIF_PARAM) item.lparam = in->lparam;
    // The initial state is stored directly, without notifications and without the single-selection
    // and single-focus rules of set_state.
    if (in->mask & LVIF_STATE) item.state = in->state & in->state_mask;
    // The position is clamped, and the result tells where the item went: asking for 99 in a list
    // of three returns 3.
    const auto at = std::clamp<int32_t>(in->item, 0, static_cast<int32_t>(m_items.size()));
    m_items.insert(m_items.begin() + at, std::move(item));
    layout_changed();
    return at;
}

// Items behind the deleted one move down by one, so indices held across this call have to be
// adjusted. States live in the items and move with them.
bool ListViewControl::delete_item(int32_t item) {
    if (!valid(item)) return false;
    m_items.erase(m_items.begin() + item);
    layout_changed();
    return true;
}

bool ListViewControl::delete_all() {
    m_items.clear();
    layout_changed();
    return true;
}

bool ListViewControl::get_item(LvItem* out) const {
    if (!out || !valid(out->item)) return false;
    const ListViewItem& item = m_items[static_cast<size_t>(out->item)];
    if (out->mask & LVIF_TEXT) copy_to_buffer(item.text(out->sub_item), out->text, out->text_max);
    if (out->mask & LVIF_IMAGE) out->image = item.image;
    if (out->mask & LVIF_PARAM) out->lparam = item.lparam;
    // Only the state bits asked for through `state_mask` are reported.
    if (out->mask & LVIF_STATE) out->state = item.state & out->state_mask;
    return true;
}

bool ListViewControl::set_item(const LvItem* in) {
    if (!in || !valid(in->item) || in->sub_item < 0) return false;
    ListViewItem& item = m_items[static_cast<size_t>(in->item)];
    if (in->mask & LVIF_TEXT) {
        // Setting text 3 of an item that has only one makes room for four, with the ones between
        // left empty.
        if (item.texts.size() <= static_cast<size_t>(in->sub_item)) item.texts.resize(static_cast<size_t>(in->sub_item) + 1);
        item.texts[static_cast<size_t>(in->sub_item)] = in->text ? in->text : "";
    }
    if (in->mask & LVIF_IMAGE) item.image = in->image;
    if (in->mask & LVIF_PARAM) item.lparam = in->lparam;
    repaint_all();
    // Comes last because it notifies the parent, whose handler may delete the item or the control.
    // `item` must not be used after it. Its result becomes the result of the call, so a refused
    // state change reports false although the text is already stored.
    if (in->mask & LVIF_STATE) return set_state(in->item, in->state, in->state_mask);
    return true;
}

LResult ListViewControl::get_item_text(int32_t item, LvItem* out) const {
    if (!out || !valid(item)) return 0;
    return copy_to_buffer(m_items[static_cast<size_t>(item)].text(out->sub_item), out->text, out->text_max);
}

// The step by which an existing item's state changes. The parent is asked first with
// LVN_ITEMCHANGING and may refuse by a nonzero answer, and is told with LVN_ITEMCHANGED
// afterwards.
bool ListViewControl::change_state(int32_t item, uint32_t state, uint32_t mask) {
    if (!valid(item)) return false;
    const ListViewItem& it = m_items[static_cast<size_t>(item)];
    const uint32_t old_state = it.state;
    // Bits outside `mask` keep their value: clearing LVIS_SELECTED on an item both selected and
    // focused leaves it focused.
    const uint32_t new_state = (old_state & ~mask) | (state & mask);
    // An unchanged state counts as success and sends nothing.
    if (new_state == old_state) return true;
    NmListView change;
    change.item = item;
    change.new_state = new_state;
    change.old_state = old_state;
    change.changed = LVIF_STATE;
    change.lparam = it.lparam;
    if (notify(change.hdr, LVN_ITEMCHANGING) != 0) return false;
    // The handler may have destroyed the control or deleted items, so both are checked again, and
    // the item is looked up afresh below because the reference may no longer hold.
    if (!alive() || !valid(item)) return false;
    m_items[static_cast<size_t>(item)].state = new_state;
    repaint_all();
    notify(change.hdr, LVN_ITEMCHANGED);
    return true;
}

bool ListViewControl::set_state(int32_t item, uint32_t state, uint32_t mask) {
    // Index -1 addresses all items. The size is read again in each round because a handler may
    // delete some.
    if (item == -1) {
        for (int32_t i = 0; i < static_cast<int32_t>(m_items.size()) && alive(); ++i) change_state(i, state, mask);
        return true;
    }
    if (!valid(item)) return false;
    // One focused item; with LVS_SINGLESEL one selected item.
    uint32_t exclusive = 0;
    // Only setting a bit makes it exclusive, so clearing focus or selection leaves the other items
    // alone.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) exclusive |= LVIS_FOCUSED;
    if ((style() & LVS_SINGLESEL) && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) exclusive |= LVIS_SELECTED;
    // The others lose the bit before the item gains it, so a handler does not see two focused
    // items, provided it refuses none of the changes.
    for (int32_t i = 0; exclusive && i < static_cast<int32_t>(m_items.size()) && alive(); ++i) {
        if (i != item && (m_items[static_cast<size_t>(i)].state & exclusive)) change_state(i, 0, exclusive);
    }
    return alive() && change_state(item, state, mask);
}

int32_t ListViewControl::next_item(int32_t start, uint32_t flags) const {
    // LVNI_FOCUSED, LVNI_SELECTED and LVNI_CUT name the same bits as the states.
    const uint32_t wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT);
    // The search begins after `start`, so -1 looks from item 0. An item must have all the wanted
    // bits, and with none wanted the next item matches.
    for (int32_t i = std::max(0, start + 1); i < static_cast<int32_t>(m_items.size()); ++i) {
        if ((m_items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
    }
    return -1;
}

int32_t ListViewControl::selected_count() const {
    return static_cast<int32_t>(std::count_if(m_items.begin(), m_items.end(),
                                              [](const ListViewItem& i) { return (i.state & LVIS_SELECTED) != 0; }));
}

// ---------------------------------------------------------------------------------------
// View

// A row holds the font's cell and the images, with one pixel to spare.
void ListViewControl::update_row_height() {
    // A height given by the owner stands, whatever font or images come later.
    if (m_measured) return;
    int32_t cy = 0;
    int32_t rows = font_cell_height(font());
    for (int which : {LVSIL_SMALL, LVSIL_STATE}) {
        // `cy` is written only when the list exists, hence the test before its use. A font cell of
        // 13 with 16-pixel images gives 16 and, with the spare pixel, a row of 17.
        if (image_list_get_icon_size(m_images[which], nullptr, &cy)) rows = std::max(rows, cy);
    }
    set_row_height(rows + 1);
}

void ListViewControl::font_changed(bool redraw) {
    update_row_height();
    layout_changed();
    DrawnControl::font_changed(redraw);
}

void ListViewControl::measure_rows() {
    if (!(style() & LVS_OWNERDRAWFIXED)) return;
    MeasureItemStruct mi;
    mi.ctl_type = ODT_LISTVIEW;
    mi.ctl_id = control_id();
    mi.item_height = static_cast<uint32_t>(row_height());
    if (const Hwnd to = parent()) send_message(to, WM_MEASUREITEM, control_id(), reinterpret_cast<LParam>(&mi));
    // Only an answer that differs from the proposal counts as measured. A parent that leaves the
    // height alone lets it keep following the font and the images.
    if (static_cast<int32_t>(mi.item_height) != row_height() && mi.item_height > 0) {
        set_row_height(static_cast<int32_t>(mi.item_height));
        m_measured = true;
    }
}

// What a click or key does: the item becomes the only selected one, gets the focus and is scrolled
// into view. With -1 it just clears the selection, which is how a click on empty space works.
void ListViewControl::choose(int32_t item) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_items.size()) && alive(); ++i) {
        if (i != item && (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED)) change_state(i, 0, LVIS_SELECTED);
    }
    // Each change above can run the parent's handlers, so the control and the index are checked
    // anew.
    if (!alive() || !valid(item)) return;
    set_state(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (alive()) show_row(item);
}

void ListViewControl::send_click(uint32_t code, int32_t item, int32_t sub_item, Point at) {
    NmItemActivate click;
    click.item = item;
    click.sub_item = sub_item;
    click.action = at;
    // A click beside the items is reported too, with item -1 and no item data.
    if (valid(item)) click.lparam = m_items[static_cast<size_t>(item)].lparam;
    // A negative key state means that the key is down.
    if (get_key_state(VK_SHIFT) < 0) click.key_flags |= 0x0001;   // the old LVKF_SHIFT
    if (get_key_state(VK_CONTROL) < 0) click.key_flags |= 0x0002; // LVKF_CONTROL
    notify(click.hdr, code);
}

LResult ListViewControl::mouse(Uint message, LParam lparam) {
    const Point at{get_x_lparam(lparam), get_y_lparam(lparam)};
    if (get_focus() != hwnd()) set_focus(hwnd());
    if (!alive()) return 0;
    // The header is part of the client area, so clicks in it are sorted out before the hit test.
    // They never touch the selection, and only a left press on a column is reported.
    if (at.y < header_height()) {
        const int32_t column = column_at(at.x);
        if (message == WM_LBUTTONDOWN && column >= 0 && !(style() & LVS_NOSORTHEADER)) {
            NmListView click;
            // This is the column's position, not the number of the text it shows.
            click.sub_item = column;
            click.action = at;
            notify(click.hdr, LVN_COLUMNCLICK);
        }
        return 0;
    }
    LvHitTestInfo hit;
    hit.pt = at;
    // Found before choose, which may scroll the list and would put another row under the pointer.
    const int32_t item = hit_test(&hit);
    choose(item);
    if (!alive()) return 0;
    // The selection has already changed when the click is reported, so the handler can read the
    // new one. NM_CLICK goes out on the press, not on the release.
    const uint32_t code = message == WM_LBUTTONDBLCLK ? NM_DBLCLK : (message == WM_RBUTTONDOWN ? NM_RCLICK : NM_CLICK);
    send_click(code, item, hit.sub_item, at);
    return 0;
}

LResult ListViewControl::key_down(uint32_t vk, LParam lparam) {
    NmLvKeyDown key;
    key.vkey = static_cast<uint16_t>(vk);
    key.flags = static_cast<uint32_t>(lparam);
    // The parent hears of every key first and may empty or destroy the list in reply, so both are
    // checked before the selection moves.
    notify(key.hdr, LVN_KEYDOWN);
    if (!alive() || m_items.empty()) return 0;
    // Movement starts from the focused item, or from -1 when none has the focus.
    const int32_t to = row_after_key(vk, next_item(-1, LVNI_FOCUSED), static_cast<int32_t>(m_items.size()) - 1, per_page());
    if (to >= 0) choose(to);
    return 0;
}

LResult ListViewControl::proc(Uint message, WParam wparam, LParam lparam) {
    const auto index = static_cast<int32_t>(wparam);
    auto* item = reinterpret_cast<LvItem*>(lparam);
    switch (message) {
    case WM_CREATE:
        measure_rows();
        layout_changed();
        return RowListControl::proc(message, wparam, lparam);
    case LVM_INSERTCOLUMN: return insert_column(index, reinterpret_cast<const LvColumn*>(lparam));
    case LVM_DELETECOLUMN:
        if (index < 0 || index >= static_cast<int32_t>(m_columns.size())) return 0;
        m_columns.erase(m_columns.begin() + index);
        layout_changed();
        return 1;
    case LVM_GETCOLUMN: return get_column(index, reinterpret_cast<LvColumn*>(lparam));
    case LVM_SETCOLUMN: return set_column(index, reinterpret_cast<const LvColumn*>(lparam));
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int32_t>(m_columns.size()) ? m_columns[static_cast<size_t>(index)].cx : 0;
    // The width is the low word read as signed, so 0xFFFF arrives as -1, which is LVSCW_AUTOSIZE.
    // Without the sign it would be a width of 65535.
    case LVM_SETCOLUMNWIDTH: return set_column_width(index, static_cast<int16_t>(loword(static_cast<uintptr_t>(lparam))));
    case LVM_INSERTITEM: return insert_item(item);
    case LVM_DELETEITEM: return delete_item(index);
    case LVM_DELETEALLITEMS: return delete_all();
    case LVM_GETITEMCOUNT: return static_cast<LResult>(m_items.size());
    case LVM_GETITEM: return get_item(item);
    case LVM_SETITEM: return set_item(item);
    case LVM_SETITEMTEXT:
        if (!item) return 0;
        // The item's number comes in `wparam`, so it is written into the caller's structure. The
        // mask is overwritten as well, which limits set_item to the text.
        item->item = index;
        item->mask = LVIF_TEXT;
        return set_item(item);
    case LVM_GETITEMTEXT: return get_item_text(index, item);
    case LVM_SETITEMSTATE: return item ? set_state(index, item->state, item->state_mask) : 0;
    case LVM_GETITEMSTATE: return valid(index) ? static_cast<LResult>(m_items[static_cast<size_t>(index)].state & lparam) : 0;
    case LVM_GETNEXTITEM: return next_item(index, static_cast<uint32_t>(lparam));
    case LVM_GETSELECTEDCOUNT: return selected_count();
    case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<Rect*>(lparam);
        // The rectangle is input as well as output: its left field says which part is wanted and
        // is read before the result overwrites it.
        return r ? item_rect(index, r->left, r) : 0;
    }
    case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<Rect*>(lparam);
        // Here the top field carries the sub-item and the left field the part.
        return r ? sub_item_rect(index, r->top, r->left, r) : 0;
    }
    case LVM_HITTEST: return lparam ? hit_test(reinterpret_cast<LvHitTestInfo*>(lparam)) : -1;
    case LVM_ENSUREVISIBLE: show_row(index); return valid(index);
    case LVM_GETTOPINDEX: return top();
    case LVM_GETCOUNTPERPAGE: return per_page();
    case LVM_SETIMAGELIST: {
        // `m_images` is indexed directly, so other kinds have to be turned away first.
        if (index < LVSIL_NORMAL || index > LVSIL_STATE) return 0;
        const Himagelist previous = m_images[index];
        m_images[index] = static_cast<Himagelist>(lparam);
        // Treated like a font change, because the new images can alter the row height and with it
        // the layout.
        font_changed(true);
        // The old list is handed back and not destroyed here, so it stays with the caller.
        return previous;
    }
    case LVM_GETIMAGELIST: return index >= LVSIL_NORMAL && index <= LVSIL_STATE ? m_images[index] : 0;
    case LVM_GETTEXTCOLOR: return m_text_color;
    case LVM_SETTEXTCOLOR: m_text_color = static_cast<Colorref>(lparam); repaint_all(); return 1;
    case LVM_GETTEXTBKCOLOR: return m_text_back;
    case LVM_SETTEXTBKCOLOR: m_text_back = static_cast<Colorref>(lparam); repaint_all(); return 1;
    case LVM_GETBKCOLOR: return m_back;
    case LVM_SETBKCOLOR: m_back = static_cast<Colorref>(lparam); repaint_all(); return 1;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE: repaint_all(); return 1;
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_ex_style;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const uint32_t previous = m_ex_style;
        // A mask of 0 means all bits, so the new style replaces the old one whole. Otherwise only
        // the bits in the mask change.
        const uint32_t mask = wparam ? static_cast<uint32_t>(wparam) : 0xFFFFFFFFu;
        m_ex_style = (m_ex_style & ~mask) | (static_cast<uint32_t>(lparam) & mask);
        repaint_all();
        return previous;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: return mouse(message, lparam);
    case WM_KEYDOWN: return key_down(static_cast<uint32_t>(wparam), lparam);
    default: return RowListControl::proc(message, wparam, lparam);
    }
}

Control* make_list_view_control(WindowRecord& record, QWidget* parent) {
    return new ListViewControl(record.hwnd, DrawnControl::make_widget(record, parent));
}

}  // namespace plat::detail
