// The production view: it forwards the protocol to its model, and its "View total load" check
// box (child 303, top right) sets the model's total-load flag and the help context, kept apart
// from the Information menu's command 303.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "department_host_stand_in.h"
#include "model_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "production/production_view.h"

namespace {

// Stands in for the model's hooks and counts the redraws of the total load, so a test can tell a
// click that draws from one that doesn't.
class TotalLoadRecorder : public CycleHooks {
public:
    void redraw_total_load() override { ++redraws; }
    int32_t redraws = 0;
};

class ProductionViewTest : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        // Has to come first: until then view.model() is null and the hooks could not be set.
        view.connect_model(clock, marketing, purchasing, finance);
        view.model()->set_hooks(&hooks);
        ASSERT_TRUE(view.CreateView(host, CProductionView::kKeyName, "Production View"));
        host.current = &view;
        view.Activate();
        plat::testing::process_pending();
    }
    // Detaches the recorder before any member is destroyed, so that the model's end cannot call
    // into it.
    void TearDown() override { view.model()->set_hooks(nullptr); }

    // Handles the pending messages after the click, so the view has reacted before a test checks
    // it.
    void click_box() {
        plat::testing::click(view.total_load_box(), {4, 4});
        plat::testing::process_pending();
    }

    TotalLoadRecorder hooks;
    DepartmentHostStandIn host;
    CProductionView view;
};

TEST_F(ProductionViewTest, TheCheckBoxSitsTopRight) {
    const plat::Rect outer = plat::window_rect(view.total_load_box());
    // The window rectangle is in screen coordinates; the corner is mapped into the view's client
    // area to compare it with the client width. Starting 100 from the right and 95 wide, the box
    // leaves a margin of 5.
    plat::Point corner{outer.left, outer.top};
    plat::map_window_points(0, view.hwnd(), &corner, 1);
    const plat::Rect client = plat::client_rect(view.hwnd());
    EXPECT_EQ(corner.x, client.width() - 100);
    EXPECT_EQ(corner.y, 5);
    EXPECT_EQ(outer.width(), 95);
    EXPECT_EQ(outer.height(), 20);
    EXPECT_TRUE(plat::is_window_visible(view.total_load_box()));
    EXPECT_EQ(plat::get_dlg_ctrl_id(view.total_load_box()), TOTAL_LOAD_BOX_ID);
}

TEST_F(ProductionViewTest, ClickingSetsTheTotalLoadFlagAndTheHelpContext) {
    struct Step {
        int32_t flag;
        int16_t help;
        int32_t redraws;
    };
    // The redraw count is a running total: unticking resets the flag and the help context but asks
    // for no redraw, so it stays at 1 until the box is ticked again.
    const Step steps[] = {{1, 16, 1}, {0, 12, 1}, {1, 16, 2}};
    EXPECT_EQ(view.help_context(), 12);
    for (const Step& s : steps) {
        click_box();
        EXPECT_EQ(view.model()->total_load_view, s.flag);
        EXPECT_EQ(view.help_context(), s.help);
        EXPECT_EQ(hooks.redraws, s.redraws);
    }
}

TEST_F(ProductionViewTest, MenuCommandThreeHundredThreeIsNotTheCheckBox) {
    // From the menu: through the department protocol, or as a command without a control.
    view.OnMenuCommand(303);
    // The last argument is where WM_COMMAND carries the control's window handle; 0 marks a command
    // from a menu, though the id and the notification code match a click on the box.
    plat::send_message(view.hwnd(), plat::WM_COMMAND, plat::make_wparam(TOTAL_LOAD_BOX_ID, plat::BN_CLICKED), 0);
    EXPECT_EQ(view.model()->total_load_view, 0);
    EXPECT_EQ(hooks.redraws, 0);
    EXPECT_FALSE(view.total_load_checked());
}

TEST_F(ProductionViewTest, TheModelAsksTheViewWhetherItShows) {
    view.model()->display_frequency_setting = 2;
    EXPECT_EQ(view.get_display_frequency(), 2);
    EXPECT_TRUE(view.model()->production_view_active());
    // SetUp activated the view, so the model's answer has to follow this call.
    view.Deactivate();
    EXPECT_FALSE(view.model()->production_view_active());
}

TEST(ProductionViewWithoutModel, AnswersNeutralValues) {
    CProductionView view;
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_EQ(view.get_display_frequency(), 1);
    EXPECT_EQ(view.OnNewDay(0), 1);
    // These two return nothing to compare; the test is that they come back without a model.
    view.OnMinute();
    view.report_late_items();
}

// A picture of the view for a look, written beside the test program.
TEST_F(ProductionViewTest, RendersTheCheckBox) {
    // Ticks the box first so that the picture shows it checked.
    click_box();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "production_view.png"));
}

}  // namespace
