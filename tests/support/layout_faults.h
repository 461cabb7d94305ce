#pragma once
// What a trainee would find wrong in a window's layout, in the layer's own fonts and metrics:
// a child that lies outside the window's client area, two push buttons, edits, lists or grids
// that overlap, a static text that does not fit its control when wrapped as the static wraps
// it, that runs into another static's text or that crosses a group box's frame, a button
// caption wider than the part of the button that shows it, a control or text inside a group box
// that reaches the box's frame, a grid's column title wider than its column, and a list's
// field running into the next column, under the next column's header or past the list's edge.
//
// Each fault is one line naming the window's children by id and text, so that a list of known
// exceptions can hold it word for word.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "controls/grid.h"
#include "controls/row_list.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace layout {

// Class names of the program's own windows that the overlap check counts as a grid or list.
inline const std::set<std::string>& grid_classes() {
    static const std::set<std::string> classes = {"VoskColumnList", "VoskCheckList", "SysListView32"};
    return classes;
}

inline std::string describe(plat::Hwnd child) {
    std::string text = plat::get_window_text(child);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return plat::get_class_name(child) + " " + std::to_string(static_cast<int32_t>(plat::get_dlg_ctrl_id(child))) +
           " \"" + text + "\"";
}

inline bool class_is(plat::Hwnd child, const char* upper_name) {
    const std::string name = plat::get_class_name(child);
    if (name.size() != std::char_traits<char>::length(upper_name)) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != upper_name[i]) return false;
    return true;
}

enum class Kind { other, push_button, check_or_radio, group_box, static_text, edit, list };

inline Kind kind_of(plat::Hwnd child) {
    const uint32_t style = static_cast<uint32_t>(plat::get_window_long(child, plat::GWL_STYLE));
    const auto is = [child](const char* upper_name) { return class_is(child, upper_name); };
    if (is("BUTTON")) {
        switch (style & plat::BS_TYPEMASK) {
        case plat::BS_PUSHBUTTON:
        case plat::BS_DEFPUSHBUTTON: return Kind::push_button;
        case plat::BS_GROUPBOX: return Kind::group_box;
        case plat::BS_OWNERDRAW: return Kind::other;
        default: return Kind::check_or_radio;
        }
    }
    if (is("STATIC")) {
        const uint32_t type = style & plat::SS_TYPEMASK;
        return type <= plat::SS_RIGHT || type == plat::SS_SIMPLE || type == plat::SS_LEFTNOWORDWRAP ? Kind::static_text
                                                                                                    : Kind::other;
    }
    // The program's own picture buttons (Legend, Warning, Select).
    if (is("VOSKIMAGEBUTTON")) return Kind::push_button;
    if (is("EDIT")) return Kind::edit;
    if (is("LISTBOX") || is("COMBOBOX")) return Kind::list;
    if (grid_classes().count(plat::get_class_name(child))) return Kind::list;
    return Kind::other;
}

// The child's rectangle in its parent's client coordinates.
inline plat::Rect rect_in_parent(plat::Hwnd parent, plat::Hwnd child) {
    const plat::Rect outer = plat::window_rect(child);
    plat::Point origin{0, 0};
    plat::client_to_screen(parent, &origin);
    return {outer.left - origin.x, outer.top - origin.y, outer.right - origin.x, outer.bottom - origin.y};
}

// The static's text as the static shows it, in its font: fits when no word is wider than the
// control and the wrapped lines are no taller than it.
inline bool static_text_fits(plat::Hwnd child, const plat::Rect& at, std::string& why) {
    const std::string text = plat::get_window_text(child);
    if (text.empty()) return true;
    const uint32_t style = static_cast<uint32_t>(plat::get_window_long(child, plat::GWL_STYLE));
    const uint32_t type = style & plat::SS_TYPEMASK;
    const bool one_line = type == plat::SS_SIMPLE || type == plat::SS_LEFTNOWORDWRAP || (style & plat::SS_CENTERIMAGE);
    uint32_t format = plat::DT_CALCRECT | plat::DT_EXPANDTABS | (one_line ? plat::DT_SINGLELINE : plat::DT_WORDBREAK);
    if (style & plat::SS_NOPREFIX) format |= plat::DT_NOPREFIX;
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hgdiobj previous =
        plat::select_object(dc, static_cast<plat::Hfont>(plat::send_message(child, plat::WM_GETFONT)));
    plat::Rect needed{0, 0, at.width(), 0};
    plat::draw_text(dc, text.c_str(), -1, needed, format);
    plat::select_object(dc, previous);
    plat::release_dc(0, dc);
    if (needed.width() <= at.width() && needed.height() <= at.height()) return true;
    why = "needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + ", has " +
          std::to_string(at.width()) + "x" + std::to_string(at.height());
    return false;
}

// Where a static's text is drawn: its first line's extent, placed as its alignment places it,
// within the control.
inline plat::Rect static_text_rect(plat::Hwnd child, const plat::Rect& at) {
    const std::string text = plat::get_window_text(child);
    if (text.empty()) return {};
    const uint32_t style = static_cast<uint32_t>(plat::get_window_long(child, plat::GWL_STYLE));
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hgdiobj previous =
        plat::select_object(dc, static_cast<plat::Hfont>(plat::send_message(child, plat::WM_GETFONT)));
    plat::Rect needed{0, 0, at.width(), 0};
    uint32_t format = plat::DT_CALCRECT | plat::DT_EXPANDTABS | plat::DT_WORDBREAK;
    if (style & plat::SS_NOPREFIX) format |= plat::DT_NOPREFIX;
    plat::draw_text(dc, text.c_str(), -1, needed, format);
    plat::select_object(dc, previous);
    plat::release_dc(0, dc);
    const int32_t width = std::min(needed.width(), at.width());
    const int32_t height = std::min(needed.height(), at.height());
    int32_t left = at.left;
    if ((style & plat::SS_TYPEMASK) == plat::SS_RIGHT) left = at.right - width;
    if ((style & plat::SS_TYPEMASK) == plat::SS_CENTER) left = at.left + (at.width() - width) / 2;
    return {left, at.top, left + width, at.top + height};
}

inline bool caption_fits(plat::Hwnd child, Kind kind, const plat::Rect& at, std::string& why) {
    if (kind == Kind::group_box) {
        // The frame's caption sits inside its corners.
        const std::string text = plat::get_window_text(child);
        if (text.empty()) return true;
        const plat::Hdc dc = plat::get_dc(0);
        const plat::Hgdiobj previous =
            plat::select_object(dc, static_cast<plat::Hfont>(plat::send_message(child, plat::WM_GETFONT)));
        plat::Rect needed{0, 0, 0, 0};
        plat::draw_text(dc, text.c_str(), -1, needed, plat::DT_CALCRECT | plat::DT_SINGLELINE);
        plat::select_object(dc, previous);
        plat::release_dc(0, dc);
        if (needed.width() + 16 <= at.width()) return true;
        why = "needs " + std::to_string(needed.width() + 16) + ", has " + std::to_string(at.width());
        return false;
    }
    const plat::testing::CaptionFit fit = plat::testing::button_caption_fit(child);
    if (fit.needed == 0 || fit.needed <= fit.room) return true;
    why = "caption needs " + std::to_string(fit.needed) + ", has " + std::to_string(fit.room);
    return false;
}

inline bool meets(const plat::Rect& a, const plat::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The group box's frame as the layer draws it: two-pixel etched lines, the top one through the
// middle of the caption's line and broken where the caption sits.
inline std::vector<plat::Rect> group_frame_lines(plat::Hwnd group, const plat::Rect& at) {
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hgdiobj previous =
        plat::select_object(dc, static_cast<plat::Hfont>(plat::send_message(group, plat::WM_GETFONT)));
    plat::TextMetric tm;
    plat::get_text_metrics(dc, tm);
    const std::string text = plat::get_window_text(group);
    plat::Rect caption{0, 0, 0, 0};
    if (!text.empty()) plat::draw_text(dc, text.c_str(), -1, caption, plat::DT_CALCRECT | plat::DT_SINGLELINE);
    plat::select_object(dc, previous);
    plat::release_dc(0, dc);
    const int32_t line = at.top + tm.height / 2;
    std::vector<plat::Rect> lines = {{at.left, line, at.left + 2, at.bottom},
                                     {at.right - 2, line, at.right, at.bottom},
                                     {at.left, at.bottom - 2, at.right, at.bottom}};
    if (text.empty()) {
        lines.push_back({at.left, line, at.right, line + 2});
    } else {
        lines.push_back({at.left, line, at.left + 6, line + 2});
        lines.push_back({at.left + 8 + caption.width() + 2, line, at.right, line + 2});
    }
    return lines;
}

// Which side of a group box's frame a rectangle that starts inside the frame comes within two
// pixels of, or runs over: "right side", "bottom" or "left side"; empty when it keeps clear or
// lies outside the frame.
inline std::string frame_edge_reached(plat::Hwnd group, const plat::Rect& at, const plat::Rect& inner) {
    constexpr int32_t kClear = 2;
    const std::vector<plat::Rect> lines = group_frame_lines(group, at);
    const int32_t top_line = lines.front().top;
    const bool starts_inside = inner.left >= at.left && inner.left < at.right - 2 && inner.top > top_line &&
                               inner.top < at.bottom - 2;
    if (!starts_inside || inner.width() <= 0 || inner.height() <= 0) return {};
    if (inner.right > at.right - 2 - kClear) return "right side";
    if (inner.bottom > at.bottom - 2 - kClear) return "bottom";
    if (inner.left < at.left + 2 + kClear) return "left side";
    return {};
}

// Each column title of the grids laid over the window against its bevelled box, two pixels of
// bevel on either side.
inline void grid_title_faults(plat::Hwnd window, std::vector<std::string>& faults) {
    for (const CGrid* grid : CGrid::grids_over(window)) {
        if (!grid->created() || grid->m_show_headers == 0) continue;
        const plat::Hdc dc = plat::get_dc(0);
        const plat::Hgdiobj previous = plat::select_object(dc, grid->font());
        for (int32_t c = 0; c < grid->col_count(); ++c) {
            const std::string& title = grid->col_header(c);
            plat::Rect needed{0, 0, 0, 0};
            plat::draw_text(dc, title.c_str(), -1, needed, plat::DT_CALCRECT | plat::DT_SINGLELINE);
            const int32_t room = grid->column_title_box(c).width() - 4;
            if (needed.width() > room)
                faults.push_back("grid " + std::to_string(grid->grid_id()) + " column title \"" + title +
                                 "\" is cut: needs " + std::to_string(needed.width()) + ", has " + std::to_string(room));
        }
        plat::select_object(dc, previous);
        plat::release_dc(0, dc);
    }
}

// Each field of the program's lists against the next field its row shows (the last against
// the list's edge), in the list's font and a few pixels apart; a field may run on over the
// empty columns after it. One fault per column, for its field that overruns the most.
inline void row_list_faults(plat::Hwnd list, std::vector<std::string>& faults) {
    const auto* rows = dynamic_cast<const CRowList*>(plat::Wnd::from_handle(list));
    if (!rows) return;
    constexpr int32_t kGap = 3;
    struct Overrun {
        int32_t by = 0;
        std::string line;
    };
    std::vector<Overrun> worst;
    const int32_t edge = plat::client_rect(list).right;
    const plat::Hdc dc = plat::get_dc(list);
    const plat::Hgdiobj previous = rows->m_font ? plat::select_object(dc, rows->m_font) : 0;
    for (int32_t r = 0; r < rows->row_count(); ++r) {
        const std::vector<CRowList::FieldSpan> spans = rows->field_spans(dc, r);
        if (worst.size() < spans.size()) worst.resize(spans.size());
        for (size_t j = 0; j < spans.size(); ++j) {
            if (spans[j].text.empty()) continue;
            size_t next = j + 1;
            while (next < spans.size() && spans[next].text.empty()) ++next;
            const bool last = next == spans.size();
            const int32_t limit = last ? edge : spans[next].left - kGap;
            const int32_t by = spans[j].right - limit;
            if (by <= worst[j].by) continue;
            worst[j].by = by;
            worst[j].line = describe(list) + " column " + std::to_string(j + 2) +
                            (last ? " runs past the list's edge" : " runs into column " + std::to_string(next + 2)) +
                            ": needs " + std::to_string(spans[j].right - spans[j].left) + ", has " +
                            std::to_string(limit - spans[j].left) + " for \"" + spans[j].text + "\"";
        }
    }
    if (previous) plat::select_object(dc, previous);
    plat::release_dc(list, dc);
    for (const Overrun& o : worst)
        if (o.by > 0) faults.push_back(o.line);
}

// A row of a list box with tab stops: each field's text, where it shows and where its column
// starts, in the list's client coordinates. A field that runs past the next stop pushes the
// fields after it on to later stops, so that they stand under other columns.
struct TabbedField {
    std::string text;
    int32_t left = 0, right = 0;
    int32_t column_left = 0;  // the stop the field belongs at; INT32_MAX past the last stop
};

inline std::vector<TabbedField> tabbed_fields(plat::Hdc dc, const std::string& row, const plat::testing::ListTabs& tabs) {
    std::vector<TabbedField> fields;
    const auto stops = static_cast<int>(tabs.stops.size());
    size_t start = 0;
    for (int32_t k = 0;; ++k) {
        const size_t end = std::min(row.find('\t', start), row.size());
        // Where the pen stands after everything before the field, tabs included.
        const auto before = static_cast<uint32_t>(plat::get_tabbed_text_extent(
            dc, row.c_str(), static_cast<int32_t>(start), stops, tabs.stops.data()));
        plat::Size size{};
        plat::get_text_extent_point(dc, row.c_str() + start, static_cast<int32_t>(end - start), size);
        TabbedField f;
        f.text = row.substr(start, end - start);
        f.left = tabs.origin + static_cast<int32_t>(before & 0xFFFF);
        f.right = f.left + size.cx;
        f.column_left = k == 0 ? tabs.origin : k <= stops ? tabs.origin + tabs.stops[static_cast<size_t>(k - 1)] : INT32_MAX;
        fields.push_back(f);
        if (end == row.size()) break;
        start = end + 1;
    }
    return fields;
}

// Each field of a list box with tab stops against its column: it starts at its column's
// stop, ends a few pixels short of the next field's stop (a field may run on over the empty
// fields after it) and of the list's edge, and stays under its own header: clear of the
// header over the next column, unless it is the last field of its row. The headers are the statics' texts over the list's top edge,
// given in the list's client coordinates. One fault per column, for its field that overruns
// the most.
inline void tabbed_list_faults(plat::Hwnd list, const std::vector<plat::Rect>& headers, std::vector<std::string>& faults) {
    const uint32_t style = static_cast<uint32_t>(plat::get_window_long(list, plat::GWL_STYLE));
    if (!(style & plat::LBS_USETABSTOPS) || (style & (plat::LBS_OWNERDRAWFIXED | plat::LBS_OWNERDRAWVARIABLE))) return;
    const plat::testing::ListTabs tabs = plat::testing::list_box_tabs(list);
    constexpr int32_t kGap = 2;
    std::vector<int32_t> header_lefts;
    for (const plat::Rect& h : headers) header_lefts.push_back(h.left);
    std::sort(header_lefts.begin(), header_lefts.end());
    const int32_t edge = plat::client_rect(list).right;
    struct Overrun {
        int32_t by = 0;
        std::string line;
    };
    std::vector<Overrun> worst;
    const plat::Hdc dc = plat::get_dc(list);
    const plat::Hgdiobj previous =
        plat::select_object(dc, static_cast<plat::Hfont>(plat::send_message(list, plat::WM_GETFONT)));
    const auto rows = static_cast<int32_t>(plat::send_message(list, plat::LB_GETCOUNT));
    for (int32_t r = 0; r < rows; ++r) {
        const auto length = static_cast<int32_t>(plat::send_message(list, plat::LB_GETTEXTLEN, static_cast<plat::WParam>(r)));
        std::string row(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
        plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(r), reinterpret_cast<plat::LParam>(row.data()));
        row.resize(std::char_traits<char>::length(row.c_str()));
        const std::vector<TabbedField> fields = tabbed_fields(dc, row, tabs);
        if (worst.size() < fields.size()) worst.resize(fields.size());
        for (size_t j = 0; j < fields.size(); ++j) {
            const TabbedField& f = fields[j];
            if (f.text.empty()) continue;
            size_t next = j + 1;
            while (next < fields.size() && fields[next].text.empty()) ++next;
            std::string what = "runs past the list's edge";
            int32_t limit = edge - kGap;
            if (next < fields.size() && fields[next].column_left - kGap < limit) {
                limit = fields[next].column_left - kGap;
                what = "runs into column " + std::to_string(next + 1);
            }
            if (f.left > f.column_left) {
                limit = std::min(limit, f.column_left);
                what = "starts past its column's stop";
            }
            // The header over the next column: the first whose text starts right of the field's.
            // A row's last field (a line of its own, a note) may run on under later headers.
            const auto over_next = std::upper_bound(header_lefts.begin(), header_lefts.end(), f.column_left + kGap);
            if (next < fields.size() && over_next != header_lefts.end() && *over_next - kGap < limit &&
                f.right > *over_next - kGap) {
                limit = *over_next - kGap;
                what = "runs under the next column's header";
            }
            const int32_t by = f.right - limit;
            if (by <= worst[j].by) continue;
            worst[j].by = by;
            worst[j].line = describe(list) + " column " + std::to_string(j + 1) + " " + what + ": \"" + f.text +
                            "\" ends at " + std::to_string(f.right) + ", may reach " + std::to_string(limit);
        }
    }
    plat::select_object(dc, previous);
    plat::release_dc(list, dc);
    for (const Overrun& o : worst)
        if (o.by > 0) faults.push_back(o.line);
}

// The faults among the window's direct children that are shown (or, with `hidden_too`, all of
// them for the outside check: placeholders that grids take the place of at run time).
inline std::vector<std::string> layout_faults(plat::Hwnd window, bool hidden_too = false) {
    std::vector<std::string> faults;
    const plat::Rect client = plat::client_rect(window);
    struct Placed {
        plat::Hwnd hwnd;
        plat::Rect at;
        Kind kind;
    };
    std::vector<Placed> placed;
    std::vector<Placed> groups;
    std::vector<Placed> boxes_and_buttons;  // check boxes, radio buttons, edits and lists
    std::vector<Placed> lists;              // the layer's list boxes
    for (plat::Hwnd child = plat::get_window(window, plat::GW_CHILD); child;
         child = plat::get_window(child, plat::GW_HWNDNEXT)) {
        const bool shown = (plat::get_window_long(child, plat::GWL_STYLE) & plat::WS_VISIBLE) != 0;
        if (!shown && !hidden_too) continue;
        const plat::Rect at = rect_in_parent(window, child);
        if (at.width() <= 0 || at.height() <= 0) continue;
        if (at.left < 0 || at.top < 0 || at.right > client.right || at.bottom > client.bottom)
            faults.push_back(describe(child) + " lies outside the client area (" + std::to_string(at.left) + "," +
                             std::to_string(at.top) + "," + std::to_string(at.right) + "," +
                             std::to_string(at.bottom) + " in " + std::to_string(client.width()) + "x" +
                             std::to_string(client.height()) + ")");
        if (!shown) continue;
        const Kind kind = kind_of(child);
        std::string why;
        if (kind == Kind::static_text && !static_text_fits(child, at, why))
            faults.push_back(describe(child) + " text is cut: " + why);
        if ((kind == Kind::push_button || kind == Kind::check_or_radio || kind == Kind::group_box) && class_is(child, "BUTTON") &&
            !caption_fits(child, kind, at, why))
            faults.push_back(describe(child) + " caption is cut: " + why);
        if (kind == Kind::static_text) {
            const plat::Rect text = static_text_rect(child, at);
            for (const Placed& other : placed) {
                if (other.kind != Kind::static_text) continue;
                const plat::Rect o = static_text_rect(other.hwnd, other.at);
                if (meets(text, o))
                    faults.push_back(describe(child) + " text runs into " + describe(other.hwnd));
            }
            placed.push_back({child, at, kind});
        }
        if (kind == Kind::list && grid_classes().count(plat::get_class_name(child))) row_list_faults(child, faults);
        if (kind == Kind::group_box) groups.push_back({child, at, kind});
        if (kind == Kind::check_or_radio || kind == Kind::edit || kind == Kind::list) boxes_and_buttons.push_back({child, at, kind});
        if (kind == Kind::list && class_is(child, "LISTBOX")) lists.push_back({child, at, kind});
        if (kind == Kind::push_button || kind == Kind::edit || kind == Kind::list) {
            for (const Placed& other : placed) {
                if (other.kind == Kind::static_text) continue;
                if (meets(at, other.at)) faults.push_back(describe(child) + " overlaps " + describe(other.hwnd));
            }
            placed.push_back({child, at, kind});
        }
    }
    for (const Placed& group : groups) {
        const std::vector<plat::Rect> lines = group_frame_lines(group.hwnd, group.at);
        for (const Placed& label : placed) {
            if (label.kind != Kind::static_text) continue;
            const plat::Rect text = static_text_rect(label.hwnd, label.at);
            if (std::any_of(lines.begin(), lines.end(), [&](const plat::Rect& line) { return meets(text, line); }))
                faults.push_back(describe(label.hwnd) + " text crosses the frame of " + describe(group.hwnd));
            else if (const std::string edge = frame_edge_reached(group.hwnd, group.at, text); !edge.empty())
                faults.push_back(describe(label.hwnd) + " text reaches the " + edge + " of " + describe(group.hwnd));
        }
        for (const Placed& control : boxes_and_buttons) {
            // A check box or radio button shows as far as its caption goes.
            plat::Rect shown = control.at;
            if (control.kind == Kind::check_or_radio) {
                const plat::testing::CaptionFit fit = plat::testing::button_caption_fit(control.hwnd);
                shown.right -= std::max(0, fit.room - fit.needed);
            }
            const std::string edge = frame_edge_reached(group.hwnd, group.at, shown);
            if (!edge.empty()) faults.push_back(describe(control.hwnd) + " reaches the " + edge + " of " + describe(group.hwnd));
        }
    }
    for (const Placed& list : lists) {
        // The headers: the statics' first lines that end at most a line above the list's top
        // and stand over it.
        plat::Point origin{0, 0};
        plat::client_to_screen(list.hwnd, &origin);
        plat::Point window_origin{0, 0};
        plat::client_to_screen(window, &window_origin);
        std::vector<plat::Rect> headers;
        for (const Placed& label : placed) {
            if (label.kind != Kind::static_text) continue;
            const plat::Rect text = static_text_rect(label.hwnd, label.at);
            if (text.bottom > list.at.top + 1 || text.bottom < list.at.top - text.height() - 2) continue;
            if (text.right <= list.at.left || text.left >= list.at.right) continue;
            const int32_t dx = window_origin.x - origin.x, dy = window_origin.y - origin.y;
            headers.push_back({text.left + dx, text.top + dy, text.right + dx, text.bottom + dy});
        }
        tabbed_list_faults(list.hwnd, headers, faults);
    }
    grid_title_faults(window, faults);
    return faults;
}

}  // namespace layout
