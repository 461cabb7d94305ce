// A decision screen ended by the session's end, or by a change of session waiting for the
// loops to unwind, puts nothing on Hold: there is no run left to hold.
#include <gtest/gtest.h>

#include "../shell/inside_loop.h"
#include "controls/dialog_host.h"
#include "marketing/dialogs/new_product_dlg.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

class DecisionSession : public ScreensShownViewTest {
protected:
    void SetUp() override {
        ScreensShownViewTest::SetUp();
        model().dialog_new_product = 0;
    }
    // The New Product screen closed from outside while `during` happens; then its launcher's
    // Hold step.
    void hold_through_screen(std::function<void()> during) {
        loop.post([&] {
            plat::enum_top_level_windows([&](plat::Hwnd w) {
                if (!dynamic_cast<CNewProductDlg*>(plat::Wnd::from_handle(w))) return true;
                during();
                plat::send_message(w, plat::WM_CLOSE, 0, 0);
                return false;
            });
        });
        ASSERT_EQ(view.new_product(), NEW_PRODUCT_HOLD);
        model().hold_new_product();
    }
    InsideLoop loop;
};

TEST_F(DecisionSession, HoldOnlyWhileTheSessionStands) {
    const struct {
        const char* name;
        std::function<void(DepartmentHostStandIn&)> during;
        bool held;
    } cases[] = {
        {"standing", [](DepartmentHostStandIn&) {}, true},
        {"change waiting", [](DepartmentHostStandIn& h) { h.change_pending = true; }, false},
        {"session ended", [](DepartmentHostStandIn& h) { ++h.number; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.holds.clear();
        host.change_pending = false;
        hold_through_screen([&] { c.during(host); });
        EXPECT_EQ(shell.holds.size(), c.held ? 1u : 0u);
        EXPECT_EQ(model().hold_kind, HOLD_NEW_PRODUCT);
    }
}

}  // namespace
