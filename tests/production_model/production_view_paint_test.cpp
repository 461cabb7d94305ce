// The production view's shop floor: boxes painted at their places, unit rows redrawn column
// by column to the same pixels as a whole repaint, the hand over a box and a click asking for
// its machine's waiting work orders, the loads and the check box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scaling.h"
#include "controls/frame_link.h"
#include "controls/gfx_context.h"
#include "department_host_stand_in.h"
#include "hiding_tip_frame.h"
#include "model_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"
#include "production/machine_box.h"
#include "production/production_view.h"

namespace {

// Replaces the view's own answer to a machine click with a note of the index, so a test can read
// which machines were asked for and in what order.
class ClickRecordingView : public CProductionView {
public:
    void OnMachineClicked(int16_t machine) override { clicked.push_back(machine); }
    std::vector<int16_t> clicked;
};

// Each test gets a fresh view with a floor of two machines, already created, current and with its
// first messages handled. A test that changes the current department or the layout does so on its
// own copy.
class ProductionViewPaintTest : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        // A scale of 1 makes window pixels equal the coordinates in build_floor, which the tests
        // use directly for clicks, cursor moves and pixel reads.
        set_scale_factors(1.0f, 1.0f);
        // The program's faces: a redrawn column's text is set in the face the box chose for it.
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        // The model has to be connected before the floor is built in it, and the floor has to
        // stand before the window is created and activated. Making the view the host's current one
        // matters too: without it redraw_unit_rows leaves the rows alone.
        view.connect_model(clock, marketing, purchasing, finance);
        build_floor(*view.model());
        ASSERT_TRUE(view.CreateView(host, CProductionView::kKeyName, "Production View"));
        host.current = &view;
        view.Activate();
        // Handles the messages left by creation and activation now, so that they cannot repaint in
        // the middle of a test.
        plat::testing::process_pending();
    }
    void TearDown() override { gfx_delete_fonts(); }

    // Machines CU and MI with one unit each, making A1 through J1 and J2.
    static void build_floor(ProductionModel& m) {
        RProduct* a1 = new RProduct;
        a1->name = "A1";
        a1->last_job = 1;
        m.product_list.Append(a1);
        // CU's box ends at x 250 and MI starts at 270, leaving a strip of floor between them that
        // belongs to neither; the click test aims at x 260 there.
        const uint16_t places[2][2] = {{20, 70}, {270, 70}};
        for (uint8_t i = 0; i < 2; ++i) {
            RMachine* machine = new RMachine(m);
            machine->name = i == 0 ? "CU" : "MI";
            machine->index = i;
            machine->x = places[i][0];
            machine->y = places[i][1];
            machine->y_alternative = 200;
            machine->setup_minutes = 40;
            machine->box_colour = 9;
            machine->text_colour = 0;
            machine->unit_colour = 11;
            // The unit must be in the machine before the last line of the loop can hand it the
            // job.
            machine->add_scenario_unit(new RUnit(i));
            m.machine_list.Append(machine);
            RJob* job = new RJob(m);
            job->set_index(i);
            job->machine = machine;
            job->machine_index = i;
            job->product_index = 0;
            m.job_list.Append(job);
            machine->units.Get(0)->job = job;
        }
    }
    RMachine& machine(int16_t i) { return *view.model()->machine_list.Get(i); }
    // Reads the frame row by row from the window itself, with the right and bottom edges left out.
    // Two results can be compared directly as long as both were taken with the same frame.
    std::vector<plat::Colorref> pixels(const MachineBoxFrame& f) {
        const plat::Hdc dc = plat::get_dc(view.hwnd());
        std::vector<plat::Colorref> out;
        for (int32_t y = f.top; y < f.bottom(); ++y)
            for (int32_t x = f.x; x < f.x + f.w; ++x) out.push_back(plat::get_pixel(dc, x, y));
        plat::release_dc(view.hwnd(), dc);
        return out;
    }

    DepartmentHostStandIn host;
    ClickRecordingView view;
};

// Each step changes the unit's state and work, redraws by columns, copies the pixels, then
// repaints the whole box and compares. The whole repaint is also the clean start for the next
// step.
TEST_F(ProductionViewPaintTest, ColumnRedrawsLeaveThePixelsOfAWholeRepaint) {
    RMachine& cu = machine(0);
    RJob& j1 = *view.model()->job_list.Get(0);
    RUnit& unit = *cu.units.Get(0);
    RWork_Order wo;
    wo.name = "W12";
    wo.number = 12;
    wo.item_class = WO_CLASS_PRODUCT;
    RWaiting_WO record;
    record.work_order = &wo;
    record.remaining = 12;
    // The column redraw works on top of an earlier picture, so one full box has to be there before
    // the first step.
    view.redraw_machine_box(cu);
    const MachineBoxFrame f = machine_box_frame(cu, false);
    // Minute by minute: set up, produce, count down, break, go idle without work.
    struct Step {
        int16_t state;
        uint16_t remaining;
        bool has_record;
    };
    // The remaining count goes from 12 to 9 and back to 10, so the text shrinks to one digit and
    // grows again; a digit left over from the wider text would show up as a pixel difference. Idle
    // appears twice, reached from a break and from a unit on order.
    const Step steps[] = {{UNIT_SETUP, 12, true},  {UNIT_PRODUCTION, 12, true}, {UNIT_PRODUCTION, 9, true},
                          {UNIT_PRODUCTION, 10, true}, {UNIT_BREAK, 10, true},   {UNIT_IDLE, 0, false},
                          {UNIT_SHUT_DOWN, 0, false}, {UNIT_ON_ORDER, 0, false}, {UNIT_IDLE, 0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        unit.state = s.state;
        record.remaining = s.remaining;
        j1.slot_records[0] = s.has_record ? &record : nullptr;
        // The column redraw must come before the full one. In the other order the full repaint
        // would already have put everything right and the comparison would prove nothing.
        view.redraw_unit_rows(cu);
        const std::vector<plat::Colorref> stepped = pixels(f);
        view.redraw_machine_box(cu);
        EXPECT_EQ(pixels(f), stepped);
    }
    // The record is a local of this test while the job lives on in the fixture's model, so the
    // pointer is cleared before the record goes away.
    j1.slot_records[0] = nullptr;
}

TEST_F(ProductionViewPaintTest, HandOverADrawnBoxArrowElsewhere) {
    const plat::Hcursor arrow = plat::load_cursor(plat::IDC_ARROW);
    struct Case {
        // Each case gives the layout, the mouse position and whether a hand is expected there. The
        // pair (249, 129) and (250, 100) pins the edges: the last pixel inside counts, the right
        // edge itself does not.
        bool guided;
        plat::Point at;
        bool hand;
    };
    // CU's box: (20, 70) to (250, 130); guided from y 200.
    const Case cases[] = {{false, {20, 70}, true},   {false, {249, 129}, true}, {false, {250, 100}, false},
                          {false, {30, 130}, false}, {false, {30, 210}, false}, {true, {30, 210}, true},
                          {true, {30, 100}, false},  {false, {300, 100}, true}};
    for (const Case& c : cases) {
        // Packs the position into one number for the failure message: (249, 129) reads 249129.
        SCOPED_TRACE(c.at.x * 1000 + c.at.y);
        view.set_guided_layout(c.guided);
        plat::testing::mouse_move(view.hwnd(), c.at);
        plat::testing::process_pending();
        // Whatever cursor is not the arrow counts as the hand. The next check holds machine_at to
        // the same answer, a negative index meaning no machine, so cursor and hit test cannot
        // drift apart.
        EXPECT_EQ(plat::get_cursor() != arrow, c.hand);
        EXPECT_EQ(view.machine_at(c.at.x, c.at.y) >= 0, c.hand);
    }
}

TEST_F(ProductionViewPaintTest, AClickOnABoxAsksForThatMachinesWaitingWork) {
    // The first two points lie in CU and MI; the third falls in the gap between the boxes and the
    // fourth above them, so these two must add nothing to the list.
    for (plat::Point p : {plat::Point{100, 100}, plat::Point{300, 80}, plat::Point{260, 100}, plat::Point{100, 20}})
        plat::testing::click(view.hwnd(), p);
    plat::testing::process_pending();
    EXPECT_EQ(view.clicked, (std::vector<int16_t>{0, 1}));
}

TEST_F(ProductionViewPaintTest, LoadsAreRecomputedAndTheTotalLoadViewTurnedOff) {
    // Stale figures are planted in a different load field of each machine. No work is waiting, so
    // a real recomputation brings both back to 0.
    machine(0).load1 = 777;
    machine(1).load2 = 555;
    view.redraw_total_load();
    EXPECT_EQ(machine(0).load1, 0);
    EXPECT_EQ(machine(1).load2, 0);

    plat::testing::click(view.total_load_box(), {4, 4});
    plat::testing::process_pending();
    // Stops here if the click did not switch the view on, since the later check for 0 would then
    // pass without anything having been turned off.
    ASSERT_EQ(view.model()->total_load_view, 1);
    machine(0).load1 = 777;
    view.update_total_load_view();
    EXPECT_EQ(view.model()->total_load_view, 0);
    EXPECT_EQ(machine(0).load1, 0);
    // The update clears the model's flag but leaves the check mark standing, so the two may differ
    // afterwards.
    EXPECT_TRUE(view.total_load_checked());
}

TEST_F(ProductionViewPaintTest, TheCheckBoxFollowsTheGraphControlsSetting) {
    view.show_graph_controls(false);
    EXPECT_FALSE(plat::is_window_visible(view.total_load_box()));
    view.show_graph_controls(true);
    EXPECT_TRUE(plat::is_window_visible(view.total_load_box()));

    // Here the setting comes before the window exists, so the view has to remember it and apply it
    // when the check box is created.
    CProductionView hidden;
    hidden.show_graph_controls(false);
    ASSERT_TRUE(hidden.CreateView(host, CProductionView::kKeyName, "Production View"));
    EXPECT_FALSE(plat::is_window_visible(hidden.total_load_box()));
}

TEST_F(ProductionViewPaintTest, NothingIsDrawnWhileAnotherDepartmentIsCurrent) {
    view.redraw_machine_box(machine(0));
    machine(0).units.Get(0)->state = UNIT_BREAK;
    host.current = nullptr;
    view.redraw_unit_rows(machine(0));
    // shown[0] holds the state last drawn for the unit. It must stay at idle while nothing is
    // drawn, or the redraw after the switch back would find no difference and leave the old
    // picture.
    EXPECT_EQ(machine(0).units.Get(0)->shown[0], UNIT_IDLE);
    host.current = &view;
    view.redraw_unit_rows(machine(0));
    EXPECT_EQ(machine(0).units.Get(0)->shown[0], UNIT_BREAK);
}

TEST_F(ProductionViewPaintTest, APaintWhileATipHidesLeavesTheBoxesOut) {
    const MachineBoxFrame f = machine_box_frame(machine(0), false);
    HidingTipFrame frame;
    FrameLink* previous = frame_link();
    // The frame link is shared by the whole program and now points at a local, so the previous one
    // is put back before the test ends.
    set_frame_link(&frame);
    // What stood there goes: the view's background comes back, the box does not.
    plat::invalidate_rect(view.hwnd(), nullptr, true);
    // Forces the paint at once, while the hiding frame is still linked.
    plat::update_window(view.hwnd());
    const plat::Hdc dc = plat::get_dc(view.hwnd());
    // The box's top left corner is part of its black border, so one pixel tells whether the box
    // was drawn.
    const plat::Colorref hidden = plat::get_pixel(dc, f.x, f.top);
    plat::release_dc(view.hwnd(), dc);
    set_frame_link(previous);
    EXPECT_NE(hidden, plat::rgb(0, 0, 0));
    view.Repaint();
    plat::update_window(view.hwnd());
    const plat::Hdc again = plat::get_dc(view.hwnd());
    EXPECT_EQ(plat::get_pixel(again, f.x, f.top), plat::rgb(0, 0, 0));
    plat::release_dc(view.hwnd(), again);
}

}  // namespace
