#pragma once
// Menu bars on top-level windows: the Qt bar widget in the window's bar band, kept in step
// with the bar's menu.
#include <QMenuBar>
#include "plat/types.h"

namespace plat::detail {

// A menu changed: a bar set on a window shows its new items, at once or, while a popup is
// open, once it has closed.
void menu_changed(Hmenu menu);

// The bar widget of a window, or null.
QMenuBar* menu_bar_widget(Hwnd hwnd);

// Bars that changed while a popup was open show their items now.
void sync_pending_menu_bars();

}  // namespace plat::detail
