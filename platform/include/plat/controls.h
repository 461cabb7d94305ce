#pragma once
// Standard controls: buttons, statics, edits, list boxes, combo boxes and scroll bars, their
// messages and notification codes, owner drawing, and the scroll bars of ordinary windows.
// List views, tree views, tooltips and image lists are in common_controls.h, included here.
//
// Notifications reach the parent after the control's state has changed. A change made by a
// call or message notifies nothing unless said below. Texts are Windows-1252 bytes.
#include <cstdint>
#include <string>
#include <vector>
#include "plat/control_styles.h"
#include "plat/types.h"
#include "plat/window.h"
#include "plat/winmsg.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Buttons

enum : uint32_t {
    BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
    BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5,
};
enum : uint32_t { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4, BST_FOCUS = 8 };
// BN_SETFOCUS and BN_KILLFOCUS only with BS_NOTIFY.
enum : uint16_t { BN_CLICKED = 0, BN_SETFOCUS = 6, BN_KILLFOCUS = 7 };

namespace testing {
// How wide a button's caption is in its font ('&' marks taken out) and how wide the part of the
// button is that shows it (a check box's or radio button's beside its box, a push button's
// inside its frame). Both 0 for a window that is no button.
struct CaptionFit {
    int32_t needed = 0;
    int32_t room = 0;
};
CaptionFit button_caption_fit(Hwnd button);
// Where a list box with LBS_USETABSTOPS starts its rows' text in its client area, and its tab
// stops in pixels from there, as it draws them now. No stops for a window that is no list box.
struct ListTabs {
    int32_t origin = 0;
    std::vector<int32_t> stops;
};
ListTabs list_box_tabs(Hwnd list);
}  // namespace testing

// ---------------------------------------------------------------------------------------
// Statics (only with SS_NOTIFY; without it a static lets the mouse through to the window
// beneath)

enum : uint16_t { STN_CLICKED = 0, STN_DBLCLK = 1 };

// ---------------------------------------------------------------------------------------
// Edits. Positions count bytes of the text as WM_GETTEXT gives it (a line break of a
// multi-line edit is CR LF, two positions).

enum : uint32_t {
    EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_SCROLLCARET = 0x00B7, EM_GETMODIFY = 0x00B8,
    EM_SETMODIFY = 0x00B9, EM_GETLINECOUNT = 0x00BA, EM_LINEINDEX = 0x00BB, EM_LINELENGTH = 0x00C1,
    EM_REPLACESEL = 0x00C2, EM_GETLINE = 0x00C4, EM_LIMITTEXT = 0x00C5, EM_SETLIMITTEXT = 0x00C5,
    EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7, EM_LINEFROMCHAR = 0x00C9, EM_EMPTYUNDOBUFFER = 0x00CD,
    EM_SETREADONLY = 0x00CF, EM_GETLIMITTEXT = 0x00D5,
};
// EN_CHANGE follows each change the user makes and WM_SETTEXT on a single-line edit.
enum : uint16_t { EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300 };

// ---------------------------------------------------------------------------------------
// List boxes. LB_GETTEXT (wParam index, lParam buffer) has no buffer size: the buffer must
// hold LB_GETTEXTLEN + 1 bytes (ListBox::get_text does this for you).

enum : uint32_t {
    LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
    LB_RESETCONTENT = 0x0184, LB_SETCURSEL = 0x0186, LB_GETSEL = 0x0187, LB_GETCURSEL = 0x0188,
    LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B, LB_SELECTSTRING = 0x018C,
    LB_GETTOPINDEX = 0x018E, LB_FINDSTRING = 0x018F, LB_SETTABSTOPS = 0x0192,
    LB_SETTOPINDEX = 0x0197, LB_GETITEMRECT = 0x0198, LB_GETITEMDATA = 0x0199,
    LB_SETITEMDATA = 0x019A, LB_SETITEMHEIGHT = 0x01A0, LB_GETITEMHEIGHT = 0x01A1,
    LB_FINDSTRINGEXACT = 0x01A2, LB_ITEMFROMPOINT = 0x01A9,
};
constexpr LResult LB_OKAY = 0;
constexpr LResult LB_ERR = -1;
enum : uint16_t { LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5 };

// ---------------------------------------------------------------------------------------
// Combo boxes. CB_GETLBTEXT has no buffer size either: CB_GETLBTEXTLEN + 1 bytes.

enum : uint32_t {
    CB_GETEDITSEL = 0x0140, CB_LIMITTEXT = 0x0141, CB_SETEDITSEL = 0x0142, CB_ADDSTRING = 0x0143,
    CB_DELETESTRING = 0x0144, CB_GETCOUNT = 0x0146, CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148,
    CB_GETLBTEXTLEN = 0x0149, CB_INSERTSTRING = 0x014A, CB_RESETCONTENT = 0x014B,
    CB_FINDSTRING = 0x014C, CB_SELECTSTRING = 0x014D, CB_SETCURSEL = 0x014E,
    CB_SHOWDROPDOWN = 0x014F, CB_GETITEMDATA = 0x0150, CB_SETITEMDATA = 0x0151,
    CB_GETITEMHEIGHT = 0x0154, CB_GETDROPPEDSTATE = 0x0157, CB_FINDSTRINGEXACT = 0x0158,
};
constexpr LResult CB_OKAY = 0;
constexpr LResult CB_ERR = -1;
enum : uint16_t {
    CBN_SELCHANGE = 1, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5, CBN_EDITUPDATE = 6,
    CBN_DROPDOWN = 7, CBN_CLOSEUP = 8,
};

// ---------------------------------------------------------------------------------------
// Scroll bars: the scroll bar control (SB_CTL) and the bars of a window with WS_HSCROLL or
// WS_VSCROLL. A bar never moves its thumb itself: arrows, page areas and keys send
// WM_HSCROLL / WM_VSCROLL (code in the low word, 16-bit position in the high word, lParam the
// control or 0) and only set_scroll_pos / set_scroll_info move it. A window's bars stay shown
// whatever their range; only show_scroll_bar hides one.

enum : uint32_t {
    SBM_SETPOS = 0x00E0, SBM_GETPOS = 0x00E1, SBM_SETRANGE = 0x00E2, SBM_GETRANGE = 0x00E3,
    SBM_ENABLE_ARROWS = 0x00E4, SBM_SETRANGEREDRAW = 0x00E6, SBM_SETSCROLLINFO = 0x00E9,
    SBM_GETSCROLLINFO = 0x00EA,
};
enum : uint32_t {
    SIF_RANGE = 0x01, SIF_PAGE = 0x02, SIF_POS = 0x04, SIF_DISABLENOSCROLL = 0x08,
    SIF_TRACKPOS = 0x10, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};
enum : uint32_t {
    ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_LEFT = 1, ESB_DISABLE_UP = 1,
    ESB_DISABLE_RTDN = 2, ESB_DISABLE_RIGHT = 2, ESB_DISABLE_DOWN = 2, ESB_DISABLE_BOTH = 3,
};

struct ScrollInfo {
    uint32_t size = sizeof(ScrollInfo);
    uint32_t mask = 0;     // SIF_*
    int32_t min = 0;
    int32_t max = 0;
    uint32_t page = 0;     // 0: no page; the highest position is max - page + 1
    int32_t pos = 0;
    int32_t track_pos = 0; // where a dragged thumb is now (get only)
};

// `bar` is SB_HORZ, SB_VERT (a window's bars) or SB_CTL (`hwnd` is a scroll bar control).
// Positions are kept inside the range. set_* answer the previous position.
int32_t set_scroll_info(Hwnd hwnd, int bar, const ScrollInfo& info, bool redraw = true);
bool get_scroll_info(Hwnd hwnd, int bar, ScrollInfo* info);
int32_t set_scroll_pos(Hwnd hwnd, int bar, int32_t pos, bool redraw = true);
int32_t get_scroll_pos(Hwnd hwnd, int bar);
bool set_scroll_range(Hwnd hwnd, int bar, int32_t min, int32_t max, bool redraw = true);
bool get_scroll_range(Hwnd hwnd, int bar, int32_t* min, int32_t* max);
// SB_HORZ, SB_VERT, SB_BOTH or SB_CTL. A window's bar band comes and goes with it (the client
// area changes and WM_SIZE follows).
bool show_scroll_bar(Hwnd hwnd, int bar, bool show);
// ESB_*: a bar with both arrows disabled takes no input.
bool enable_scroll_bar(Hwnd hwnd, int bar, uint32_t arrows);

// ---------------------------------------------------------------------------------------
// Owner drawing: WM_MEASUREITEM and WM_DRAWITEM go to the control's parent (wParam the
// control's id, lParam the structure).

enum : uint32_t { ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5, ODT_LISTVIEW = 102 };
enum : uint32_t { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : uint32_t { ODS_SELECTED = 0x01, ODS_GRAYED = 0x02, ODS_DISABLED = 0x04, ODS_CHECKED = 0x08, ODS_FOCUS = 0x10 };

struct MeasureItemStruct {
    uint32_t ctl_type = 0;
    uint32_t ctl_id = 0;
    uint32_t item_id = 0;
    uint32_t item_width = 0;
    uint32_t item_height = 0;  // the handler may change it
    uintptr_t item_data = 0;
};

struct DrawItemStruct {
    uint32_t ctl_type = 0;
    uint32_t ctl_id = 0;
    uint32_t item_id = 0;      // the item's index
    uint32_t item_action = 0;  // ODA_*
    uint32_t item_state = 0;   // ODS_*
    Hwnd hwnd_item = 0;
    Hdc hdc = 0;               // the control's paint context, clipped to what needs painting
    Rect rc_item;              // in the control's client coordinates
    uintptr_t item_data = 0;
};

// ---------------------------------------------------------------------------------------
// Control classes. Behaviour belongs to the window's class, so any Wnd attached to a control
// keeps it; these add typed calls and are the bases programs derive their controls from.

class Button : public Wnd {
public:
    int get_check() const { return static_cast<int>(send_message(hwnd(), BM_GETCHECK)); }
    void set_check(int state) { send_message(hwnd(), BM_SETCHECK, static_cast<WParam>(state)); }
};

class Static : public Wnd {};

class Edit : public Wnd {
public:
    void limit_text(int32_t bytes) { send_message(hwnd(), EM_LIMITTEXT, static_cast<WParam>(bytes)); }
    // end -1: to the end of the text; start -1: no selection.
    void set_sel(int32_t start, int32_t end) {
        send_message(hwnd(), EM_SETSEL, static_cast<WParam>(start), static_cast<LParam>(end));
    }
};

class ListBox : public Wnd {
public:
    int add_string(const char* text) { return int_result(LB_ADDSTRING, 0, text); }
    int insert_string(int index, const char* text) { return int_result(LB_INSERTSTRING, index, text); }
    int delete_string(int index) { return int_result(LB_DELETESTRING, index, nullptr); }
    void reset_content() { send_message(hwnd(), LB_RESETCONTENT); }
    int get_count() const { return static_cast<int>(send_message(hwnd(), LB_GETCOUNT)); }
    int get_cur_sel() const { return static_cast<int>(send_message(hwnd(), LB_GETCURSEL)); }
    int set_cur_sel(int index) { return int_result(LB_SETCURSEL, index, nullptr); }
    // Empty for an index out of range.
    std::string get_text(int index) const;
    // Dialog units; none: every 32.
    bool set_tab_stops(int count, const int32_t* stops) {
        return send_message(hwnd(), LB_SETTABSTOPS, static_cast<WParam>(count), reinterpret_cast<LParam>(stops)) != 0;
    }

private:
    int int_result(Uint m, int w, const char* text) {
        return static_cast<int>(send_message(hwnd(), m, static_cast<WParam>(w), reinterpret_cast<LParam>(text)));
    }
};

class ComboBox : public Wnd {
public:
    int add_string(const char* text) { return int_result(CB_ADDSTRING, 0, text); }
    int insert_string(int index, const char* text) { return int_result(CB_INSERTSTRING, index, text); }
    void reset_content() { send_message(hwnd(), CB_RESETCONTENT); }
    int get_count() const { return static_cast<int>(send_message(hwnd(), CB_GETCOUNT)); }
    int get_cur_sel() const { return static_cast<int>(send_message(hwnd(), CB_GETCURSEL)); }
    int set_cur_sel(int index) { return int_result(CB_SETCURSEL, index, nullptr); }
    std::string get_lb_text(int index) const;

private:
    int int_result(Uint m, int w, const char* text) {
        return static_cast<int>(send_message(hwnd(), m, static_cast<WParam>(w), reinterpret_cast<LParam>(text)));
    }
};

class ScrollBar : public Wnd {
public:
    int32_t set_scroll_pos(int32_t pos, bool redraw = true) { return plat::set_scroll_pos(hwnd(), SB_CTL, pos, redraw); }
    int32_t get_scroll_pos() const { return plat::get_scroll_pos(hwnd(), SB_CTL); }
    bool set_scroll_range(int32_t min, int32_t max, bool redraw = true) {
        return plat::set_scroll_range(hwnd(), SB_CTL, min, max, redraw);
    }
};

}  // namespace plat

#include "plat/common_controls.h"
