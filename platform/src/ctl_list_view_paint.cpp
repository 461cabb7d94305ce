// Painting the list view: rows from the first shown, owner-drawn or with their images and
// column texts ("..." where a text does not fit), then the header over them.
#include "ctl_list_view.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace plat::detail {
namespace {

// Each pass erases the client area and draws rows downward until one starts below the bottom edge
// or the items run out. A row goes either to the parent window, as a WM_DRAWITEM message, or
// through the built-in drawing, which layers background, selection, images, cell texts and focus
// rectangle in that order. Both routes take their rectangles from item_rect and bracket their DC
// changes with save_dc and restore_dc, so one row's colours do not reach the next.
uint32_t alignment(int32_t fmt) {
    // Other format bits may be set beside the justification, so they are masked off first;
    // anything neither right nor centred falls back to left.
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

// CLR_NONE means no fill, leaving whatever is already drawn there visible.
void fill(Hdc hdc, const Rect& r, Colorref colour) {
    if (colour == CLR_NONE) return;
    const Hbrush brush = create_solid_brush(colour);
    fill_rect(hdc, r, brush);
    delete_object(brush);
}

// A raised button face, as the header's columns are drawn.
void raised_face(Hdc hdc, const Rect& r) {
    fill_rect(hdc, r, get_sys_color_brush(COLOR_BTNFACE));
    fill_rect(hdc, Rect{r.left, r.top, r.right - 1, r.top + 1}, get_sys_color_brush(COLOR_BTNHIGHLIGHT));
    fill_rect(hdc, Rect{r.left, r.top, r.left + 1, r.bottom - 1}, get_sys_color_brush(COLOR_BTNHIGHLIGHT));
    fill_rect(hdc, Rect{r.left, r.bottom - 1, r.right, r.bottom}, get_sys_color_brush(COLOR_3DDKSHADOW));
    fill_rect(hdc, Rect{r.right - 1, r.top, r.right, r.bottom}, get_sys_color_brush(COLOR_3DDKSHADOW));
    fill_rect(hdc, Rect{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, get_sys_color_brush(COLOR_BTNSHADOW));
    fill_rect(hdc, Rect{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, get_sys_color_brush(COLOR_BTNSHADOW));
}

}  // namespace

void ListViewControl::paint(Hdc hdc) {
    const Rect all = client();
    // CLR_NONE is replaced here because fill would skip it and leave the previous picture under
    // the rows.
    fill(hdc, all, m_back == CLR_NONE ? get_sys_color(COLOR_WINDOW) : m_back);
    const bool focused = get_focus() == hwnd();
    // Validity is tested again on each pass, which also covers an empty list and a parent that
    // changes the items while drawing one.
    for (int32_t i = top(); valid(i) && row_y(i) < all.bottom; ++i) {
        if (style() & LVS_OWNERDRAWFIXED) {
            paint_owner_row(hdc, i, focused);
        } else {
            paint_row(hdc, i, focused);
        }
    }
    paint_header(hdc);
}

void ListViewControl::paint_header(Hdc hdc) const {
    if (!header_height()) return;
    const int saved = save_dc(hdc);
    set_bk_mode(hdc, TRANSPARENT);
    set_text_color(hdc, get_sys_color(COLOR_BTNTEXT));
    int32_t x = 0;
    for (const ListViewColumn& c : m_columns) {
        const Rect r{x, 0, x + c.cx, header_height()};
        raised_face(hdc, r);
        Rect text{r.left + 6, r.top, r.right - 6, r.bottom - 1};
        draw_text(hdc, c.text.c_str(), -1, text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | alignment(c.fmt));
        x += c.cx;
    }
    // The strip right of the last column gets a blank face: columns of 100 and 60 in a 200-pixel
    // client leave 160 to 200.
    if (x < client().right) raised_face(hdc, Rect{x, 0, client().right, header_height()});
    restore_dc(hdc, saved);
}

void ListViewControl::paint_owner_row(Hdc hdc, int32_t item, bool focused) {
    const ListViewItem& it = m_items[static_cast<size_t>(item)];
    DrawItemStruct di;
    di.ctl_type = ODT_LISTVIEW;
    di.ctl_id = control_id();
    di.item_id = static_cast<uint32_t>(item);
    di.item_action = ODA_DRAWENTIRE;
    // Selection is reported even without the keyboard focus, unlike in paint_row, while ODS_FOCUS
    // needs both the focus and the item's own focused state.
    di.item_state = ((it.state & LVIS_SELECTED) ? ODS_SELECTED : 0u) | ((focused && (it.state & LVIS_FOCUSED)) ? ODS_FOCUS : 0u) |
                    (enabled() ? 0u : ODS_DISABLED);
    di.hwnd_item = hwnd();
    di.hdc = hdc;
    item_rect(item, LVIR_BOUNDS, &di.rc_item);
    di.item_data = static_cast<uintptr_t>(it.lparam);
    const int saved = save_dc(hdc);
    // The message is sent, not posted, because di lives on this stack frame.
    if (const Hwnd to = parent()) send_message(to, WM_DRAWITEM, control_id(), reinterpret_cast<LParam>(&di));
    restore_dc(hdc, saved);
}

void ListViewControl::paint_row(Hdc hdc, int32_t item, bool focused) {
    const ListViewItem& it = m_items[static_cast<size_t>(item)];
    Rect bounds;
    Rect label;
    item_rect(item, LVIR_BOUNDS, &bounds);
    item_rect(item, LVIR_LABEL, &label);
    const bool full_row = (m_ex_style & LVS_EX_FULLROWSELECT) != 0;
    // Without the focus, a selection shows only under LVS_SHOWSELALWAYS, and then in the button
    // face colour.
    const bool selected = (it.state & LVIS_SELECTED) && (focused || (style() & LVS_SHOWSELALWAYS));
    const int saved = save_dc(hdc);
    fill(hdc, bounds, m_text_back);
    if (selected) {
        fill(hdc, full_row ? Rect{label.left, bounds.top, bounds.right, bounds.bottom} : label,
             get_sys_color(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    }
    // The state image number is one-based and starts at bit 12: state 0x2000 gives 2, which draws
    // image 1, and 0 draws none.
    const int32_t state_image = static_cast<int32_t>((it.state & LVIS_STATEIMAGEMASK) >> 12);
    int32_t cy = 0;
    if (state_image > 0 && image_list_get_icon_size(m_images[LVSIL_STATE], nullptr, &cy)) {
        image_list_draw(m_images[LVSIL_STATE], state_image - 1, hdc, 0, bounds.top + (row_height() - cy) / 2, ILD_NORMAL);
    }
    if (image_list_get_icon_size(m_images[LVSIL_SMALL], nullptr, &cy)) {
        uint32_t draw = ILD_TRANSPARENT;
        Colorref blend = CLR_DEFAULT;
        // The selected look takes precedence over the half-blended look of a cut item.
        if (selected && focused) {
            draw |= ILD_SELECTED;
        } else if (it.state & LVIS_CUT) {
            draw |= ILD_BLEND50;
            blend = m_back;
        }
        image_list_draw_ex(m_images[LVSIL_SMALL], it.image, hdc, image_width(LVSIL_STATE),
                           bounds.top + (row_height() - cy) / 2, 0, 0, CLR_NONE, blend, draw);
    }
    set_bk_mode(hdc, TRANSPARENT);
    int32_t x = 0;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        const ListViewColumn& c = m_columns[j];
        // The first cell follows the label rectangle, clear of the images; later ones use the
        // header's 6-pixel inset, so an 80-wide column at x 100 has text from 106 to 174.
        Rect cell = j == 0 ? Rect{label.left + 2, bounds.top, label.right - 2, bounds.bottom}
                           : Rect{x + 6, bounds.top, x + c.cx - 6, bounds.bottom};
        const bool highlighted = selected && focused && (j == 0 || full_row);
        set_text_color(hdc, highlighted ? get_sys_color(COLOR_HIGHLIGHTTEXT) : m_text_color);
        // Text is looked up by the column's sub_item, not its position, so the two may differ.
        const std::string& text = it.text(c.sub_item);
        draw_text(hdc, text.c_str(), static_cast<int32_t>(text.size()), cell,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | alignment(c.fmt));
        x += c.cx;
    }
    restore_dc(hdc, saved);
    // Drawn after the restore, so the last cell's text colour is no longer set in the DC; an item
    // can have this rectangle without being selected.
    if (focused && (it.state & LVIS_FOCUSED)) draw_focus_rect(hdc, full_row ? Rect{label.left, bounds.top, bounds.right, bounds.bottom} : label);
}

}  // namespace plat::detail
