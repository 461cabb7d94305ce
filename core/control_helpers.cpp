/*
 * Queries and adjusts standard Windows controls by sending them messages, keeping nothing between
 * calls. A window made here is either destroyed before the function returns or handed to the
 * caller with an owner window.
 */
#include "core/control_helpers.h"

#include <cstdio>
#include <string>

#include "plat/controls.h"
#include "plat/window.h"

bool is_control_class(plat::Hwnd window, const char* wanted) {
    const std::string name = plat::get_class_name(window);
    if (name.size() != std::char_traits<char>::length(wanted)) {
        return false;
    }
    // The lengths are equal by now, so wanted[i] stays inside its string. Only a to z are folded,
    // by hand, so the locale plays no part.
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        if (c != wanted[i]) {
            return false;
        }
    }
    return true;
}

void show_control_ids(plat::Hwnd dialog) {
    plat::enum_child_windows(dialog, [](plat::Hwnd child) {
        char text[16];
        // Masked to 16 bits, an id of -1 shows as 65535; "ID=65535" with its zero takes 9 of the
        // 16 bytes.
        std::snprintf(text, sizeof text, "ID=%d", static_cast<int>(plat::get_dlg_ctrl_id(child) & 0xFFFFu));
        const plat::LParam item = reinterpret_cast<plat::LParam>(text);
        if (is_control_class(child, "EDIT") || is_control_class(child, "BUTTON")) {
            plat::set_window_text(child, text);
        } else if (is_control_class(child, "COMBOBOX")) {
            // The answer is where the item landed, which in a sorted list need not be the end, so
            // that index is the one selected.
            const plat::LResult index = plat::send_message(child, plat::CB_ADDSTRING, 0, item);
            plat::send_message(child, plat::CB_SETCURSEL, static_cast<plat::WParam>(index));
        } else if (is_control_class(child, "LISTBOX")) {
            const plat::LResult index = plat::send_message(child, plat::LB_ADDSTRING, 0, item);
            plat::send_message(child, plat::LB_SETCURSEL, static_cast<plat::WParam>(index));
        }
        return true;
    });
}

int32_t listbox_item_height() {
    // Neither visible nor given a parent, this list exists only to be measured.
    const plat::Hwnd list =
        plat::create_window(0, "LISTBOX", "", plat::WS_BORDER | plat::LBS_SORT, 0, 0, 100, 300, 0, 0, nullptr);
    if (list == 0) {
        return -1;
    }
    const auto height = static_cast<int32_t>(plat::send_message(list, plat::LB_GETITEMHEIGHT));
    plat::destroy_window(list);
    return height;
}

plat::Hwnd create_tooltip(plat::Hinstance instance, plat::Hwnd window, const char* text) {
    const plat::Hwnd tip = plat::create_window(0, "tooltips_class32", "", plat::WS_POPUP | plat::TTS_ALWAYSTIP, 0, 0, 0,
                                               0, window, 0, nullptr);
    if (tip == 0) {
        return 0;
    }
    // The tool only reads the text; the copy keeps the caller's string untouched.
    std::string shown = text != nullptr ? text : "";
    plat::ToolInfo tool;
    // The first flag says that the id is a window handle, which makes the whole window the tool;
    // the second lets the tooltip watch that window's mouse messages itself, so nobody has to
    // relay them.
    tool.flags = plat::TTF_IDISHWND | plat::TTF_SUBCLASS;
    tool.hwnd = window;
    tool.id = static_cast<uintptr_t>(window);
    tool.hinst = instance;
    tool.text = shown.data();
    plat::send_message(tip, plat::TTM_ADDTOOL, 0, reinterpret_cast<plat::LParam>(&tool));
    return tip;
}

// Limits only what the user enters; text set by the program may be longer.
void limit_edit_text(plat::Hwnd edit, int32_t chars) {
    plat::send_message(edit, plat::EM_LIMITTEXT, static_cast<plat::WParam>(chars));
}
