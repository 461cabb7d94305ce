#pragma once
// What the controls need of the main frame: besides what a button's tip needs of it, the
// tip-hiding flag read back by views that take their short repaint path, and the dialogs
// registered with it. The shell's frame implements it; tests use stand-ins.
#include "controls/button_tip_host.h"
#include "controls/dialog_registry.h"
#include "plat/types.h"

class FrameLink : public ButtonTipHost {
public:
    virtual bool hiding_tip() const = 0;
    // The frame's current dialog is the top of this registry.
    virtual DialogRegistry& dialogs() = 0;
};

// The program's main frame; null before it exists and after it is gone.
FrameLink* frame_link();
void set_frame_link(FrameLink* frame);
