#pragma once
// For tests that open dialogs owned by the main view: the stand-in view and frame are installed,
// the shared fonts made and the drawing context bound to a small window, as the program has them
// before any dialog paints. Nothing is left bound or open afterwards.
#include <gtest/gtest.h>

#include "controls/dialog_host.h"
#include "controls/gfx_context.h"
#include "dialog_host_doubles.h"
#include "gfx_window_fixture.h"
#include "plat/window.h"

namespace hosttest {

class OwnedDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_active_view_link(&view);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        host = gfxtest::make_window(50, 50);
        gfx_use_window(host);
    }
    void TearDown() override {
        if (gfx_current()) gfx_release_context(gfx_current());
        plat::destroy_window(host);
        gfx_delete_fonts();
        set_active_view_link(nullptr);
    }

    StandInView view;
    StandInFrame frame;
    FrameScope frame_scope{&frame};
    plat::Hwnd host = 0;
};

}  // namespace hosttest
