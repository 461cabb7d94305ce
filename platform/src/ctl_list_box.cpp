// The list box, drawn by the layer: one selection, rows as high as the font's cell (or what the
// owner measured), tab stops in dialog units, owner-drawn rows through WM_DRAWITEM, its own
// vertical bar. LBN_SELCHANGE (with LBS_NOTIFY) follows a click or key that changes the
// selection; LB_SETCURSEL and the other messages notify nothing.
#include <algorithm>
#include <cstring>
#include <vector>
#include "ctl_row_list.h"
#include "ctl_string_list.h"
#include "dlg_layout.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "window_record.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Text starts this far into its row; tab stops count from there.
constexpr int32_t kTextIndent = 2;
// Every 32 dialog units when the list uses tab stops without setting any.
constexpr int32_t kDefaultTabStep = 32;

// A single-selection list with two ways to change the selection: set_selection serves messages
// from the program and stays silent, choose serves mouse and keys and notifies the parent. `m_sel`
// is the selected row or -1, while `m_caret` is the row the keyboard starts from when nothing is
// selected. Code that adds or removes rows has to adjust both and then call layout_changed.
class ListBoxControl : public RowListControl {
public:
    ListBoxControl(Hwnd hwnd, QWidget* widget) : RowListControl(hwnd, widget) {
        // Read once at creation, so a later change of WS_VSCROLL does not give or take the bar.
        m_has_bar = (style() & WS_VSCROLL) != 0;
        set_row_height(font_cell_height(font()));
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override;

    // Where a row's text starts in the client area; tab stops count from there.
    int32_t text_origin() const { return row_rect(0).left + kTextIndent; }

    // The tab stops in pixels for the list's font.
    std::vector<int32_t> tab_pixels() const {
        // Dialog units depend on the font, so the stops are converted anew on each call and follow
        // a font change by themselves.
        const DialogBaseUnits units = measure_base_units(font());
        std::vector<int32_t> px;
        if (m_tab_stops.empty()) px.push_back(dialog_x_to_pixels(kDefaultTabStep, units));
        for (int32_t du : m_tab_stops) px.push_back(dialog_x_to_pixels(du, units));
        return px;
    }

protected:
    void paint(Hdc hdc) override;
    void font_changed(bool redraw) override {
        // Owner-drawn rows keep the height the owner measured. For the others the height is set
        // before the layout is redone, so that the layout works with the new value.
        if (!owner_draw()) set_row_height(font_cell_height(font()));
        layout_changed();
        DrawnControl::font_changed(redraw);
    }
    int32_t row_count() const override { return m_items.count(); }
    bool has_bar() const override { return m_has_bar; }
    bool keeps_bar() const override { return (style() & LBS_DISABLENOSCROLL) != 0; }
    void notify_focus(bool gained) override { notify_command(gained ? LBN_SETFOCUS : LBN_KILLFOCUS); }

private:
    bool owner_draw() const { return (style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // An owner-drawn list without LBS_HASSTRINGS has no texts: what the program passes as a string
    // is then kept as the item's data.
    bool has_strings() const { return !owner_draw() || (style() & LBS_HASSTRINGS); }
    bool notifies() const { return (style() & LBS_NOTIFY) != 0; }
    Rect row_rect(int32_t index) const {
        const int32_t y = row_y(index);
        return Rect{0, y, client().right, y + row_height()};
    }

    // Gives -1 for a point below the last row, which choose ignores, so clicks on empty space keep
    // the selection.
    int32_t row_at(Point p) const {
        const int32_t row = row_at_y(p.y);
        return m_items.valid(row) ? row : -1;
    }

    // The program's change: no notification.
    LResult set_selection(int32_t index) {
        // Any invalid index, -1 included, clears the selection. LB_ERR is returned even when
        // clearing was what the program wanted, and the caret stays where it was.
        if (!m_items.valid(index)) {
            m_sel = -1;
            repaint_all();
            return LB_ERR;
        }
        m_sel = index;
        m_caret = index;
        show_row(index);
        repaint_all();
        return index;
    }

    // The user's change: notifies when it is one.
    void choose(int32_t index) {
        // Does nothing for an invalid row or a list with LBS_NOSEL, so callers can pass on what
        // row_at gives them.
        if (!m_items.valid(index) || (style() & LBS_NOSEL)) return;
        m_caret = index;
        show_row(index);
        // Dragging within one row comes through here again and again, and this test keeps it from
        // sending a notification for each mouse move.
        if (index == m_sel) {
            repaint_all();
            return;
        }
        m_sel = index;
        repaint_all();
        // Comes last, when selection and caret already agree: the handler may query the list,
        // change it or destroy it.
        if (notifies()) notify_command(LBN_SELCHANGE);
    }

    // `lparam` is the same value as `text`, unconverted, for lists that store it as data. Sorting
    // needs strings and applies only to rows added at the end, so an insertion keeps the position
    // the program asked for.
    LResult add(const char* text, bool at_end, int32_t index, LParam lparam) {
        std::string t = has_strings() && text ? text : std::string();
        const int32_t at = at_end ? m_items.add(std::move(t), (style() & LBS_SORT) && has_strings())
                                  : m_items.insert(index, std::move(t));
        if (at < 0) return LB_ERR;
        if (!has_strings()) m_items.at(at)->data = static_cast<uintptr_t>(lparam);
        // With row 1 selected, a new row 0 moves the selection to 2, so the same item stays
        // selected. A selection of -1 is below every position and does not move.
        if (m_sel >= at) ++m_sel;
        // The count already includes the new row, so the first row of an empty list leaves the
        // caret at 0 instead of pushing it past the end.
        if (m_caret >= at && m_items.count() > 1) ++m_caret;
        layout_changed();
        return at;
    }

    // With row 3 selected, removing row 1 makes the selection 2, and removing row 3 makes it -1
    // without a notification. The result is the number of rows left.
    LResult remove(int32_t index) {
        if (!m_items.remove(index)) return LB_ERR;
        if (m_sel == index) m_sel = -1;
        else if (m_sel > index) --m_sel;
        if (m_caret >= m_items.count()) m_caret = std::max(0, m_items.count() - 1);
        layout_changed();
        return m_items.count();
    }

    LResult copy_text(int32_t index, char* buffer) const {
        const ListEntry* e = m_items.at(index);
        if (!e) return LB_ERR;
        // The terminator is copied but not counted: "abc" writes 4 bytes and returns 3. The buffer
        // must have room for the length from LB_GETTEXTLEN plus one.
        if (buffer) std::memcpy(buffer, e->text.c_str(), e->text.size() + 1);
        return static_cast<LResult>(e->text.size());
    }

    // The stops are copied, so the program's array is not needed afterwards. A count of 0 or a
    // null array brings back the default step.
    void set_tab_stops(int32_t count, const int32_t* stops) {
        m_tab_stops.clear();
        if (count > 0 && stops) m_tab_stops.assign(stops, stops + count);
    }

    void measure_rows() {
        if (!owner_draw()) return;
        MeasureItemStruct mi;
        mi.ctl_type = ODT_LISTBOX;
        mi.ctl_id = control_id();
        mi.item_width = static_cast<uint32_t>(client().width());
        // The current height is sent as a proposal, so a parent that leaves the structure alone
        // keeps the font's height. One height holds for all rows, even with LBS_OWNERDRAWVARIABLE.
        mi.item_height = static_cast<uint32_t>(row_height());
        const Hwnd to = parent();
        if (to) send_message(to, WM_MEASUREITEM, control_id(), reinterpret_cast<LParam>(&mi));
        set_row_height(static_cast<int32_t>(mi.item_height));
    }

    void paint_row(Hdc hdc, int32_t index, const Rect& r, bool focused, const std::vector<int32_t>& tabs);
    LResult key_down(uint32_t vk);
    LResult mouse(Uint message, LParam lparam);

    StringList m_items;
    int32_t m_sel = -1;
    // Stays 0 in an empty list, so it must be checked against the count before it is used as a
    // row.
    int32_t m_caret = 0;
    std::vector<int32_t> m_tab_stops;  // dialog units; empty: the default step
    bool m_has_bar = false;
    bool m_tracking = false;           // the left button went down in the list
};

// Draws one row, either by asking the parent or by itself. The focus mark goes to the caret's row,
// which need not be the selected one.
void ListBoxControl::paint_row(Hdc hdc, int32_t index, const Rect& r, bool focused, const std::vector<int32_t>& tabs) {
    const ListEntry* e = m_items.at(index);
    const bool selected = index == m_sel;
    const bool has_focus_mark = focused && index == m_caret;
    if (owner_draw()) {
        DrawItemStruct di;
        di.ctl_type = ODT_LISTBOX;
        di.ctl_id = control_id();
        di.item_id = static_cast<uint32_t>(index);
        di.item_action = ODA_DRAWENTIRE;
        di.item_state = (selected ? ODS_SELECTED : 0u) | (has_focus_mark ? ODS_FOCUS : 0u) | (enabled() ? 0u : ODS_DISABLED);
        di.hwnd_item = hwnd();
        di.hdc = hdc;
        di.rc_item = r;
        di.item_data = e->data;
        // The parent draws into the same context that the next rows use. Saving and restoring
        // keeps its fonts and colours from leaking into them.
        const int saved = save_dc(hdc);
        if (const Hwnd to = parent()) send_message(to, WM_DRAWITEM, control_id(), reinterpret_cast<LParam>(&di));
        restore_dc(hdc, saved);
        return;
    }
    const int saved = save_dc(hdc);
    if (selected) {
        fill_rect(hdc, r, get_sys_color_brush(COLOR_HIGHLIGHT));
        set_text_color(hdc, get_sys_color(COLOR_HIGHLIGHTTEXT));
        set_bk_color(hdc, get_sys_color(COLOR_HIGHLIGHT));
    }
    // After the selection's colours on purpose: a selected row in a disabled list has grey text on
    // the highlight colour.
    if (!enabled()) set_text_color(hdc, get_sys_color(COLOR_GRAYTEXT));
    set_bk_mode(hdc, TRANSPARENT);
    const int32_t x = text_origin();
    const auto length = static_cast<int32_t>(e->text.size());
    if (style() & LBS_USETABSTOPS) {
        // The last argument is where the stops count from. It equals the text's start, so the
        // indent does not shorten the first column.
        tabbed_text_out(hdc, x, r.top, e->text.c_str(), length, static_cast<int>(tabs.size()), tabs.data(), x);
    } else {
        text_out(hdc, x, r.top, e->text.c_str(), length);
    }
    restore_dc(hdc, saved);
    // Drawn after the restore, so that the row's text and background colours play no part in it.
    if (has_focus_mark) draw_focus_rect(hdc, r);
}

void ListBoxControl::paint(Hdc hdc) {
    const Rect all = client();
    // Has to come before the rows: an unselected row in an enabled list sets no text colour and
    // uses what the context holds by then.
    fill_rect(hdc, all, control_colours(hdc, WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW));
    const bool focused = get_focus() == hwnd();
    // Converted once per painting and handed to each row, as measuring the font for each would
    // repeat the same work.
    const std::vector<int32_t> tabs = (style() & LBS_USETABSTOPS) ? tab_pixels() : std::vector<int32_t>();
    for (int32_t i = top(); i < m_items.count(); ++i) {
        const Rect r = row_rect(i);
        // A row that begins inside the client area is still painted when its lower part is cut
        // off.
        if (r.top >= all.bottom) break;
        paint_row(hdc, i, r, focused, tabs);
    }
}

// Keys move from the selected row, or from the caret when there is none. With the caret on row 2
// and no selection, Down therefore chooses row 2 and not row 3.
LResult ListBoxControl::key_down(uint32_t vk) {
    const int32_t from = m_sel >= 0 ? m_sel : m_caret;
    // Down on a list without selection chooses the row with the caret.
    const int32_t to = (vk == VK_DOWN && m_sel < 0) ? m_caret : row_after_key(vk, from, m_items.count() - 1, per_page());
    // The count is tested as well, since the last row passed above is -1 for an empty list.
    if (to >= 0 && m_items.count() > 0) choose(to);
    return 0;
}

LResult ListBoxControl::mouse(Uint message, LParam lparam) {
    const Point p{get_x_lparam(lparam), get_y_lparam(lparam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        if (get_focus() != hwnd()) set_focus(hwnd());
        // Changing the focus sends messages, and a handler may have destroyed the list.
        if (!alive()) return 0;
        m_tracking = true;
        // The capture brings the release here even when the button comes up outside the list,
        // which is what ends the tracking. Choosing comes after it, because its notification can
        // run arbitrary code of the program.
        set_capture(hwnd());
        choose(row_at(p));
        return 0;
    case WM_MOUSEMOVE:
        // The selection follows the pointer while the button is held inside the list.
        if (m_tracking && client().contains(p)) choose(row_at(p));
        return 0;
    case WM_LBUTTONUP:
        if (!m_tracking) return 0;
        m_tracking = false;
        // Something else may have taken the capture meanwhile, and that must not be released from
        // here.
        if (get_capture() == hwnd()) release_capture();
        return 0;
    case WM_LBUTTONDBLCLK:
        // The first press of the pair has already chosen the row, so only the notification is left
        // to send.
        if (row_at(p) >= 0 && notifies()) notify_command(LBN_DBLCLK);
        return 0;
    default: return 0;
    }
}

LResult ListBoxControl::proc(Uint message, WParam wparam, LParam lparam) {
    // The narrowing turns a `wparam` of -1 into index -1, which several messages use for "none" or
    // "from the start".
    const auto index = static_cast<int32_t>(wparam);
    switch (message) {
    case WM_CREATE:
        // The owner's height has to be known before the first layout.
        measure_rows();
        layout_changed();
        return RowListControl::proc(message, wparam, lparam);
    case LB_ADDSTRING: return add(reinterpret_cast<const char*>(lparam), true, -1, lparam);
    case LB_INSERTSTRING: return add(reinterpret_cast<const char*>(lparam), false, index, lparam);
    case LB_DELETESTRING: return remove(index);
    case LB_RESETCONTENT:
        m_items.clear();
        m_sel = -1;
        m_caret = 0;
        layout_changed();
        return 0;
    case LB_SETCURSEL: return set_selection(index);
    case LB_GETCURSEL: return m_sel;
    case LB_GETSEL: return m_items.valid(index) ? (index == m_sel ? 1 : 0) : LB_ERR;
    case LB_GETCOUNT: return m_items.count();
    case LB_GETTEXT: return copy_text(index, reinterpret_cast<char*>(lparam));
    case LB_GETTEXTLEN: return m_items.valid(index) ? static_cast<LResult>(m_items.at(index)->text.size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const char* text = reinterpret_cast<const char*>(lparam);
        const int32_t found = m_items.find(index, text ? text : "", message == LB_FINDSTRINGEXACT);
        if (found < 0) return LB_ERR;
        // Selecting this way is the program's change, so it goes through set_selection and stays
        // silent.
        return message == LB_SELECTSTRING ? set_selection(found) : found;
    }
    case LB_GETITEMDATA: return m_items.valid(index) ? static_cast<LResult>(m_items.at(index)->data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!m_items.valid(index)) return LB_ERR;
        m_items.at(index)->data = static_cast<uintptr_t>(lparam);
        return 0;
    case LB_GETITEMHEIGHT: return row_height();
    case LB_SETITEMHEIGHT:
        if (lparam <= 0 || lparam > 255) return LB_ERR;
        set_row_height(static_cast<int32_t>(lparam));
        layout_changed();
        return 0;
    case LB_GETTOPINDEX: return top();
    case LB_SETTOPINDEX:
        // Row 0 is accepted even in an empty list, where no index is valid.
        if (!m_items.valid(index) && index != 0) return LB_ERR;
        scroll_to(index);
        return 0;
    case LB_GETITEMRECT: {
        auto* out = reinterpret_cast<Rect*>(lparam);
        if (!m_items.valid(index) || !out) return LB_ERR;
        *out = row_rect(index);
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        const Point p{get_x_lparam(lparam), get_y_lparam(lparam)};
        const bool outside = !client().contains(p);
        int32_t row = row_at_y(std::max(0, p.y));
        // The nearest row is reported for points off the rows: below the last of three rows gives
        // 2. An empty list gives 0. The high word tells whether the point was outside the client
        // area.
        row = std::clamp(row, 0, std::max(0, m_items.count() - 1));
        return static_cast<LResult>(make_long(static_cast<uint16_t>(row), outside ? 1 : 0));
    }
    case LB_SETTABSTOPS: set_tab_stops(index, reinterpret_cast<const int32_t*>(lparam)); repaint_all(); return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK: return mouse(message, lparam);
    case WM_KEYDOWN: return key_down(static_cast<uint32_t>(wparam));
    case WM_CHAR: {
        // A letter selects the next row that starts with it.
        const char typed[2] = {static_cast<char>(wparam & 0xFF), '\0'};
        if (static_cast<unsigned char>(typed[0]) < 0x20) return 0;
        // Without a selection the search starts one before the caret, so the caret's own row is
        // the first candidate. A caret at 0 gives -1.
        const int32_t found = m_items.find(m_sel >= 0 ? m_sel : m_caret - 1, typed, false);
        if (found >= 0) choose(found);
        return 0;
    }
    default: return RowListControl::proc(message, wparam, lparam);
    }
}

}  // namespace

Control* make_list_box_control(WindowRecord& record, QWidget* parent) {
    return new ListBoxControl(record.hwnd, DrawnControl::make_widget(record, parent));
}

}  // namespace plat::detail

namespace plat::testing {

// Lets a test see the text start and the tab stops in pixels. An unknown handle or another kind of
// control gives an empty result.
ListTabs list_box_tabs(Hwnd list) {
    detail::WindowRecord* record = detail::find_record(list);
    const auto* box = record ? dynamic_cast<const detail::ListBoxControl*>(record->control.data()) : nullptr;
    if (!box) return {};
    return {box->text_origin(), box->tab_pixels()};
}

}  // namespace plat::testing
