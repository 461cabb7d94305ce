#pragma once
// What a button's yellow tip needs of the main frame: its place on the screen, the flag that
// tells views a tip is being hidden, and painting at once. The tip's parent is the button's
// top-level window, the frame itself.
#include "plat/types.h"

class ButtonTipHost {
public:
    virtual ~ButtonTipHost() = default;
    // The frame's outer rectangle in screen coordinates.
    virtual plat::Rect screen_rect() const = 0;
    virtual void set_hiding_tip(bool hiding) = 0;
    // Repaints whatever of the frame is invalid now, before returning.
    virtual void update_at_once() = 0;
};

// The frame's host, null before the frame exists (then no tip is shown).
void set_button_tip_host(ButtonTipHost* host);
ButtonTipHost* button_tip_host();
