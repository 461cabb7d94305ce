// A machine's box: its title, one row per active unit whose columns are drawn only when their
// values change, the state column's colours, and the load bars of the total-load view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/context_drawing.h"
#include "controls/gfx_palette.h"
#include "core/scaling.h"
#include "model_fixture.h"
#include "production/machine_box.h"
#include "recording_canvas.h"

namespace {

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);

// The fixture puts M0 of the small company at fixed coordinates, so the tests can state the
// expected pixels as sums from x = 10 and y = 50. The work order and its waiting record are
// members of the fixture. They are lent to the model by pointer instead of being created through
// orders, so a test can change a single shown value directly.
class MachineBoxTest : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        // The scale factors are shared by the whole program, not held by the box. At 1.0 the pixel
        // figures in the expectations apply unchanged.
        set_scale_factors(1.0f, 1.0f);
        build_company();
        machine = model.machine_list.Get(0);
        machine->x = 10;
        machine->y = 50;
        machine->y_alternative = 40;
        machine->setup_minutes = 40;
        machine->box_colour = 9;
        machine->text_colour = 15;
        machine->unit_colour = 3;
        unit = machine->units.Get(0);
        wo.name = "W7";
        wo.number = 7;
        wo.item_class = WO_CLASS_PRODUCT;
        wo.item = 0;
        record.work_order = &wo;
        record.remaining = 5;
    }
    // The record is a member of this class and is destroyed before the model in the base class, so
    // the job must not keep a pointer to it.
    void TearDown() override { model.job_list.Get(0)->slot_records[0] = nullptr; }

    // The unit works on the record in the state.
    void work(int16_t state) {
        // Job 0 runs on M0, the machine that owns this unit, so the slot record and the unit
        // belong together.
        RJob* job = model.job_list.Get(0);
        job->slot_records[0] = &record;
        unit->job = job;
        unit->state = state;
    }
    MachineBoxFrame frame() const { return machine_box_frame(*machine, false); }
    // Each call records on a new canvas. What the rows last showed is therefore not remembered by
    // the canvas, and a draw_rows() after this one can come out empty.
    RecordingCanvas draw_whole(bool total_load = false) {
        RecordingCanvas canvas;
        draw_machine_box(canvas, *machine, frame(), total_load);
        return canvas;
    }
    // Draws the rows alone, as a refresh would, without the title and outline that a whole draw
    // adds.
    RecordingCanvas draw_rows() {
        RecordingCanvas canvas;
        draw_unit_rows(canvas, *machine, frame(), false);
        return canvas;
    }
    // The calls that touch the row's column between the two x's.
    static std::vector<CanvasCall> between(const RecordingCanvas& canvas, int32_t left, int32_t right) {
        std::vector<CanvasCall> out;
        // Separator lines are left out, and a call counts by its left edge only. The box starts at
        // 50 and its title is 24 high, so a y above 73 keeps what lies in the rows.
        for (const CanvasCall& c : canvas.calls)
            if (c.op != CanvasCall::Line && c.a >= left && c.a < right && c.b > 50 + 23) out.push_back(c);
        return out;
    }

    RMachine* machine = nullptr;
    RUnit* unit = nullptr;
    RWork_Order wo;
    RWaiting_WO record;
};

TEST_F(MachineBoxTest, TitleShowsRuleAndSetupUnlessThereIsNoFigure) {
    struct Case {
        int16_t rule;
        uint16_t setup;
        const char* title;
    };
    // A setup of 0 is still a figure and is shown as Su:0. With 0xFFFF the title shrinks to the
    // name and BUFFER, with neither rule nor setup time.
    const Case cases[] = {{DISPATCH_FIFO, 40, "M0   FIFO   Su:40"},
                          {1, 0, "M0   Current job   Su:0"},
                          {5, 0xFFFF, "M0 BUFFER"}};
    for (const Case& c : cases) {
        machine->dispatch_rule = c.rule;
        machine->setup_minutes = c.setup;
        EXPECT_EQ(machine_box_title(*machine), c.title);
        const RecordingCanvas canvas = draw_whole();
        const std::vector<CanvasCall> texts = canvas.of(CanvasCall::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().text, c.title);
        // The title starts 8 to the right of the box's left edge and 2 below its top.
        EXPECT_EQ(texts.front().a, 18);
        EXPECT_EQ(texts.front().b, 52);
        EXPECT_EQ(texts.front().colour, gfx_color(15));
        EXPECT_EQ(texts.front().back, NO_TEXT_BACK);
    }
}

TEST_F(MachineBoxTest, OutlineBandsAndOneRowPerActiveUnit) {
    machine->add_scenario_unit(new RUnit(0));
    ASSERT_EQ(machine->active_units, 2);
    const RecordingCanvas canvas = draw_whole();
    const std::vector<CanvasCall> outlines = canvas.of(CanvasCall::Outline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].a, 10);
    EXPECT_EQ(outlines[0].b, 50);
    // The outline is given by its edges, not its size: the right edge is 10 + 230. The bottom is
    // 50 plus 24 for the title and 36 for each of the two rows, which makes 146.
    EXPECT_EQ(outlines[0].c, 240);
    EXPECT_EQ(outlines[0].d, 50 + 24 + 2 * 36);
    int bands = 0;
    for (const CanvasCall& c : canvas.of(CanvasCall::FilledBox))
        if (c.a == 14 && c.c == 222) ++bands;
    EXPECT_EQ(bands, 2);
    // Three separators per row.
    EXPECT_EQ(canvas.of(CanvasCall::Line).size(), 6u);
}

TEST_F(MachineBoxTest, EachStateHasItsColumn) {
    struct Case {
        int16_t state;
        bool box;
        plat::Colorref fill;
        const char* text;
        plat::Colorref ink;
    };
    // A shut-down unit keeps the grey box but has no word in it, while a unit on order has neither
    // box nor word. The fill of 0 in that last row is never compared.
    const Case cases[] = {{UNIT_IDLE, true, plat::rgb(192, 192, 192), "Idle", kBlack},
                          {UNIT_SETUP, true, plat::rgb(128, 128, 0), "Setup", kWhite},
                          {UNIT_PRODUCTION, true, plat::rgb(255, 255, 0), "Prod.", kBlack},
                          {UNIT_BREAK, true, plat::rgb(255, 0, 0), "Break", kBlack},
                          {UNIT_SHUT_DOWN, true, plat::rgb(192, 192, 192), nullptr, kBlack},
                          {UNIT_ON_ORDER, false, 0, nullptr, kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        unit->state = c.state;
        const RecordingCanvas canvas = draw_whole();
        // Starting at 16 leaves out the row's band, which begins at 14. The state column ends 49
        // to the right of the box's edge. The heading "Status" falls in the same range, so the
        // search for the text skips it by its wording.
        const std::vector<CanvasCall> cell = between(canvas, 16, 10 + 49);
        const auto box = std::find_if(cell.begin(), cell.end(), [](const CanvasCall& k) { return k.op == CanvasCall::FilledBox; });
        const auto text = std::find_if(cell.begin(), cell.end(),
                                       [](const CanvasCall& k) { return k.op == CanvasCall::Text && k.text != "Status"; });
        EXPECT_EQ(box != cell.end(), c.box);
        // EXPECT does not stop the test, so the iterator is checked again before it is read. A
        // missing box then gives a failure and not a crash.
        if (c.box && box != cell.end()) { EXPECT_EQ(box->colour, c.fill); }
        EXPECT_EQ(text != cell.end(), c.text != nullptr);
        if (c.text && text != cell.end()) {
            EXPECT_EQ(text->text, c.text);
            EXPECT_EQ(text->colour, c.ink);
        }
    }
}

// The item number is read according to the class of the work order. Item 0 of class
// WO_CLASS_PRODUCT is product 0, A1, while item 0 of class WO_CLASS_JOB_ITEM is job 0, whose
// product is C1. An idle unit shows no work order or quantity even though the record still lies in
// the slot, and once released it also loses product and job.
TEST_F(MachineBoxTest, RowValuesFollowTheWorkOrderRecord) {
    struct Case {
        int16_t state;
        int16_t item_class;
        uint8_t item;
        int16_t released;
        std::vector<std::string> values;
    };
    // Job 0 ("J1") makes C1 (product 1); product 0 is A1.
    const Case cases[] = {
        {UNIT_PRODUCTION, WO_CLASS_PRODUCT, 0, 0, {"Prod.", "A1", "J1", "W7", "5"}},
        {UNIT_SETUP, WO_CLASS_JOB_ITEM, 0, 0, {"Setup", "C1", "J1", "W7", "5"}},
        {UNIT_IDLE, WO_CLASS_PRODUCT, 0, 0, {"Idle", "A1", "J1"}},
        {UNIT_IDLE, WO_CLASS_PRODUCT, 0, 1, {"Idle"}},
        {UNIT_SHUT_DOWN, WO_CLASS_PRODUCT, 0, 0, {}},
    };
    // These five texts appear whatever the unit does, and they come before the row's values. The
    // comparison covers the order of drawing as well as the content.
    const std::vector<std::string> fixed = {"M0   FIFO   Su:40", "Status", "Product-Step", "WO", "Left"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        work(c.state);
        wo.item_class = c.item_class;
        wo.item = c.item;
        unit->released = c.released;
        std::vector<std::string> expected = fixed;
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(draw_whole().texts(), expected);
    }
}

// The fixed headings are drawn before the values, so "Idle" as the very last text proves that no
// product or job name followed it.
TEST_F(MachineBoxTest, AUnitForNoJobShowsProductAndJobBlank) {
    unit->last_job = unit_no_job;
    unit->job = nullptr;
    const std::vector<std::string> texts = draw_whole().texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Idle");
}

TEST_F(MachineBoxTest, OnlyChangedColumnsAreRedrawn) {
    work(UNIT_PRODUCTION);
    wo.item = 1;  // C1, the product of the unit's job, so that only the work goes
    // This whole draw sets the remembered values against which the following row draws are
    // compared.
    draw_whole();
    EXPECT_TRUE(draw_rows().calls.empty()) << "a minute without change draws nothing";

    record.remaining = 4;
    RecordingCanvas left = draw_rows();
    // One changed value costs two calls: a bar that clears its old place and the new text on top.
    ASSERT_EQ(left.calls.size(), 2u);
    EXPECT_EQ(left.calls[0].op, CanvasCall::Bar);  // the value's own box, in the unit colour
    EXPECT_EQ(left.calls[0].colour, gfx_color(3));
    EXPECT_GT(left.calls[0].a, 10 + 174);
    EXPECT_EQ(left.texts(), std::vector<std::string>{"4"});

    unit->state = UNIT_BREAK;
    RecordingCanvas state = draw_rows();
    EXPECT_EQ(state.texts(), std::vector<std::string>{"Break"});
    // The work order is still in the slot, so product, job, number and quantity stay as they were
    // and the drawing must keep inside the state column.
    for (const CanvasCall& c : state.calls) EXPECT_LT(c.a, 10 + 49);

    // Out of work: the work order and the quantity go blank, nothing else is touched.
    unit->state = UNIT_IDLE;
    model.job_list.Get(0)->slot_records[0] = nullptr;
    RecordingCanvas idle = draw_rows();
    EXPECT_EQ(idle.texts(), (std::vector<std::string>{"Idle"}));
    // The two bars clear the work order and the quantity. The state's own box is a FilledBox and
    // is not counted here. The blanks are remembered too, which is why the next draw is empty.
    EXPECT_EQ(idle.of(CanvasCall::Bar).size(), 2u);
    EXPECT_TRUE(draw_rows().calls.empty());
}

TEST_F(MachineBoxTest, AWholeDrawRedrawsEveryColumnAgain) {
    work(UNIT_PRODUCTION);
    draw_whole();
    const RecordingCanvas again = draw_whole();
    // Ten texts are the title and four headings plus the five values of a working unit. A whole
    // draw must ignore the remembered values, because its background has just covered them.
    EXPECT_EQ(again.texts().size(), 10u);
}

TEST_F(MachineBoxTest, TotalLoadViewShowsOneBandAndTwoBars) {
    // The same machine grows from one unit to three. The load view has one band and one pair of
    // bars however many units there are.
    for (int units : {1, 3}) {
        while (machine->active_units < units) machine->add_scenario_unit(new RUnit(0));
        machine->load1 = 4500;
        machine->load2 = 90;
        machine->load_scale = 9000;
        const RecordingCanvas canvas = draw_whole(true);
        int white = 0, bands = 0;
        for (const CanvasCall& c : canvas.of(CanvasCall::FilledBox)) {
            // Boxes starting at x = 14 are the bands. Other filled boxes are ignored.
            if (c.a != 14) continue;
            (c.colour == kWhite ? white : bands) += 1;
        }
        EXPECT_EQ(white, 1);
        EXPECT_EQ(bands, 1);
        const std::vector<CanvasCall> bars = canvas.of(CanvasCall::Bar);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].colour, plat::rgb(255, 0, 0));
        // The full length is 230 - 48 = 182. A load of 4500 on a scale of 9000 fills half, 91, and
        // a load of 90 gives 1.82, cut to 1.
        EXPECT_EQ(bars[0].c - bars[0].a, (230 - 48) / 2);
        EXPECT_EQ(bars[1].colour, plat::rgb(0, 255, 0));
        EXPECT_EQ(bars[1].c - bars[1].a, 182 * 90 / 9000);
        EXPECT_EQ(bars[0].d - bars[0].b, (36 - 7) / 2);
        EXPECT_GE(bars[1].b, bars[0].d);
        const std::vector<std::string> texts = canvas.texts();
        // Loads are kept in minutes and shown as hours and minutes: 4500 is 75:00 and 90 is 1:30.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "75:00"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "1:30"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Status"), 0);
        // The refresh of the rows must draw nothing in this view, or it would paint unit columns
        // over the bars.
        RecordingCanvas rows;
        draw_unit_rows(rows, *machine, frame(), true);
        EXPECT_TRUE(rows.calls.empty());
    }
}

TEST(LoadBars, LengthIsComputedInSixtyFourBits) {
    // The product 20000000 * 182 is 3640000000, beyond the largest signed 32-bit value of
    // 2147483647, so the multiplication has to be done in a wider type.
    EXPECT_EQ(load_bar_length(20000000, 20000000, 182), 182);
    EXPECT_EQ(load_bar_length(4500, 9000, 182), 91);
    EXPECT_EQ(load_bar_length(0, 9000, 182), 0);
    // A scale of 0 gives an empty bar instead of a division by zero.
    EXPECT_EQ(load_bar_length(100, 0, 182), 0);
    EXPECT_EQ(load_text(125), "2:05");
    EXPECT_EQ(load_text(0), "0:00");
}

// All machines share one scale, so their bars can be compared with each other. It is the largest
// of either load on any machine, here 12000 from M0, and M1 takes it although its own load is 500.
TEST_F(MachineBoxTest, LoadScaleRisesToTheLargestLoadAndNeverFalls) {
    RMachine* other = model.machine_list.Get(1);
    machine->load1 = 12000;
    other->load2 = 500;
    raise_load_scales(model.machine_list);
    EXPECT_EQ(machine->load_scale, 12000);
    EXPECT_EQ(other->load_scale, 12000);
    machine->load1 = 100;
    raise_load_scales(model.machine_list);
    EXPECT_EQ(machine->load_scale, 12000);
    EXPECT_EQ(other->load_scale, 12000);
}

TEST_F(MachineBoxTest, FrameFollowsTheGuidedPlaceAndTheScale) {
    EXPECT_EQ(machine_box_frame(*machine, true).top, 40);
    EXPECT_TRUE(frame().contains(10, 50));
    // Left and top edges belong to the box, right and bottom edges do not. The last point inside
    // is (239, 109), and x = 240 or y = 110 is already outside.
    EXPECT_TRUE(frame().contains(239, 50 + 24 + 36 - 1));
    EXPECT_FALSE(frame().contains(240, 60));
    EXPECT_FALSE(frame().contains(20, 50 + 24 + 36));
    set_scale_factors(2.0f, 1.5f);
    EXPECT_EQ(frame().w, 460);
    // The frame's h is the height of one row, 36 * 1.5 = 54, not of the whole box.
    EXPECT_EQ(frame().h, 54);
    // The factors outlive this fixture, so they are put back for whatever runs next.
    set_scale_factors(1.0f, 1.0f);
}

}  // namespace
