#pragma once
// List views, tree views, tooltips and image lists: their messages, notification codes and
// parameter blocks, and the image list calls. Notifications come as WM_NOTIFY to the control's
// parent (wParam the control's id, lParam the block, which starts with an NmHdr).
#include <cstdint>
#include <string>
#include "plat/control_styles.h"
#include "plat/msgmap.h"
#include "plat/types.h"
#include "plat/window.h"
#include "plat/winmsg.h"

namespace plat {

// Notification codes every one of these controls may send.
enum : uint32_t {
    NM_CLICK = static_cast<uint32_t>(-2), NM_DBLCLK = static_cast<uint32_t>(-3),
    NM_RETURN = static_cast<uint32_t>(-4), NM_RCLICK = static_cast<uint32_t>(-5),
    NM_SETFOCUS = static_cast<uint32_t>(-7), NM_KILLFOCUS = static_cast<uint32_t>(-8),
};

// ---------------------------------------------------------------------------------------
// Image lists: strips of equal-sized images with an optional mask.

using Himagelist = uint32_t;

enum : uint32_t { ILC_COLOR = 0x00, ILC_MASK = 0x01, ILC_COLOR4 = 0x04, ILC_COLOR8 = 0x08, ILC_COLOR16 = 0x10,
                  ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20 };
enum : uint32_t {
    ILD_NORMAL = 0x00, ILD_TRANSPARENT = 0x01, ILD_BLEND25 = 0x02, ILD_FOCUS = 0x02, ILD_BLEND50 = 0x04,
    ILD_SELECTED = 0x04, ILD_BLEND = 0x04, ILD_MASK = 0x10,
};
constexpr Colorref CLR_NONE = 0xFFFFFFFF;
constexpr Colorref CLR_DEFAULT = 0xFF000000;

// `initial` and `grow` are accepted for their old meaning and change nothing.
Himagelist image_list_create(int32_t cx, int32_t cy, uint32_t flags, int32_t initial, int32_t grow);
bool image_list_destroy(Himagelist list);
// Adds the images of a strip as wide as a whole number of images; `mask` (monochrome, 1 =
// transparent) may be 0. Answers the index of the first image added, -1 on failure.
int32_t image_list_add(Himagelist list, Hbitmap image, Hbitmap mask);
// The mask comes from the pixels that are exactly `key`; those pixels turn black in the image.
int32_t image_list_add_masked(Himagelist list, Hbitmap image, Colorref key);
// -1 removes every image.
bool image_list_remove(Himagelist list, int32_t index);
int32_t image_list_get_image_count(Himagelist list);
bool image_list_get_icon_size(Himagelist list, int32_t* cx, int32_t* cy);
// CLR_NONE (the default) draws masked images transparently; a colour fills their transparent
// pixels when drawn with ILD_NORMAL. Answers the previous colour.
Colorref image_list_set_bk_color(Himagelist list, Colorref color);
Colorref image_list_get_bk_color(Himagelist list);
// An index beyond the count draws nothing and answers false.
bool image_list_draw(Himagelist list, int32_t index, Hdc hdc, int32_t x, int32_t y, uint32_t style);
// `background` replaces the list's background colour for this call (CLR_DEFAULT: the list's);
// `blend` is the colour ILD_BLEND25 / ILD_BLEND50 mix in (CLR_DEFAULT: the highlight colour).
// A width or height of 0 draws the whole image.
bool image_list_draw_ex(Himagelist list, int32_t index, Hdc hdc, int32_t x, int32_t y, int32_t cx, int32_t cy,
                        Colorref background, Colorref blend, uint32_t style);

// ---------------------------------------------------------------------------------------
// List views (report view: a 17-pixel header over rows, one column per sub-item).

enum : uint32_t {
    LVM_GETBKCOLOR = 0x1000, LVM_SETBKCOLOR = 0x1001, LVM_GETIMAGELIST = 0x1002, LVM_SETIMAGELIST = 0x1003,
    LVM_GETITEMCOUNT = 0x1004, LVM_GETITEM = 0x1005, LVM_SETITEM = 0x1006, LVM_INSERTITEM = 0x1007,
    LVM_DELETEITEM = 0x1008, LVM_DELETEALLITEMS = 0x1009, LVM_GETNEXTITEM = 0x100C,
    LVM_GETITEMRECT = 0x100E, LVM_HITTEST = 0x1012, LVM_ENSUREVISIBLE = 0x1013, LVM_REDRAWITEMS = 0x1015,
    LVM_GETCOLUMN = 0x1019, LVM_SETCOLUMN = 0x101A, LVM_INSERTCOLUMN = 0x101B, LVM_DELETECOLUMN = 0x101C,
    LVM_GETCOLUMNWIDTH = 0x101D, LVM_SETCOLUMNWIDTH = 0x101E, LVM_GETTEXTCOLOR = 0x1023,
    LVM_SETTEXTCOLOR = 0x1024, LVM_GETTEXTBKCOLOR = 0x1025, LVM_SETTEXTBKCOLOR = 0x1026,
    LVM_GETTOPINDEX = 0x1027, LVM_GETCOUNTPERPAGE = 0x1028, LVM_UPDATE = 0x102A, LVM_SETITEMSTATE = 0x102B,
    LVM_GETITEMSTATE = 0x102C, LVM_GETITEMTEXT = 0x102D, LVM_SETITEMTEXT = 0x102E,
    LVM_GETSELECTEDCOUNT = 0x1032, LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036,
    LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037, LVM_GETSUBITEMRECT = 0x1038,
};
// LVN_ITEMCHANGED follows every change of an item's state, the program's too; a non-zero answer
// to LVN_ITEMCHANGING prevents the change.
enum : uint32_t {
    LVN_ITEMCHANGING = static_cast<uint32_t>(-100), LVN_ITEMCHANGED = static_cast<uint32_t>(-101),
    LVN_COLUMNCLICK = static_cast<uint32_t>(-108), LVN_KEYDOWN = static_cast<uint32_t>(-155),
};
enum : uint32_t { LVIF_TEXT = 0x01, LVIF_IMAGE = 0x02, LVIF_PARAM = 0x04, LVIF_STATE = 0x08 };
enum : uint32_t {
    LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002, LVIS_CUT = 0x0004, LVIS_DROPHILITED = 0x0008,
    LVIS_OVERLAYMASK = 0x0F00, LVIS_STATEIMAGEMASK = 0xF000,
};
enum : uint32_t { LVNI_ALL = 0x0000, LVNI_FOCUSED = 0x0001, LVNI_SELECTED = 0x0002, LVNI_CUT = 0x0004 };
enum : uint32_t { LVCF_FMT = 0x01, LVCF_WIDTH = 0x02, LVCF_TEXT = 0x04, LVCF_SUBITEM = 0x08 };
enum : int32_t { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2, LVCFMT_JUSTIFYMASK = 3 };
enum : int32_t { LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2 };
// LVM_GETITEMRECT takes the part in the rectangle's left; LVM_GETSUBITEMRECT also the sub-item in
// its top.
enum : int32_t { LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3 };
enum : int32_t { LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2 };
enum : uint32_t {
    LVHT_NOWHERE = 0x01, LVHT_ONITEMICON = 0x02, LVHT_ONITEMLABEL = 0x04, LVHT_ONITEMSTATEICON = 0x08,
    LVHT_ONITEM = 0x0E, LVHT_ABOVE = 0x08, LVHT_BELOW = 0x10,
};
enum : uint32_t { LVS_EX_GRIDLINES = 0x01, LVS_EX_FULLROWSELECT = 0x20 };

struct LvItem {
    uint32_t mask = 0;       // LVIF_*
    int32_t item = 0;
    int32_t sub_item = 0;
    uint32_t state = 0;
    uint32_t state_mask = 0;
    char* text = nullptr;    // set: the text to store; get: the buffer to fill
    int32_t text_max = 0;    // the buffer's size, terminator included
    int32_t image = 0;
    LParam lparam = 0;
};

struct LvColumn {
    uint32_t mask = 0;       // LVCF_*
    int32_t fmt = LVCFMT_LEFT;
    int32_t cx = 0;
    char* text = nullptr;
    int32_t text_max = 0;
    int32_t sub_item = 0;
};

struct LvHitTestInfo {
    Point pt;
    uint32_t flags = 0;
    int32_t item = -1;
    int32_t sub_item = 0;
};

// LVN_ITEMCHANGED, LVN_ITEMCHANGING, LVN_COLUMNCLICK (sub_item the column).
struct NmListView {
    NmHdr hdr;
    int32_t item = -1;
    int32_t sub_item = 0;
    uint32_t new_state = 0;
    uint32_t old_state = 0;
    uint32_t changed = 0;    // LVIF_* of what changed
    Point action;
    LParam lparam = 0;
};

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a list view.
struct NmItemActivate {
    NmHdr hdr;
    int32_t item = -1;
    int32_t sub_item = 0;
    uint32_t new_state = 0;
    uint32_t old_state = 0;
    uint32_t changed = 0;
    Point action;            // client coordinates of the click
    LParam lparam = 0;
    uint32_t key_flags = 0;
};

struct NmLvKeyDown {
    NmHdr hdr;
    uint16_t vkey = 0;
    uint32_t flags = 0;
};

// ---------------------------------------------------------------------------------------
// Tree views. Items are handles that never name another item once theirs is deleted.

using Htreeitem = uintptr_t;
inline const Htreeitem TVI_ROOT = static_cast<Htreeitem>(-0x10000);
inline const Htreeitem TVI_FIRST = static_cast<Htreeitem>(-0x0FFFF);
inline const Htreeitem TVI_LAST = static_cast<Htreeitem>(-0x0FFFE);
inline const Htreeitem TVI_SORT = static_cast<Htreeitem>(-0x0FFFD);

enum : uint32_t {
    TVM_INSERTITEM = 0x1100, TVM_DELETEITEM = 0x1101, TVM_EXPAND = 0x1102, TVM_GETITEMRECT = 0x1104,
    TVM_GETCOUNT = 0x1105, TVM_GETINDENT = 0x1106, TVM_SETINDENT = 0x1107, TVM_GETIMAGELIST = 0x1108,
    TVM_SETIMAGELIST = 0x1109, TVM_GETNEXTITEM = 0x110A, TVM_SELECTITEM = 0x110B, TVM_GETITEM = 0x110C,
    TVM_SETITEM = 0x110D, TVM_GETVISIBLECOUNT = 0x1110, TVM_HITTEST = 0x1111, TVM_ENSUREVISIBLE = 0x1114,
    TVM_GETITEMHEIGHT = 0x111C,
};
enum : uint32_t {
    TVN_SELCHANGING = static_cast<uint32_t>(-401), TVN_SELCHANGED = static_cast<uint32_t>(-402),
    TVN_ITEMEXPANDING = static_cast<uint32_t>(-405), TVN_ITEMEXPANDED = static_cast<uint32_t>(-406),
    TVN_DELETEITEM = static_cast<uint32_t>(-409), TVN_KEYDOWN = static_cast<uint32_t>(-412),
};
enum : uint32_t {
    TVIF_TEXT = 0x01, TVIF_IMAGE = 0x02, TVIF_PARAM = 0x04, TVIF_STATE = 0x08, TVIF_HANDLE = 0x10,
    TVIF_SELECTEDIMAGE = 0x20, TVIF_CHILDREN = 0x40,
};
enum : uint32_t {
    TVIS_SELECTED = 0x02, TVIS_CUT = 0x04, TVIS_DROPHILITED = 0x08, TVIS_BOLD = 0x10, TVIS_EXPANDED = 0x20,
    TVIS_EXPANDEDONCE = 0x40,
};
enum : uint32_t { TVE_COLLAPSE = 1, TVE_EXPAND = 2, TVE_TOGGLE = 3 };
enum : uint32_t {
    TVGN_ROOT = 0, TVGN_NEXT = 1, TVGN_PREVIOUS = 2, TVGN_PARENT = 3, TVGN_CHILD = 4,
    TVGN_FIRSTVISIBLE = 5, TVGN_NEXTVISIBLE = 6, TVGN_PREVIOUSVISIBLE = 7, TVGN_CARET = 9,
};
enum : uint32_t { TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2 };
enum : int32_t { TVSIL_NORMAL = 0, TVSIL_STATE = 2 };
enum : uint32_t {
    TVHT_NOWHERE = 0x001, TVHT_ONITEMICON = 0x002, TVHT_ONITEMLABEL = 0x004, TVHT_ONITEMINDENT = 0x008,
    TVHT_ONITEMBUTTON = 0x010, TVHT_ONITEMRIGHT = 0x020, TVHT_ONITEM = 0x046, TVHT_BELOW = 0x200,
};

struct TvItem {
    uint32_t mask = 0;       // TVIF_*
    Htreeitem item = 0;
    uint32_t state = 0;
    uint32_t state_mask = 0;
    char* text = nullptr;
    int32_t text_max = 0;
    int32_t image = 0;
    int32_t selected_image = 0;
    int32_t children = 0;
    LParam lparam = 0;
};

struct TvInsertStruct {
    Htreeitem parent = TVI_ROOT;
    Htreeitem insert_after = TVI_LAST;
    TvItem item;
};

struct TvHitTestInfo {
    Point pt;
    uint32_t flags = 0;
    Htreeitem item = 0;
};

// TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_DELETEITEM.
struct NmTreeView {
    NmHdr hdr;
    uint32_t action = 0;     // TVC_* for the selection, TVE_* for expanding
    TvItem item_old;
    TvItem item_new;
    Point drag;
};

struct NmTvKeyDown {
    NmHdr hdr;
    uint16_t vkey = 0;
    uint32_t flags = 0;
};

// ---------------------------------------------------------------------------------------
// Tooltips: a pop-up window of class "tooltips_class32" owned by the window whose tools it
// shows. A tool is a window (TTF_IDISHWND) or a rectangle of one; with TTF_SUBCLASS the
// tooltip watches the mouse over it by itself. The tip shows while the program is inactive
// too. A TTF_TRACK tool is shown at a point by TTM_TRACKPOSITION and TTM_TRACKACTIVATE.

enum : uint32_t {
    TTM_ACTIVATE = WM_USER + 1, TTM_SETDELAYTIME = WM_USER + 3, TTM_ADDTOOL = WM_USER + 4,
    TTM_DELTOOL = WM_USER + 5, TTM_NEWTOOLRECT = WM_USER + 6, TTM_GETTOOLINFO = WM_USER + 8,
    TTM_GETTEXT = WM_USER + 11, TTM_UPDATETIPTEXT = WM_USER + 12, TTM_GETTOOLCOUNT = WM_USER + 13,
    TTM_TRACKACTIVATE = WM_USER + 17, TTM_TRACKPOSITION = WM_USER + 18, TTM_GETDELAYTIME = WM_USER + 21,
    TTM_POP = WM_USER + 28,
};
inline constexpr uint32_t TTS_ALWAYSTIP = 0x01;
inline constexpr uint32_t TTS_NOPREFIX = 0x02;
enum : uint32_t { TTF_IDISHWND = 0x01, TTF_CENTERTIP = 0x02, TTF_SUBCLASS = 0x10, TTF_TRACK = 0x20, TTF_ABSOLUTE = 0x80 };
enum : uint32_t { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };

struct ToolInfo {
    uint32_t size = sizeof(ToolInfo);
    uint32_t flags = 0;      // TTF_*
    Hwnd hwnd = 0;           // the window the tool belongs to
    uintptr_t id = 0;        // with TTF_IDISHWND the tool's own window
    Rect rect;               // the tool's area in hwnd's client coordinates (not for TTF_IDISHWND)
    Hinstance hinst = 0;
    char* text = nullptr;    // TTM_GETTEXT fills it: at most 80 bytes with the terminator
    LParam lparam = 0;
};

// ---------------------------------------------------------------------------------------
// Control classes for programs to derive from (behaviour belongs to the window class).

class ListView : public Wnd {
public:
    int insert_column(int index, const char* heading, int fmt, int width);
    int insert_item(int index, const char* text, int image = 0);
    bool set_item_text(int item, int sub_item, const char* text);
    std::string get_item_text(int item, int sub_item) const;
    int get_item_count() const { return static_cast<int>(send_message(hwnd(), LVM_GETITEMCOUNT)); }
    int get_next_item(int start, uint32_t flags) const {
        return static_cast<int>(send_message(hwnd(), LVM_GETNEXTITEM, static_cast<WParam>(start), static_cast<LParam>(flags)));
    }
    bool set_item_state(int item, uint32_t state, uint32_t mask);
    bool delete_all_items() { return send_message(hwnd(), LVM_DELETEALLITEMS) != 0; }
    Himagelist set_image_list(Himagelist list, int which) {
        return static_cast<Himagelist>(send_message(hwnd(), LVM_SETIMAGELIST, static_cast<WParam>(which), static_cast<LParam>(list)));
    }
};

class TreeView : public Wnd {
public:
    Htreeitem insert_item(const char* text, int image, int selected_image, Htreeitem parent = TVI_ROOT,
                          Htreeitem after = TVI_LAST);
    bool delete_item(Htreeitem item) { return send_message(hwnd(), TVM_DELETEITEM, 0, static_cast<LParam>(item)) != 0; }
    bool expand(Htreeitem item, uint32_t code) { return send_message(hwnd(), TVM_EXPAND, code, static_cast<LParam>(item)) != 0; }
    bool select_item(Htreeitem item) { return send_message(hwnd(), TVM_SELECTITEM, TVGN_CARET, static_cast<LParam>(item)) != 0; }
    Htreeitem get_next_item(Htreeitem item, uint32_t code) const {
        return static_cast<Htreeitem>(send_message(hwnd(), TVM_GETNEXTITEM, code, static_cast<LParam>(item)));
    }
    Htreeitem get_selected_item() const { return get_next_item(0, TVGN_CARET); }
    // TVM_GETITEMRECT wants the item in the rectangle's first bytes. False while it is not shown.
    bool get_item_rect(Htreeitem item, Rect* rect, bool text_only) const;
    std::string get_item_text(Htreeitem item) const;
    bool ensure_visible(Htreeitem item) { return send_message(hwnd(), TVM_ENSUREVISIBLE, 0, static_cast<LParam>(item)) != 0; }
    Himagelist set_image_list(Himagelist list, int which) {
        return static_cast<Himagelist>(send_message(hwnd(), TVM_SETIMAGELIST, static_cast<WParam>(which), static_cast<LParam>(list)));
    }
};

}  // namespace plat
