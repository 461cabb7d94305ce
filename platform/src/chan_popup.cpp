// Opening a popup of a frame's menu bar, for this program or the other one.
#include "chan_popup.h"
#include "chan_remote.h"
#include "menu_popup.h"
#include "window_record.h"
#include "window_registry.h"

namespace plat::detail {

PopupOpen open_own_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y) {
    const WindowRecord* record = find_record(frame);
    if (!record) return PopupOpen::no_menu_bar;
    // The other program names the frame by its slot alone (high word 0); the bar is the live
    // window's.
    switch (open_bar_popup_soon(record->hwnd, index, x, y)) {
    case BarPopupOpening::opened: return PopupOpen::opened;
    case BarPopupOpening::no_such_popup: return PopupOpen::no_such_popup;
    case BarPopupOpening::no_menu_bar: break;
    }
    return PopupOpen::no_menu_bar;
}

}  // namespace plat::detail

namespace plat {

PopupOpen open_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y) {
    if (detail::is_peer_handle(frame)) return detail::remote_open_menu_bar_popup(frame, index, x, y);
    return detail::open_own_menu_bar_popup(frame, index, x, y);
}

}  // namespace plat
