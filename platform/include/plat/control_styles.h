/*
 * Gives the style numbers of dialogs and standard controls, one group per window class. The groups
 * reuse the same low 16 bits, so a value means something only together with the class it is
 * applied to: 0x0001 is DS_ABSALIGN on a dialog, ES_CENTER on an edit and LVS_REPORT on a list
 * view. The high 16 bits are left to the window styles; LBS_STANDARD alone reaches into them.
 * Several groups mix a small numbered field (a type or an alignment) with independent flags: flags
 * can be tested with a plain and, while a field has to be masked and compared.
 */
#pragma once
// Style bits of dialogs and of the standard controls. They keep their usual numbers: resource
// templates name them, and code that creates controls at run time combines them with the
// window styles of winmsg.h. Plain constants rather than enumerators, so that or-ing them
// with a window style is no mix of two enumeration types.
#include <cstdint>

namespace plat {

// Dialogs
inline constexpr uint32_t DS_ABSALIGN = 0x0001;
inline constexpr uint32_t DS_SYSMODAL = 0x0002;
inline constexpr uint32_t DS_3DLOOK = 0x0004;
inline constexpr uint32_t DS_FIXEDSYS = 0x0008;
inline constexpr uint32_t DS_NOFAILCREATE = 0x0010;
inline constexpr uint32_t DS_LOCALEDIT = 0x0020;
// In a standard dialog template this bit announces font data after the title, so whatever reads
// the template must check it to find where the controls begin.
inline constexpr uint32_t DS_SETFONT = 0x0040;
inline constexpr uint32_t DS_MODALFRAME = 0x0080;
inline constexpr uint32_t DS_NOIDLEMSG = 0x0100;
inline constexpr uint32_t DS_SETFOREGROUND = 0x0200;
inline constexpr uint32_t DS_CONTROL = 0x0400;
inline constexpr uint32_t DS_CENTER = 0x0800;
inline constexpr uint32_t DS_CENTERMOUSE = 0x1000;
inline constexpr uint32_t DS_CONTEXTHELP = 0x2000;

// Buttons
inline constexpr uint32_t BS_PUSHBUTTON = 0x0000;
// The values up to BS_OWNERDRAW are consecutive type numbers, not flags, so or-ing two of them
// yields a different type: 0x0001 | 0x0002 is BS_AUTOCHECKBOX.
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr uint32_t BS_CHECKBOX = 0x0002;
inline constexpr uint32_t BS_AUTOCHECKBOX = 0x0003;
inline constexpr uint32_t BS_RADIOBUTTON = 0x0004;
inline constexpr uint32_t BS_3STATE = 0x0005;
inline constexpr uint32_t BS_AUTO3STATE = 0x0006;
inline constexpr uint32_t BS_GROUPBOX = 0x0007;
inline constexpr uint32_t BS_USERBUTTON = 0x0008;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
inline constexpr uint32_t BS_OWNERDRAW = 0x000B;
// Mask first, then compare: 0x5003 & 0x000F is 3, BS_AUTOCHECKBOX, and the remaining 0x5000 is
// BS_PUSHLIKE with BS_NOTIFY.
inline constexpr uint32_t BS_TYPEMASK = 0x000F;
inline constexpr uint32_t BS_LEFTTEXT = 0x0020;
// The same bit as BS_LEFTTEXT: text to the left of the box and a box to the right of the text are
// one layout.
inline constexpr uint32_t BS_RIGHTBUTTON = 0x0020;
// Zero, so it cannot be tested with an and; it means that neither BS_ICON nor BS_BITMAP is set.
inline constexpr uint32_t BS_TEXT = 0x0000;
inline constexpr uint32_t BS_ICON = 0x0040;
inline constexpr uint32_t BS_BITMAP = 0x0080;
inline constexpr uint32_t BS_LEFT = 0x0100;
inline constexpr uint32_t BS_RIGHT = 0x0200;
// Both horizontal bits together, so a test for BS_LEFT alone also matches centred buttons unless
// the style is first masked with 0x0300.
inline constexpr uint32_t BS_CENTER = 0x0300;
inline constexpr uint32_t BS_TOP = 0x0400;
inline constexpr uint32_t BS_BOTTOM = 0x0800;
// BS_TOP and BS_BOTTOM together, a second two-bit field with the same catch, here under the mask
// 0x0C00.
inline constexpr uint32_t BS_VCENTER = 0x0C00;
inline constexpr uint32_t BS_PUSHLIKE = 0x1000;
inline constexpr uint32_t BS_MULTILINE = 0x2000;
inline constexpr uint32_t BS_NOTIFY = 0x4000;
inline constexpr uint32_t BS_FLAT = 0x8000;

// Edits
inline constexpr uint32_t ES_LEFT = 0x0000;
// Alignment takes the two lowest bits (0 left, 1 centre, 2 right); the flags start at
// ES_MULTILINE.
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_UPPERCASE = 0x0008;
inline constexpr uint32_t ES_LOWERCASE = 0x0010;
inline constexpr uint32_t ES_PASSWORD = 0x0020;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t ES_NOHIDESEL = 0x0100;
inline constexpr uint32_t ES_OEMCONVERT = 0x0400;
inline constexpr uint32_t ES_READONLY = 0x0800;
inline constexpr uint32_t ES_WANTRETURN = 0x1000;
inline constexpr uint32_t ES_NUMBER = 0x2000;

// Statics
inline constexpr uint32_t SS_LEFT = 0x0000;
inline constexpr uint32_t SS_CENTER = 0x0001;
inline constexpr uint32_t SS_RIGHT = 0x0002;
inline constexpr uint32_t SS_ICON = 0x0003;
inline constexpr uint32_t SS_BLACKRECT = 0x0004;
inline constexpr uint32_t SS_GRAYRECT = 0x0005;
inline constexpr uint32_t SS_WHITERECT = 0x0006;
inline constexpr uint32_t SS_BLACKFRAME = 0x0007;
inline constexpr uint32_t SS_GRAYFRAME = 0x0008;
inline constexpr uint32_t SS_WHITEFRAME = 0x0009;
inline constexpr uint32_t SS_USERITEM = 0x000A;
inline constexpr uint32_t SS_SIMPLE = 0x000B;
inline constexpr uint32_t SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr uint32_t SS_OWNERDRAW = 0x000D;
inline constexpr uint32_t SS_BITMAP = 0x000E;
inline constexpr uint32_t SS_ETCHEDHORZ = 0x0010;
inline constexpr uint32_t SS_ETCHEDVERT = 0x0011;
inline constexpr uint32_t SS_ETCHEDFRAME = 0x0012;
// One bit wider than BS_TYPEMASK because the etched types start at 0x0010: with 0x000F,
// SS_ETCHEDVERT (0x0011) would come out as SS_CENTER.
inline constexpr uint32_t SS_TYPEMASK = 0x001F;
inline constexpr uint32_t SS_NOPREFIX = 0x0080;
inline constexpr uint32_t SS_NOTIFY = 0x0100;
inline constexpr uint32_t SS_CENTERIMAGE = 0x0200;
inline constexpr uint32_t SS_RIGHTJUST = 0x0400;
inline constexpr uint32_t SS_SUNKEN = 0x1000;

// List boxes
inline constexpr uint32_t LBS_NOTIFY = 0x0001;
inline constexpr uint32_t LBS_SORT = 0x0002;
inline constexpr uint32_t LBS_NOREDRAW = 0x0004;
inline constexpr uint32_t LBS_MULTIPLESEL = 0x0008;
inline constexpr uint32_t LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr uint32_t LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr uint32_t LBS_HASSTRINGS = 0x0040;
inline constexpr uint32_t LBS_USETABSTOPS = 0x0080;
inline constexpr uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr uint32_t LBS_MULTICOLUMN = 0x0200;
inline constexpr uint32_t LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr uint32_t LBS_EXTENDEDSEL = 0x0800;
inline constexpr uint32_t LBS_DISABLENOSCROLL = 0x1000;
inline constexpr uint32_t LBS_NODATA = 0x2000;
inline constexpr uint32_t LBS_NOSEL = 0x4000;
// 0x0003 is LBS_NOTIFY | LBS_SORT; 0x00A00000 is the window styles WS_VSCROLL (0x00200000) and
// WS_BORDER (0x00800000), written as a number since this header does not include winmsg.h.
inline constexpr uint32_t LBS_STANDARD = 0x00A00003;  // notify, sort, vertical scroll bar, border

// Combo boxes
inline constexpr uint32_t CBS_SIMPLE = 0x0001;
inline constexpr uint32_t CBS_DROPDOWN = 0x0002;
// Equals CBS_SIMPLE | CBS_DROPDOWN, so compare style & 0x0003 with it; testing the CBS_DROPDOWN
// bit alone matches both drop-down kinds.
inline constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr uint32_t CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr uint32_t CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
inline constexpr uint32_t CBS_OEMCONVERT = 0x0080;
// Not interchangeable with the list box bits: 0x0100 there is LBS_NOINTEGRALHEIGHT, and LBS_SORT
// is 0x0002.
inline constexpr uint32_t CBS_SORT = 0x0100;
inline constexpr uint32_t CBS_HASSTRINGS = 0x0200;
inline constexpr uint32_t CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr uint32_t CBS_DISABLENOSCROLL = 0x0800;
inline constexpr uint32_t CBS_UPPERCASE = 0x2000;
inline constexpr uint32_t CBS_LOWERCASE = 0x4000;

// Scroll bar controls
inline constexpr uint32_t SBS_HORZ = 0x0000;
inline constexpr uint32_t SBS_VERT = 0x0001;
inline constexpr uint32_t SBS_TOPALIGN = 0x0002;
// Shares its bit with SBS_TOPALIGN; SBS_VERT decides which of the two is meant, as it does for
// SBS_BOTTOMALIGN and SBS_RIGHTALIGN.
inline constexpr uint32_t SBS_LEFTALIGN = 0x0002;
inline constexpr uint32_t SBS_BOTTOMALIGN = 0x0004;
inline constexpr uint32_t SBS_RIGHTALIGN = 0x0004;
inline constexpr uint32_t SBS_SIZEBOX = 0x0008;
inline constexpr uint32_t SBS_SIZEGRIP = 0x0010;

// List views
inline constexpr uint32_t LVS_ICON = 0x0000;
inline constexpr uint32_t LVS_REPORT = 0x0001;
inline constexpr uint32_t LVS_SMALLICON = 0x0002;
inline constexpr uint32_t LVS_LIST = 0x0003;
// The view is a number from 0 to 3, and LVS_LIST has the bits of both LVS_REPORT and
// LVS_SMALLICON, so only the masked value tells report view apart.
inline constexpr uint32_t LVS_TYPEMASK = 0x0003;
inline constexpr uint32_t LVS_SINGLESEL = 0x0004;
inline constexpr uint32_t LVS_SHOWSELALWAYS = 0x0008;
inline constexpr uint32_t LVS_SORTASCENDING = 0x0010;
inline constexpr uint32_t LVS_SORTDESCENDING = 0x0020;
inline constexpr uint32_t LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr uint32_t LVS_NOLABELWRAP = 0x0080;
inline constexpr uint32_t LVS_AUTOARRANGE = 0x0100;
inline constexpr uint32_t LVS_EDITLABELS = 0x0200;
inline constexpr uint32_t LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr uint32_t LVS_ALIGNLEFT = 0x0800;
inline constexpr uint32_t LVS_OWNERDATA = 0x1000;
inline constexpr uint32_t LVS_NOSCROLL = 0x2000;
inline constexpr uint32_t LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr uint32_t LVS_NOSORTHEADER = 0x8000;

// Tree views
inline constexpr uint32_t TVS_HASBUTTONS = 0x0001;
inline constexpr uint32_t TVS_HASLINES = 0x0002;
inline constexpr uint32_t TVS_LINESATROOT = 0x0004;
inline constexpr uint32_t TVS_EDITLABELS = 0x0008;
inline constexpr uint32_t TVS_DISABLEDRAGDROP = 0x0010;
// The list view's flag of like name is 0x0008, which on a tree view is TVS_EDITLABELS.
inline constexpr uint32_t TVS_SHOWSELALWAYS = 0x0020;
inline constexpr uint32_t TVS_NOTOOLTIPS = 0x0080;
inline constexpr uint32_t TVS_CHECKBOXES = 0x0100;
inline constexpr uint32_t TVS_TRACKSELECT = 0x0200;
inline constexpr uint32_t TVS_SINGLEEXPAND = 0x0400;
// An ordinary style bit here, whereas the list view's counterpart, LVS_EX_FULLROWSELECT, is an
// extended style with its own message, LVM_SETEXTENDEDLISTVIEWSTYLE.
inline constexpr uint32_t TVS_FULLROWSELECT = 0x1000;
inline constexpr uint32_t TVS_NOSCROLL = 0x2000;

}  // namespace plat
