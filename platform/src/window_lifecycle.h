#pragma once
// Steps of creation and destruction shared by the files that make and end windows.
#include "window_record.h"

namespace plat::detail {

// Gives the object its handle (the handle field is private to the layer).
void attach_object(Wnd& object, Hwnd hwnd);

// Shows a top-level window's text in its title bar.
void show_title(const WindowRecord& record);

// The non-client bands changed (style or menu bar): the client area follows, with WM_SIZE
// when its size changed.
void apply_frame_change(Hwnd hwnd);

// A top-level window moved or sized by the window manager (or the user through it): the
// window follows with WM_MOVE / WM_SIZE.
void adopt_manager_geometry(QWidget* widget);

// A top-level window kept above the windows that are not (WS_EX_TOPMOST), or no longer.
void keep_on_top(WindowRecord& record, bool on);

// Focus and capture leave a window that is going away (input side).
void forget_input_state(WindowRecord* record);

}  // namespace plat::detail
