#pragma once
// Moving about a dialog's controls: tab stops, groups, the focused control and the buttons
// Enter and Escape stand for.
#include <cstdint>
#include <vector>
#include "plat/types.h"

namespace plat::detail {

// The dialog's direct children in creation order.
std::vector<Hwnd> dialog_children(Hwnd dialog);

// Shown and enabled by its own style, whatever its parent (a dialog still hidden during
// initialisation has focusable controls).
bool control_takes_focus(Hwnd control);

// What a control asks of the dialog's keys (WM_GETDLGCODE with the virtual key).
uint32_t dialog_code(Hwnd control, uint32_t virtual_key);

// The direct child of the dialog that holds the focus or contains the window that does;
// 0 when the focus is elsewhere.
Hwnd focused_control(Hwnd dialog);

// The id Enter stands for when the focus is not on a push button: the dialog's set default,
// else the first control calling itself the default push button, else 1.
uint32_t default_command_id(Hwnd dialog);

// WM_COMMAND (id, BN_CLICKED) from the control with that id (0 when there is none) to the
// dialog; a disabled control only beeps.
void send_dialog_command(Hwnd dialog, uint32_t id);

}  // namespace plat::detail

namespace plat::detail {

// Focuses the control as Tab does: an edit gets its whole text selected.
void focus_and_select(Hwnd control);

}  // namespace plat::detail
