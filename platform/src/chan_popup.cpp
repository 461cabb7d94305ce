#include "chan_popup.h"
#include <QCoreApplication>
#include <QTimer>
#include "chan_remote.h"
#include "window_registry.h"

namespace plat::detail {
namespace {
MenuBarAccess g_menu_bar;
}

void set_menu_bar_access(const MenuBarAccess& access) { g_menu_bar = access; }

PopupOpen open_own_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y) {
    if (!find_record(frame) || !g_menu_bar.find_popup || !g_menu_bar.track_popup) return PopupOpen::no_menu_bar;
    const PopupOpen found = g_menu_bar.find_popup(frame, index);
    if (found != PopupOpen::opened) return found;
    // The popup runs a loop of its own; the caller (the other program, waiting for this
    // answer) must not wait for it to close.
    const auto track = g_menu_bar.track_popup;
    QTimer::singleShot(0, QCoreApplication::instance(), [track, frame, index, x, y] { track(frame, index, x, y); });
    return PopupOpen::opened;
}

}  // namespace plat::detail

namespace plat {

PopupOpen open_menu_bar_popup(Hwnd frame, int32_t index, int32_t x, int32_t y) {
    if (detail::is_peer_handle(frame)) return detail::remote_open_menu_bar_popup(frame, index, x, y);
    return detail::open_own_menu_bar_popup(frame, index, x, y);
}

}  // namespace plat
