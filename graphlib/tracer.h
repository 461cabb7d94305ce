#pragma once
// The tracer: hair lines through the mouse and a box of the values under it, shown while a
// chosen button is held inside the graph (or always). The lines are drawn straight into the
// window over the pixels they save; the box is a pop-up shown without activation.
#include <cstdint>
#include <string>
#include "graphlib/graph_object.h"

namespace ktp {

inline constexpr int32_t kLineVertical = 1;
inline constexpr int32_t kLineHorizontal = 2;
inline constexpr int32_t kValueX = 1;
inline constexpr int32_t kValueY = 2;
inline constexpr size_t kValueBoxChars = 51;

struct TracerObject {
    int32_t line_visible = 0;
    int32_t line_active = 0;  // 0 left button, 1 right button, 2 always
    int32_t line_directions = 0;
    plat::Colorref line_color = 0;
    int32_t line_width = 1;
    int32_t val_visible = 0;
    int32_t val_active = 0;
    int32_t val_parts = 0;
    plat::Colorref val_color = 0;
    plat::Colorref val_bk_color = 0;
    plat::LogFont val_font;

    plat::Hwnd box = 0;  // the value box pop-up
    std::string box_text;
    plat::Hbitmap saved_vertical = 0;
    plat::Hbitmap saved_horizontal = 0;
    plat::Rect vertical_strip;
    plat::Rect horizontal_strip;
    int32_t column = -1;
    int32_t row = -1;
    int32_t line_shown = 0;
    int32_t box_shown = 0;
    int32_t left_down = 0;
    int32_t right_down = 0;
    int32_t lifted = 0;  // lines taken off for a drawing underneath, to go back on after it
};

// Built again from the settings after every tracer setting and resize; none while neither the
// line nor the box is visible.
void rebuild_tracer(Graph& g);
void destroy_tracer(Graph& g);
void tracer_on_mouse(Graph& g, plat::Uint message, plat::Point at);
// Around every drawing into the window while lines show (a paint, redraw modes 3 to 5, a
// scroll step, an appended block): the lines come off first and go back on over the fresh
// pixels.
void lift_tracer(Graph& g, plat::Hdc dc);
void put_back_tracer(Graph& g, plat::Hdc dc);

// The box's rectangle for an anchor: right of it and above it, the text's extent plus room.
plat::Rect value_box_rect(plat::Point anchor, plat::Size text);
// The text the box shows for a point: "X , Y" with "?" for an empty part.
std::string tracer_value_text(Graph& g, plat::Point at);

}  // namespace ktp
