#pragma once
// A frame link whose tip is going away (or not, once `hiding` is cleared): a department view's
// repaint must leave its boxes out while the tip hides.
#include "controls/dialog_registry.h"
#include "controls/frame_link.h"

class HidingTipFrame : public FrameLink {
public:
    plat::Rect screen_rect() const override { return {}; }
    bool hiding_tip() const override { return hiding; }
    void set_hiding_tip(bool on) override { hiding = on; }
    void update_at_once() override {}
    DialogRegistry& dialogs() override { return registry; }
    bool hiding = true;
    DialogRegistry registry;
};
