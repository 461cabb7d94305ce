// System colours: a fixed table whatever the desktop's style says.
#include "gdi_object_table.h"

namespace plat {

using namespace detail;

namespace {

constexpr int kColourCount = COLOR_INFOBK + 1;

const Colorref kSystemColours[kColourCount] = {
    rgb(192, 192, 192),   // scroll bar
    rgb(0, 128, 128),     // desktop
    rgb(0, 0, 128),       // active caption
    rgb(128, 128, 128),   // inactive caption
    rgb(192, 192, 192),   // menu
    rgb(255, 255, 255),   // window
    rgb(0, 0, 0),         // window frame
    rgb(0, 0, 0),         // menu text
    rgb(0, 0, 0),         // window text
    rgb(255, 255, 255),   // caption text
    rgb(192, 192, 192),   // active border
    rgb(192, 192, 192),   // inactive border
    rgb(128, 128, 128),   // application workspace
    rgb(0, 0, 128),       // highlight
    rgb(255, 255, 255),   // highlight text
    rgb(192, 192, 192),   // button face
    rgb(128, 128, 128),   // button shadow
    rgb(128, 128, 128),   // grey text
    rgb(0, 0, 0),         // button text
    rgb(192, 192, 192),   // inactive caption text
    rgb(255, 255, 255),   // button highlight
    rgb(0, 0, 0),         // 3-D dark shadow
    rgb(192, 192, 192),   // 3-D light
    rgb(0, 0, 0),         // tooltip text
    rgb(255, 255, 225),   // tooltip background
};

}  // namespace

Colorref get_sys_color(int index) {
    return index >= 0 && index < kColourCount ? kSystemColours[index] : 0;
}

Hbrush get_sys_color_brush(int index) {
    static Hbrush brushes[kColourCount] = {};
    if (index < 0 || index >= kColourCount) return 0;
    if (!brushes[index]) {
        GdiObject o;
        o.kind = GdiKind::brush;
        o.stock = true;
        o.brush = LogBrush{BS_SOLID, kSystemColours[index], 0};
        brushes[index] = gdi_add(std::move(o));
    }
    return brushes[index];
}

}  // namespace plat
