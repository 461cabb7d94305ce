#pragma once
// How the layer's menu bars and popups look and behave: the fixed system colours, the
// default sans face at 8 points, and the old keyboard rules (wrapping highlight, disabled
// items that can be highlighted, no Alt-alone bar activation).
#include <QWidget>

namespace plat::detail {

// Gives a menu bar or popup widget the layer's look.
void apply_menu_look(QWidget* menu_widget);

}  // namespace plat::detail
