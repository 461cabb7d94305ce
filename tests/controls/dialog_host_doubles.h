#pragma once
// Stand-ins for the main view and the frame that the dialog base and the chrome talk to.
#include "controls/dialog_host.h"
#include "controls/frame_link.h"

namespace hosttest {

struct StandInView : ViewLink {
    bool open = false;
    bool ids = false;
    DialogRegistry registry;
    bool session_open() const override { return open; }
    bool show_ids() const override { return ids; }
    DialogRegistry& dialogs() override { return registry; }
};

struct StandInFrame : FrameLink {
    plat::Rect rect{0, 0, 640, 480};
    bool hiding = false;
    int32_t updates = 0;
    DialogRegistry registry;
    plat::Rect screen_rect() const override { return rect; }
    bool hiding_tip() const override { return hiding; }
    void set_hiding_tip(bool on) override { hiding = on; }
    void update_at_once() override { ++updates; }
    DialogRegistry& dialogs() override { return registry; }
};

// Installs the frame for the scope of a test.
class FrameScope {
public:
    explicit FrameScope(FrameLink* frame) { set_frame_link(frame); }
    ~FrameScope() { set_frame_link(nullptr); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

}  // namespace hosttest
