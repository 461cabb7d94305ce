#pragma once
// The owner a window of the layer's own (a message box, a file dialog, the help viewer) is tied
// to, so that the window manager keeps it above that window (on X11, WM_TRANSIENT_FOR).
#include "plat/types.h"

class QWidget;

namespace plat::detail {

// Ties `window` to `owner`'s top-level window; without an owner of ours, to the window holding
// the input now, else to the main window. Nothing when there is none.
void set_owner_hint(QWidget* window, Hwnd owner);

}  // namespace plat::detail
