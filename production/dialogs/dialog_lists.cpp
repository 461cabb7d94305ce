/*
 * Wraps the list box and combo box messages that the production dialogs send by control id, and
 * opens the help contents. The functions keep no state: each call goes straight to the control,
 * and rows are counted from 0.
 */
#include "production/dialogs/dialog_lists.h"

#include <vector>

#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/help.h"

void list_add(plat::Hwnd dialog, uint32_t id, const std::string& line) {
    plat::send_dlg_item_message(dialog, id, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(line.c_str()));
}

// Unlike list_add, this places the line at the given row even in a sorted list box.
void list_insert(plat::Hwnd dialog, uint32_t id, int32_t index, const std::string& line) {
    plat::send_dlg_item_message(dialog, id, plat::LB_INSERTSTRING, static_cast<plat::WParam>(index),
                                reinterpret_cast<plat::LParam>(line.c_str()));
}

void list_clear(plat::Hwnd dialog, uint32_t id) { plat::send_dlg_item_message(dialog, id, plat::LB_RESETCONTENT); }

int32_t list_count(plat::Hwnd dialog, uint32_t id) {
    return static_cast<int32_t>(plat::send_dlg_item_message(dialog, id, plat::LB_GETCOUNT));
}

// Gives -1 when no row is selected, so callers must test the result before using it as an index.
int32_t list_selection(plat::Hwnd dialog, uint32_t id) {
    return static_cast<int32_t>(plat::send_dlg_item_message(dialog, id, plat::LB_GETCURSEL));
}

void list_select(plat::Hwnd dialog, uint32_t id, int32_t index) {
    plat::send_dlg_item_message(dialog, id, plat::LB_SETCURSEL, static_cast<plat::WParam>(index));
}

// A negative length means there is no such row, and the result is then empty. The buffer has one
// more character for the terminating null that the control writes; the resize then removes it.
std::string list_line(plat::Hwnd dialog, uint32_t id, int32_t index) {
    const auto length = plat::send_dlg_item_message(dialog, id, plat::LB_GETTEXTLEN, static_cast<plat::WParam>(index));
    if (length < 0) return {};
    std::string line(static_cast<size_t>(length) + 1, '\0');
    plat::send_dlg_item_message(dialog, id, plat::LB_GETTEXT, static_cast<plat::WParam>(index),
                                reinterpret_cast<plat::LParam>(line.data()));
    line.resize(static_cast<size_t>(length));
    return line;
}

// The stops are copied into a vector because the message takes a non-const pointer to consecutive
// 32-bit integers.
void list_tab_stops(plat::Hwnd dialog, uint32_t id, std::initializer_list<int32_t> stops) {
    std::vector<int32_t> values(stops);
    plat::send_dlg_item_message(dialog, id, plat::LB_SETTABSTOPS, values.size(),
                                reinterpret_cast<plat::LParam>(values.data()));
}

void combo_add(plat::Hwnd dialog, uint32_t id, const std::string& text) {
    plat::send_dlg_item_message(dialog, id, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(text.c_str()));
}

// As with list_selection, -1 means that nothing is selected.
int32_t combo_selection(plat::Hwnd dialog, uint32_t id) {
    return static_cast<int32_t>(plat::send_dlg_item_message(dialog, id, plat::CB_GETCURSEL));
}

void combo_select(plat::Hwnd dialog, uint32_t id, int32_t index) {
    plat::send_dlg_item_message(dialog, id, plat::CB_SETCURSEL, static_cast<plat::WParam>(index));
}

void show_help_contents(plat::Hwnd owner) { plat::show_help(owner, "vosk.hlp", plat::HELP_CONTENTS, 0); }
