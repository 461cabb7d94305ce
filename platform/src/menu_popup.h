#pragma once
// Popup menus on screen: Qt menu widgets filled from the menu model when they open, and the
// nested loop that runs while one is open.
#include <QMenu>
#include "plat/types.h"

namespace plat::detail {

// Each time `widget` is about to show: WM_INITMENUPOPUP to `owner` (wParam the menu, lParam
// `position` in the menu that holds it), command enabling, then the items as they are now;
// its submenus alike. A bar popup also starts the nested loop of the popup it opens.
void attach_popup(QMenu* widget, Hmenu menu, Hwnd owner, int position, bool from_bar);

// A popup is open (or about to run its loop).
bool popup_session_running();

// A key message posted while a popup is open goes to the popup as that key; answers whether
// the popup took it.
bool popup_takes_posted_key(Uint message, WParam wparam);

// The other program's request: opens popup `index` of the frame's bar at desktop (x, y) as a
// popup menu owned by the frame, from the loop once the caller has returned. The answer says
// at once whether there was a bar and such a popup.
enum class BarPopupOpening { opened, no_menu_bar, no_such_popup };
BarPopupOpening open_bar_popup_soon(Hwnd frame, int32_t index, int32_t x, int32_t y);

}  // namespace plat::detail
