#pragma once
// Small jobs on the standard controls: the translator's id display, the height
// of a list box row, a tooltip over a whole window and an edit's length limit.
#include <cstdint>

#include "plat/types.h"

// Whether the window's class is `wanted`, an upper-case name, whatever case the
// window was created with.
bool is_control_class(plat::Hwnd window, const char* wanted);

// Translator's aid: every EDIT and BUTTON child (at any depth) shows "ID=<id>"
// with its control id (low 16 bits); every COMBOBOX and LISTBOX child gets that
// text as an item, selected. Other children are left alone.
void show_control_ids(plat::Hwnd dialog);

// The row height of a sorted, bordered list box in the default font; -1 when no
// list box can be made.
int32_t listbox_item_height();

// A tooltip (always shown, owned by `window`) whose one tool is the whole
// window, showing `text` while the mouse rests on it; 0 when the tooltip cannot
// be made.
plat::Hwnd create_tooltip(plat::Hinstance instance, plat::Hwnd window, const char* text);

// Typing into the edit stops at `chars` characters.
void limit_edit_text(plat::Hwnd edit, int32_t chars);
