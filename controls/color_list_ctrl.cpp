/*
 * Turns the system's report list into one whose rows are drawn here, with a selection band across
 * the row, tab stops inside cells and shortened text. Colour, image list and size messages are
 * noted in members on their way to the control, and DrawItem later works from those copies and
 * from what it asks the control about the row. OnPaint widens the update area, lets the control
 * run its painting, and then fills the space below the last row. Clicks are passed to the parent
 * as a private message.
 */
#include "controls/color_list_ctrl.h"

#include <algorithm>

#include "core/dc_drawing.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace {

constexpr const char* kEllipsis = "...";
// The header of a report view, below which an empty list shows the window colour.
constexpr int32_t kHeaderHeight = 17;
// The focus frame runs across any row width a screen shows.
constexpr int32_t kFocusRight = 1024;

int32_t text_width(plat::Hdc dc, std::string_view text) {
    plat::Size size;
    plat::get_text_extent_point(dc, text.data(), static_cast<int32_t>(text.size()), size);
    return size.cx;
}

}  // namespace

// Removes characters from the end until the rest, the ellipsis and the margin fit. With a width of
// 60, a margin of 4 and an ellipsis 9 wide, the rest may take 47. If nothing fits, the ellipsis is
// returned alone, even when it is wider than the cell. Widths come from the font selected in dc,
// so the drawing font must already be in place.
std::string make_short_string(plat::Hdc dc, std::string_view text, int32_t width, int32_t margin) {
    if (text_width(dc, text) + margin <= width) return std::string(text);
    const int32_t ellipsis = text_width(dc, kEllipsis);
    std::string_view rest = text;
    while (!rest.empty() && text_width(dc, rest) + ellipsis + margin > width) rest.remove_suffix(1);
    return std::string(rest) + kEllipsis;
}

MSGMAP_BEGIN(CColorListCtrl, plat::ListView)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_ERASEBKGND, OnEraseBkgnd)
MSG_ENTRY(plat::WM_SETFOCUS, OnSetFocus)
MSG_ENTRY(plat::WM_KILLFOCUS, OnKillFocus)
MSG_ENTRY(plat::WM_SIZE, OnSize)
MSG_ENTRY(plat::LVM_SETTEXTCOLOR, OnSetTextColor)
MSG_ENTRY(plat::LVM_SETTEXTBKCOLOR, OnSetTextBkColor)
MSG_ENTRY(plat::LVM_SETBKCOLOR, OnSetBkColor)
MSG_ENTRY(plat::LVM_SETIMAGELIST, OnSetImageList)
REFLECT_MSG_ENTRY(plat::WM_DRAWITEM, OnDrawItem)
REFLECT_NOTIFY_ENTRY(plat::NM_CLICK, OnClick)
REFLECT_NOTIFY_ENTRY(plat::NM_DBLCLK, OnDoubleClick)
REFLECT_NOTIFY_ENTRY(plat::NM_RCLICK, OnRightClick)
MSGMAP_END()

CColorListCtrl::CColorListCtrl()
    : m_text_color(plat::get_sys_color(plat::COLOR_WINDOWTEXT)),
      m_text_back(plat::get_sys_color(plat::COLOR_WINDOW)),
      m_back_color(plat::get_sys_color(plat::COLOR_WINDOW)) {}

bool CColorListCtrl::Create(uint32_t style, const plat::Rect& rect, plat::Hwnd parent, uint32_t id) {
    // Matches the owner-draw style set below; SetFullRowSel keeps the flag and the style bit in
    // step afterwards.
    m_full_row = 1;
    const uint32_t own = plat::LVS_REPORT | plat::LVS_SHOWSELALWAYS | plat::LVS_OWNERDRAWFIXED;
    return plat::create_window(plat::WS_EX_CLIENTEDGE, "SysListView32", "", style | own | plat::WS_CHILD,
                               rect.left, rect.top, rect.width(), rect.height(), parent, id, this) != 0;
}

plat::LResult CColorListCtrl::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) return -1;
    // Without a class brush the system does not paint the background before the rows, which avoids
    // flicker. In return OnPaint has to fill the area that no row covers.
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, plat::get_stock_object(plat::NULL_BRUSH));
    return 0;
}

// Switches between drawing the rows here and leaving them to the control, by setting or clearing
// the owner-draw style bit. The result says whether that bit changed, so asking for the present
// state returns false and repaints nothing.
bool CColorListCtrl::SetFullRowSel(bool on) {
    // Redrawing is held back so that no half-changed state shows, and is turned on again before
    // the list is invalidated.
    plat::send_message(hwnd(), plat::WM_SETREDRAW, 0);
    m_full_row = on ? 1 : 0;
    const intptr_t style = plat::get_window_long(hwnd(), plat::GWL_STYLE);
    const intptr_t wanted = on ? (style | plat::LVS_OWNERDRAWFIXED) : (style & ~static_cast<intptr_t>(plat::LVS_OWNERDRAWFIXED));
    const bool changed = wanted != style;
    if (changed) plat::set_window_long(hwnd(), plat::GWL_STYLE, wanted);
    plat::send_message(hwnd(), plat::WM_SETREDRAW, 1);
    if (changed && (wanted & plat::LVS_TYPEMASK) == plat::LVS_REPORT) plat::invalidate_rect(hwnd(), nullptr, true);
    return changed;
}

// Stops are kept per column in the order they are added. A column out of range or a stop beyond
// the limit is ignored. Once a column has a stop, draw_cell takes its tabbed path for it.
void CColorListCtrl::AddTabStop(int32_t column, int32_t x) {
    if (column < 0 || column >= MAX_TAB_COLUMNS) return;
    TabStops& tabs = m_tabs[column];
    if (tabs.count >= MAX_TAB_STOPS) return;
    tabs.stops[tabs.count++] = x;
}

plat::LResult CColorListCtrl::OnSetTextColor(plat::WParam wparam, plat::LParam lparam) {
    // DrawItem needs the colour itself, so a copy is kept. The message still goes on, so that the
    // control's own record agrees with it; the next two handlers work the same way.
    m_text_color = static_cast<plat::Colorref>(lparam);
    return default_proc(plat::LVM_SETTEXTCOLOR, wparam, lparam);
}

plat::LResult CColorListCtrl::OnSetTextBkColor(plat::WParam wparam, plat::LParam lparam) {
    m_text_back = static_cast<plat::Colorref>(lparam);
    return default_proc(plat::LVM_SETTEXTBKCOLOR, wparam, lparam);
}

plat::LResult CColorListCtrl::OnSetBkColor(plat::WParam wparam, plat::LParam lparam) {
    m_back_color = static_cast<plat::Colorref>(lparam);
    return default_proc(plat::LVM_SETBKCOLOR, wparam, lparam);
}

plat::LResult CColorListCtrl::OnSetImageList(plat::WParam wparam, plat::LParam lparam) {
    if (static_cast<int32_t>(wparam) == plat::LVSIL_SMALL) {
        int32_t cx = 0;
        // Only the small list matters for row text: its width is added to the margin of the first
        // column. If the size cannot be read, the width is taken as 0.
        m_icon_width = plat::image_list_get_icon_size(static_cast<plat::Himagelist>(lparam), &cx, nullptr) ? cx : 0;
    }
    return default_proc(plat::LVM_SETIMAGELIST, wparam, lparam);
}

plat::LResult CColorListCtrl::OnSize(plat::WParam wparam, plat::LParam lparam) {
    // The new client size arrives packed in lparam, width in the low word and height in the high
    // word. The width is how far a selection band may be stretched.
    m_client_width = plat::loword(static_cast<uintptr_t>(lparam));
    m_client_height = plat::hiword(static_cast<uintptr_t>(lparam));
    return default_proc(plat::WM_SIZE, wparam, lparam);
}

// Marks the focused row and the selected rows for repainting after a focus change. With
// LVS_SHOWSELALWAYS, which Create sets, the selection band looks the same with and without focus,
// so there is nothing to do here.
void CColorListCtrl::repaint_marked_rows() {
    const bool always = (plat::get_window_long(hwnd(), plat::GWL_STYLE) & plat::LVS_SHOWSELALWAYS) != 0;
    if (!m_full_row || always) return;
    for (uint32_t which : {plat::LVNI_FOCUSED, plat::LVNI_SELECTED}) {
        for (int item = get_next_item(-1, which); item >= 0; item = get_next_item(item, which)) {
            // LVM_GETITEMRECT reads the wanted part of the item from the left field and then
            // overwrites the whole rectangle with the answer. The field must be set afresh before
            // each request.
            plat::Rect row{plat::LVIR_BOUNDS, 0, 0, 0};
            if (plat::send_message(hwnd(), plat::LVM_GETITEMRECT, static_cast<plat::WParam>(item),
                                   reinterpret_cast<plat::LParam>(&row))) {
                // Widened because the band may have been drawn past the last column.
                row.right = std::max(row.right, m_client_width);
                plat::invalidate_rect(hwnd(), &row, false);
            }
            // A list has at most one focused item, so one pass is enough for that state.
            if (which == plat::LVNI_FOCUSED) break;
        }
    }
}

plat::LResult CColorListCtrl::OnSetFocus(plat::WParam wparam, plat::LParam lparam) {
    // The control handles the change first; the rows marked afterwards are drawn with the new
    // focus state, which DrawItem asks for at paint time.
    const plat::LResult result = default_proc(plat::WM_SETFOCUS, wparam, lparam);
    repaint_marked_rows();
    return result;
}

plat::LResult CColorListCtrl::OnKillFocus(plat::WParam wparam, plat::LParam lparam) {
    const plat::LResult result = default_proc(plat::WM_KILLFOCUS, wparam, lparam);
    repaint_marked_rows();
    return result;
}

// Gives the y at which the rows end. An empty list has no item to measure, so the header's height
// stands in. With more rows than fit, the result can lie below the client area.
int32_t CColorListCtrl::rows_bottom() const {
    const int count = get_item_count();
    if (count == 0) return kHeaderHeight;
    plat::Rect last{plat::LVIR_BOUNDS, 0, 0, 0};
    plat::send_message(hwnd(), plat::LVM_GETITEMRECT, static_cast<plat::WParam>(count - 1),
                       reinterpret_cast<plat::LParam>(&last));
    return last.bottom;
}

void CColorListCtrl::OnPaint() {
    const plat::Rect c = plat::client_rect(hwnd());
    const plat::Colorref window = plat::get_sys_color(plat::COLOR_WINDOW);
    if (m_blank) {
        // Even a blank list must go through begin_paint and end_paint: that validates the update
        // area, and without it WM_PAINT would keep coming.
        plat::PaintStruct ps;
        const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
        fill_rect_color(dc, c, window);
        plat::end_paint(hwnd(), &ps);
        return;
    }
    // Rows are repainted across their whole width, so that a full-row selection never
    // shows a band cut where the update area ended.
    plat::Rect update;
    if (plat::get_update_rect(hwnd(), &update)) {
        update.left = 0;
        update.right = c.right;
        // The area must be widened before the default painting below, which takes its clipping
        // from it.
        plat::invalidate_rect(hwnd(), &update, false);
    }
    default_proc(plat::WM_PAINT, 0, 0);
    // The default painting has already closed its own paint context, so the rest of the window is
    // filled through a separate one, which must be released.
    const plat::Hdc dc = plat::get_dc(hwnd());
    fill_rect_color(dc, plat::Rect{0, rows_bottom(), c.right, c.bottom}, window);
    plat::release_dc(hwnd(), dc);
}

void CColorListCtrl::draw_cell(plat::Hdc dc, int32_t column, std::string_view text, const plat::Rect& cell,
                               int32_t inset, int32_t margin, uint32_t align) {
    // The column test comes first so that a column beyond the table never indexes m_tabs. Inset is
    // the gap before the text, while margin is the total width that shortening keeps free.
    const TabStops* tabs = column < MAX_TAB_COLUMNS && m_tabs[column].count > 0 ? &m_tabs[column] : nullptr;
    if (tabs) {
        // Tabbed text: vertically centred and clipped to its cell.
        plat::TextMetric tm;
        plat::get_text_metrics(dc, tm);
        // The clip rectangle is narrowed for this cell only; restoring the saved state keeps it
        // from cutting off the cells drawn next.
        const int saved = plat::save_dc(dc);
        plat::intersect_clip_rect(dc, cell.left, cell.top, cell.right, cell.bottom);
        // Half the spare height goes above the text: a cell 17 high with a font 13 high starts it
        // 2 pixels down. Tabs are measured from the start of the text, so a stop moves along with
        // its column.
        plat::tabbed_text_out(dc, cell.left + inset, cell.top + (cell.height() - tm.height) / 2, text.data(),
                              static_cast<int32_t>(text.size()), tabs->count, tabs->stops, cell.left + inset);
        plat::restore_dc(dc, saved);
        return;
    }
    const std::string shown = make_short_string(dc, text, cell.width(), margin);
    // A text whose length changed in shortening is drawn from the left, whatever the column's
    // alignment.
    if (shown.size() != text.size()) align = plat::DT_LEFT;
    plat::Rect box{cell.left + inset, cell.top, cell.right - inset, cell.bottom};
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter. With
    // DT_NOCLIP the drawing itself cuts nothing, so the shortening above is what holds the text to
    // its cell.
    plat::draw_text(dc, shown.c_str(), -1, box,
                    align | plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_NOPREFIX | plat::DT_NOCLIP);
}

// Draws one row from back to front: background band, state image, icon, cell texts and then the
// focus lines. The bands must come first, since they fill the whole row.
void CColorListCtrl::DrawItem(const plat::DrawItemStruct& di) {
    if (m_blank) return;
    const plat::Hdc dc = di.hdc;
    const int32_t item = static_cast<int32_t>(di.item_id);
    const uint32_t state = static_cast<uint32_t>(
        plat::send_message(hwnd(), plat::LVM_GETITEMSTATE, di.item_id, plat::LVIS_SELECTED | plat::LVIS_FOCUSED |
                                                                            plat::LVIS_CUT | plat::LVIS_STATEIMAGEMASK));
    const bool focused = plat::get_focus() == hwnd();
    const bool always = (plat::get_window_long(hwnd(), plat::GWL_STYLE) & plat::LVS_SHOWSELALWAYS) != 0;
    // A selected row is highlighted only while the list has the focus or is set to show its
    // selection always; otherwise it gets the normal colours.
    const bool selected = (state & plat::LVIS_SELECTED) && (focused || always);

    plat::Rect label{plat::LVIR_LABEL, 0, 0, 0};
    plat::send_message(hwnd(), plat::LVM_GETITEMRECT, di.item_id, reinterpret_cast<plat::LParam>(&label));
    const plat::Rect row = di.rc_item;
    const int32_t band_right = m_fill_client ? std::max(row.right, m_client_width) : row.right;
    if (selected) {
        plat::set_text_color(dc, plat::get_sys_color(plat::COLOR_HIGHLIGHTTEXT));
        plat::set_bk_color(dc, plat::get_sys_color(plat::COLOR_HIGHLIGHT));
        fill_rect_color(dc, plat::Rect{label.left, row.top, band_right, row.bottom}, plat::get_sys_color(plat::COLOR_HIGHLIGHT));
        // The strip left of the label, where the images stand, keeps the normal background even in
        // a selected row.
        fill_rect_color(dc, plat::Rect{row.left, row.top, label.left, row.bottom}, m_text_back);
    } else {
        plat::set_text_color(dc, m_text_color);
        plat::set_bk_color(dc, m_text_back);
        fill_rect_color(dc, plat::Rect{row.left, row.top, band_right, row.bottom}, m_text_back);
    }
    // Text is drawn without its own background, so that it does not paint over the band.
    plat::set_bk_mode(dc, plat::TRANSPARENT);

    const auto state_list = static_cast<plat::Himagelist>(plat::send_message(hwnd(), plat::LVM_GETIMAGELIST, plat::LVSIL_STATE));
    // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none. A state of
    // 0x2000 gives 2, which is image 1 of the list.
    const int32_t state_image = static_cast<int32_t>((state & plat::LVIS_STATEIMAGEMASK) >> 12);
    if (state_list && state_image > 0) plat::image_list_draw(state_list, state_image - 1, dc, row.left, row.top, plat::ILD_NORMAL);
    const auto small = static_cast<plat::Himagelist>(plat::send_message(hwnd(), plat::LVM_GETIMAGELIST, plat::LVSIL_SMALL));
    if (small) {
        plat::LvItem lv;
        lv.mask = plat::LVIF_IMAGE;
        lv.item = item;
        plat::send_message(hwnd(), plat::LVM_GETITEM, 0, reinterpret_cast<plat::LParam>(&lv));
        plat::Rect icon{plat::LVIR_ICON, 0, 0, 0};
        plat::send_message(hwnd(), plat::LVM_GETITEMRECT, di.item_id, reinterpret_cast<plat::LParam>(&icon));
        uint32_t style = plat::ILD_TRANSPARENT;
        plat::Colorref blend = plat::CLR_DEFAULT;
        // A cut item is blended with the list's background and so looks faded. This is tested
        // before the selection, so an item that is both cut and selected fades to the background
        // colour.
        if (state & plat::LVIS_CUT) {
            style |= plat::ILD_BLEND50;
            blend = m_back_color;
        } else if (selected) {
            style |= plat::ILD_BLEND50;
        }
        plat::image_list_draw_ex(small, lv.image, dc, icon.left, icon.top, 16, 16, plat::CLR_NONE, blend, style);
    }

    plat::LvColumn column;
    column.mask = plat::LVCF_FMT | plat::LVCF_WIDTH;
    // The column count is not asked for; the loop ends at the first index for which the control
    // reports no column.
    for (int32_t j = 0; plat::send_message(hwnd(), plat::LVM_GETCOLUMN, static_cast<plat::WParam>(j),
                                            reinterpret_cast<plat::LParam>(&column)) != 0;
         ++j) {
        const std::string text = get_item_text(item, j);
        if (j == 0) {
            // Column 0 uses the label rectangle, because the bounds of subitem 0 cover the entire
            // row. Its text is drawn from the left without asking for the column's format, and a
            // 16 pixel icon makes the margin 20.
            draw_cell(dc, 0, text, plat::Rect{label.left, row.top, label.right, row.bottom}, 2, 4 + m_icon_width,
                      plat::DT_LEFT);
            continue;
        }
        // Here the request carries two inputs: the wanted part in left and the column number in
        // top. Both are overwritten by the answer.
        plat::Rect cell{plat::LVIR_BOUNDS, j, 0, 0};
        plat::send_message(hwnd(), plat::LVM_GETSUBITEMRECT, di.item_id, reinterpret_cast<plat::LParam>(&cell));
        uint32_t align = plat::DT_LEFT;
        if ((column.fmt & plat::LVCFMT_JUSTIFYMASK) == plat::LVCFMT_RIGHT) align = plat::DT_RIGHT;
        if ((column.fmt & plat::LVCFMT_JUSTIFYMASK) == plat::LVCFMT_CENTER) align = plat::DT_CENTER;
        // The margin of 12 is the inset of 6 counted on both sides.
        draw_cell(dc, j, text, cell, 6, 12, align);
    }

    if ((state & plat::LVIS_FOCUSED) && focused) {
        const plat::Colorref dots = plat::get_sys_color(selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_WINDOWTEXT);
        // Lines are drawn at the top, the bottom and the left only. The bottom line sits on
        // row.bottom - 1, the last pixel row inside the item, so the next row's painting does not
        // remove it.
        draw_dotted_line(dc, row.left, row.top, kFocusRight, row.top, dots);
        draw_dotted_line(dc, row.left, row.bottom - 1, kFocusRight, row.bottom - 1, dots);
        draw_dotted_line(dc, row.left, row.top, row.left, row.bottom, dots);
    }
}

plat::LResult CColorListCtrl::OnDrawItem(plat::WParam, plat::LParam lparam) {
    DrawItem(*reinterpret_cast<const plat::DrawItemStruct*>(lparam));
    // A non-zero result tells the sender that the item has been drawn.
    return 1;
}

// Only the kind of click is sent, with no row, so a parent that needs the row has to ask the list
// for it. The call returns after the parent has handled the message.
void CColorListCtrl::tell_parent(plat::WParam what) {
    plat::send_message(plat::get_parent(hwnd()), MSG_COLOR_LIST_CLICK, what, 0);
}

void CColorListCtrl::OnClick(plat::NmHdr*, plat::LResult*) { tell_parent(COLOR_LIST_CLICK); }
void CColorListCtrl::OnDoubleClick(plat::NmHdr*, plat::LResult*) { tell_parent(COLOR_LIST_DOUBLE_CLICK); }
void CColorListCtrl::OnRightClick(plat::NmHdr*, plat::LResult*) { tell_parent(COLOR_LIST_RIGHT_CLICK); }
