#pragma once
// What the controls need of the main frame: its place on the screen, the tip-hiding flag that
// tells views to take their short repaint path, an immediate repaint, and the dialogs
// registered with it. The shell's frame implements it; tests use stand-ins.
#include "controls/dialog_registry.h"
#include "plat/types.h"

class FrameLink {
public:
    // The frame's outer rectangle in screen coordinates.
    virtual plat::Rect screen_rect() const = 0;
    virtual bool hiding_tip() const = 0;
    virtual void set_hiding_tip(bool hiding) = 0;
    // Repaints whatever of the frame is invalid now, before returning.
    virtual void update_at_once() = 0;
    // The frame's current dialog is the top of this registry.
    virtual DialogRegistry& dialogs() = 0;

protected:
    ~FrameLink() = default;
};

// The program's main frame; null before it exists and after it is gone.
FrameLink* frame_link();
void set_frame_link(FrameLink* frame);
