/*
 * Makes room in a dialog whose content has outgrown its layout. Controls under the content are
 * pushed down as one group, then the dialog is made taller if they no longer fit; width is handled
 * separately. Positions are read from the live windows at each call, and the dialog is only ever
 * enlarged, with its top left corner kept in place.
 */
#include "controls/dialog_fit.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "plat/control_styles.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace {

constexpr int32_t kGap = 8;
constexpr int32_t kMargin = 8;

// Check boxes, radio buttons and group boxes share the BUTTON class, so the style's type decides.
// Those bits form one value, not separate flags, hence the mask and the comparison. The name is
// upper-cased because window class names ignore case.
bool is_push_button(plat::Hwnd child) {
    std::string name = plat::get_class_name(child);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name != "BUTTON") return false;
    const uint32_t type = static_cast<uint32_t>(plat::get_window_long(child, plat::GWL_STYLE)) & plat::BS_TYPEMASK;
    return type == plat::BS_PUSHBUTTON || type == plat::BS_DEFPUSHBUTTON;
}

// move_window places a child in its parent's client coordinates, while window_rect answers in
// screen ones. With the client origin at (100, 130), a child at (120, 330) becomes (20, 200).
plat::Rect rect_in_client(plat::Hwnd dialog, plat::Hwnd child) {
    const plat::Rect outer = plat::window_rect(child);
    plat::Point origin{0, 0};
    plat::client_to_screen(dialog, &origin);
    return {outer.left - origin.x, outer.top - origin.y, outer.right - origin.x, outer.bottom - origin.y};
}

void shift_below(plat::Hwnd dialog, int32_t content_top, int32_t content_bottom, bool buttons_only) {
    struct Placed {
        plat::Hwnd hwnd;
        plat::Rect at;
    };
    std::vector<Placed> buttons;
    for (plat::Hwnd child = plat::get_window(dialog, plat::GW_CHILD); child;
         child = plat::get_window(child, plat::GW_HWNDNEXT)) {
        if (buttons_only && !is_push_button(child)) continue;
        // Tests the child's own style bit, which can be set even while the dialog itself is still
        // hidden.
        if (!(plat::get_window_long(child, plat::GWL_STYLE) & plat::WS_VISIBLE)) continue;
        const plat::Rect at = rect_in_client(dialog, child);
        if (at.top >= content_top) buttons.push_back({child, at});
    }
    if (buttons.empty()) return;
    const int32_t highest = std::min_element(buttons.begin(), buttons.end(), [](const Placed& a, const Placed& b) {
                                return a.at.top < b.at.top;
                            })->at.top;
    // One shift for the whole group keeps its inner layout. With content_bottom 200 and the
    // highest control at 190 it is 18, putting that control at 208; enough room already gives 0.
    const int32_t shift = std::max(0, content_bottom + kGap - highest);
    int32_t lowest = 0;
    for (const Placed& b : buttons) {
        if (shift > 0) plat::move_window(b.hwnd, b.at.left, b.at.top + shift, b.at.width(), b.at.height());
        // Counted even without a shift, since the dialog may still be too short.
        lowest = std::max(lowest, b.at.bottom + shift);
    }
    const plat::Rect client = plat::client_rect(dialog);
    if (lowest + kMargin <= client.height()) return;
    const plat::Rect outer = plat::window_rect(dialog);
    // The frame adds the same to both heights, so the client's shortfall is added to the outer
    // height: lowest 233 in a client of 230 makes the dialog 11 taller.
    plat::move_window(dialog, outer.left, outer.top, outer.width(),
                      outer.height() + lowest + kMargin - client.height());
}

}  // namespace

void keep_buttons_below(plat::Hwnd dialog, int32_t content_top, int32_t content_bottom) {
    shift_below(dialog, content_top, content_bottom, true);
}

void keep_controls_below(plat::Hwnd dialog, int32_t content_top, int32_t content_bottom) {
    shift_below(dialog, content_top, content_bottom, false);
}

// No control is moved. A content_right of 310 in a client 300 wide adds 18.
void keep_wide_enough(plat::Hwnd dialog, int32_t content_right) {
    const plat::Rect client = plat::client_rect(dialog);
    if (content_right + kMargin <= client.width()) return;
    const plat::Rect outer = plat::window_rect(dialog);
    plat::move_window(dialog, outer.left, outer.top, outer.width() + content_right + kMargin - client.width(),
                      outer.height());
}
