// What each setter stores, recomputes and asks to be repainted.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include "graph_window.h"
#include "graphlib/graph_table.h"
#include "graphlib/layout.h"
#include "graphlib/scales.h"
#include "graphlib/title_bands.h"
#include "graphlib/transform.h"

namespace {

using graphtest::BoundGraph;
using ktp::Graph;

// Resolves the handle afresh on each call and dereferences the result without a null check, so the
// handle must still name a live graph. Tests that keep the returned reference see later setter
// calls through it, which is why values to be compared afterwards are copied out first.
Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// The expected repaint, named by region rather than by coordinates. The graph and title rectangles
// are looked up in the model after the setter has run, so a row stays right even when the call
// moves them.
enum class Area { none, client, graph_rect, frame_band, main_title, x_title, y_title };

// One setter call together with what it must leave behind. The call and the check are kept apart
// because the same pair runs on a shown and on a hidden window, where the stored value must be the
// same but the repaint may differ.
struct Row {
    const char* name;
    std::function<void(KtpGraphHandle)> call;  // with a non-zero redraw flag
    // Judges the model after the call, so it can also check side effects, such as a recomputed
    // transform or a second flag that the setter turns on.
    std::function<bool(const Graph&)> stored;
    Area area;
    // When true, a hidden window must be left with nothing to repaint. When false, the area is
    // expected whether or not the window is shown.
    bool only_when_visible;
    // Read only for frame_band rows, as the thickness in pixels of the border strip expected to be
    // invalid. The other rows leave it at 0.
    int band_depth = 0;
};

// Takes a border of the given depth out of the pending update region. For a 300 by 200 client and
// depth 2 the strips are (0, 0, 2, 200), (2, 0, 300, 2), (298, 2, 300, 200) and (2, 198, 298,
// 200), which cover the four edges without overlapping and leave the interior alone.
void validate_band(plat::Hwnd hwnd, int depth) {
    const plat::Rect c = plat::client_rect(hwnd);
    const plat::Rect strips[4] = {{c.left, c.top, c.left + depth, c.bottom},
                                  {c.left + depth, c.top, c.right, c.top + depth},
                                  {c.right - depth, c.top + depth, c.right, c.bottom},
                                  {c.left + depth, c.bottom - depth, c.right - depth, c.bottom}};
    for (const plat::Rect& r : strips) plat::validate_rect(hwnd, &r);
}

// Compares the pending update with the expected area. The frame_band case consumes the update
// region while measuring it, so a caller cannot check the same update twice.
void expect_area(BoundGraph& b, Area area, int depth) {
    // This is the bounding box of the update region, so it cannot tell a hollow border from a full
    // client area. The frame_band case needs its further steps for that reason.
    const plat::Rect r = b.update_rect();
    switch (area) {
    case Area::none: EXPECT_EQ(r, plat::Rect{}); break;
    // The literal is the client size that BoundGraph gives its window. The pixel numbers elsewhere
    // in these tests depend on the same 300 by 200.
    case Area::client: EXPECT_EQ(r, (plat::Rect{0, 0, 300, 200})); break;
    case Area::graph_rect: EXPECT_EQ(r, model(b).graph_rect); break;
    case Area::main_title: EXPECT_EQ(r, ktp::main_title_rect(model(b))); break;
    case Area::x_title: EXPECT_EQ(r, ktp::x_title_rect(model(b))); break;
    case Area::y_title: EXPECT_EQ(r, ktp::y_title_rect(model(b))); break;
    case Area::frame_band:
        // A border touching the four edges has the whole client as its bounding box, so this only
        // shows that the band reaches each side.
        EXPECT_EQ(r, (plat::Rect{0, 0, 300, 200}));
        // Peeling one pixel less than the expected depth must leave a thin ring. An empty region
        // at this point would mean that the invalid band was too shallow.
        validate_band(b.hwnd, depth - 1);
        EXPECT_NE(b.update_rect(), plat::Rect{}) << "band shallower than " << depth;
        // Peeling the full depth must leave nothing. If the setter had invalidated the whole
        // client, the interior would still be pending here. The order matters, since the deeper
        // peel would hide a band that is too shallow.
        validate_band(b.hwnd, depth);
        EXPECT_EQ(b.update_rect(), plat::Rect{}) << "more than a band of " << depth;
        break;
    }
}

// Rows rely on the setup in the test below: set 1 is the only set, so it is sets[0], and it holds
// one point at x 0 and y 1, which FitPointsInView turns into an X view of 0 to 0. There is one
// slot, so slot 1 is refused. In GraphDisplaySpace the -1 keeps the top margin, giving 30, 40, 300
// - 10 = 290 and 200 - 50 = 150. Scales divide by the pixel span less one: a graph 220 wide
// showing 0 to 20 gives 219 / 20.
const Row kRows[] = {
    // Appearance, slots and titles
    {"ItemColor", [](KtpGraphHandle g) { KtpSetItemColor(g, 3, 0x123456, 1); },
     [](const Graph& m) { return m.colors[3] == 0x123456; }, Area::client, false},
    {"FrameBorderStyle", [](KtpGraphHandle g) { KtpSetFrameBorderStyle(g, 1, 1); },
     [](const Graph& m) { return m.frame_style == 1; }, Area::frame_band, false, 2},
    {"FrameBorderWidth", [](KtpGraphHandle g) { KtpSetFrameBorderWidth(g, 4, 1); },
     [](const Graph& m) { return m.frame_width == 4; }, Area::frame_band, false, 5},
    {"GraphBorderStyle", [](KtpGraphHandle g) { KtpSetGraphBorderStyle(g, 2, 1); },
     [](const Graph& m) { return m.graph_border_style == 2; }, Area::client, false},
    {"GraphBorderWidth", [](KtpGraphHandle g) { KtpSetGraphBorderWidth(g, 7, 1); },
     [](const Graph& m) { return m.graph_border_width == 7; }, Area::client, false},
    {"GraphDisplaySpace", [](KtpGraphHandle g) { KtpSetGraphDisplaySpace(g, 30, -1, 10, 50, 1); },
     [](const Graph& m) { return m.graph_rect == plat::Rect{30, 40, 290, 150}; }, Area::client, true},
    {"AutoGraphLocation", [](KtpGraphHandle g) { KtpSetAutoGraphLocation(g, 1, 1); },
     [](const Graph& m) { return m.auto_location == 1 && m.align_to_grid == 1; }, Area::client, false},
    {"AlignGraphToGrid", [](KtpGraphHandle g) { KtpSetAlignGraphToGrid(g, 1, 1); },
     [](const Graph& m) { return m.align_to_grid == 1; }, Area::client, false},
    {"GraphSlots", [](KtpGraphHandle g) { KtpSetGraphSlots(g, 4, 1); },
     [](const Graph& m) { return m.slot_count == 4; }, Area::client, true},
    {"GraphSlotSpace", [](KtpGraphHandle g) { KtpSetGraphSlotSpace(g, 3, 1); },
     [](const Graph& m) { return m.slot_space == 3; }, Area::client, true},
    {"SlotViewYMin", [](KtpGraphHandle g) { KtpSetSlotViewYMin(g, 0, -4.5, 1); },
     [](const Graph& m) { return m.slots[0].y_min == -4.5 && m.slots[0].own_y_view == 1; }, Area::client, true},
    {"SlotViewYMax", [](KtpGraphHandle g) { KtpSetSlotViewYMax(g, 0, 4.5, 1); },
     [](const Graph& m) { return m.slots[0].y_max == 4.5 && m.slots[0].own_y_view == 1; }, Area::client, true},
    {"SlotYTickEach", [](KtpGraphHandle g) { KtpSetSlotYTickEach(g, 0, 0.5, 1); },
     [](const Graph& m) { return m.slots[0].y_tick_step == 0.5 && m.slots[0].own_y_view == 1; }, Area::client, true},
    {"SlotViewYMin of an ignored slot", [](KtpGraphHandle g) { KtpSetSlotViewYMin(g, 1, 3, 1); },
     [](const Graph& m) { return m.slots[1].own_y_view == 0; }, Area::client, true},
    {"MainTitleVisible", [](KtpGraphHandle g) { KtpSetMainTitleVisible(g, 0, 1); },
     [](const Graph& m) { return m.main_title.visible == 0; }, Area::main_title, true},
    {"MainTitle", [](KtpGraphHandle g) { KtpSetMainTitle(g, std::string(70, 'm').c_str(), 1); },
     [](const Graph& m) { return m.main_title.text == std::string(60, 'm'); }, Area::main_title, true},
    {"XTitleVisible", [](KtpGraphHandle g) { KtpSetXTitleVisible(g, 0, 1); },
     [](const Graph& m) { return m.x_title.visible == 0; }, Area::x_title, true},
    {"XTitle", [](KtpGraphHandle g) { KtpSetXTitle(g, std::string(50, 'x').c_str(), 1); },
     [](const Graph& m) { return m.x_title.text == std::string(40, 'x'); }, Area::x_title, true},
    {"YTitleVisible", [](KtpGraphHandle g) { KtpSetYTitleVisible(g, 0, 1); },
     [](const Graph& m) { return m.y_title.visible == 0; }, Area::y_title, true},
    {"YTitle", [](KtpGraphHandle g) { KtpSetYTitle(g, nullptr, 1); },
     [](const Graph& m) { return m.y_title.text.empty(); }, Area::y_title, true},
    {"MainTitleFont", [](KtpGraphHandle g) { KtpSetMainTitleFont(g, 0, 1); },
     [](const Graph& m) { return m.main_title.font.height == -11; }, Area::main_title, true},
    // Axes, ticks, values and grid
    {"CoordinatesSystem", [](KtpGraphHandle g) { KtpSetCoordinatesSystem(g, 3, 1); },
     [](const Graph& m) { return m.coordinates_system == 3; }, Area::client, false},
    {"XType", [](KtpGraphHandle g) { KtpSetXType(g, 1, 1); }, [](const Graph& m) { return m.x.kind == 1; },
     Area::client, false},
    {"YType", [](KtpGraphHandle g) { KtpSetYType(g, 0, 1); }, [](const Graph& m) { return m.y.kind == 0; },
     Area::client, false},
    {"ViewXMax", [](KtpGraphHandle g) { KtpSetViewXMax(g, 20, 1); },
     [](const Graph& m) { return m.x.view_max == 20 && m.transform.ax == 219.0 / 20; }, Area::client, false},
    {"ViewXMin", [](KtpGraphHandle g) { KtpSetViewXMin(g, -10, 1); },
     [](const Graph& m) { return m.x.view_min == -10 && m.transform.bx == 60 + 10 * (219.0 / 20); }, Area::client,
     false},
    {"ViewYMax", [](KtpGraphHandle g) { KtpSetViewYMax(g, 20, 1); },
     [](const Graph& m) { return m.y.view_max == 20 && m.transform.ay == -79.0 / 20; }, Area::client, false},
    {"ViewYMin", [](KtpGraphHandle g) { KtpSetViewYMin(g, 5, 1); }, [](const Graph& m) { return m.y.view_min == 5; },
     Area::client, false},
    {"XMinMaxScale", [](KtpGraphHandle g) { KtpSetXMinMaxScale(g, 1, 1); },
     [](const Graph& m) { return m.x.min_max_scale == 1; }, Area::client, false},
    {"YMinMaxScale", [](KtpGraphHandle g) { KtpSetYMinMaxScale(g, 0, 1); },
     [](const Graph& m) { return m.y.min_max_scale == 0; }, Area::client, false},
    {"FitPointsInView", [](KtpGraphHandle g) { KtpFitPointsInView(g, 1); },
     [](const Graph& m) { return m.x.view_min == 0 && m.x.view_max == 0 && m.y.view_max == 1; }, Area::client, false},
    {"XAxisVisible", [](KtpGraphHandle g) { KtpSetXAxisVisible(g, 0, 1); },
     [](const Graph& m) { return m.x.axis_visible == 0; }, Area::client, false},
    {"YAxisPos", [](KtpGraphHandle g) { KtpSetYAxisPos(g, 2, 1); }, [](const Graph& m) { return m.y.axis_pos == 2; },
     Area::client, false},
    {"XAxisStyle", [](KtpGraphHandle g) { KtpSetXAxisStyle(g, 3, 1); },
     [](const Graph& m) { return m.x.axis_arrows == 3; }, Area::client, false},
    {"YAxisWidth", [](KtpGraphHandle g) { KtpSetYAxisWidth(g, 2, 1); },
     [](const Graph& m) { return m.y.axis_width == 2; }, Area::client, false},
    {"XTickVisible", [](KtpGraphHandle g) { KtpSetXTickVisible(g, 0, 1); },
     [](const Graph& m) { return m.x.tick_visible == 0; }, Area::client, false},
    {"YTickScale", [](KtpGraphHandle g) { KtpSetYTickScale(g, 1, 1); },
     [](const Graph& m) { return m.y.tick_scale == 1; }, Area::client, false},
    {"XTickPos", [](KtpGraphHandle g) { KtpSetXTickPos(g, 2, 1); }, [](const Graph& m) { return m.x.tick_pos == 2; },
     Area::client, false},
    {"YTickType", [](KtpGraphHandle g) { KtpSetYTickType(g, 1, 1); },
     [](const Graph& m) { return m.y.tick_type == 1; }, Area::client, false},
    {"XTickSize", [](KtpGraphHandle g) { KtpSetXTickSize(g, 4, 1); },
     [](const Graph& m) { return m.x.tick_size == 4; }, Area::client, true},
    {"YBigTickVisible", [](KtpGraphHandle g) { KtpSetYBigTickVisible(g, 0, 1); },
     [](const Graph& m) { return m.y.big_tick_visible == 0; }, Area::client, false},
    {"XBigTickEveryTick", [](KtpGraphHandle g) { KtpSetXBigTickEveryTick(g, 5, 1); },
     [](const Graph& m) { return m.x.big_tick_every == 5; }, Area::client, true},
    {"YBigTickSize", [](KtpGraphHandle g) { KtpSetYBigTickSize(g, 20, 1); },
     [](const Graph& m) { return m.y.big_tick_size == 20; }, Area::client, true},
    {"XValVisible", [](KtpGraphHandle g) { KtpSetXValVisible(g, 0, 1); },
     [](const Graph& m) { return m.x.val_visible == 0; }, Area::client, true},
    {"YValScale", [](KtpGraphHandle g) { KtpSetYValScale(g, 3, 1); },
     [](const Graph& m) { return m.y.val_scale == 3; }, Area::client, true},
    {"XValPos", [](KtpGraphHandle g) { KtpSetXValPos(g, 1, 1); }, [](const Graph& m) { return m.x.val_pos == 1; },
     Area::client, false},
    {"YValFont", [](KtpGraphHandle g) { KtpSetYValFont(g, 0, 1); },
     [](const Graph& m) { return m.y.val_font.height == -11; }, Area::client, false},
    {"XValAutoFormatting", [](KtpGraphHandle g) { KtpSetXValAutoFormatting(g, 1, 1); },
     [](const Graph& m) { return m.x.val_auto_format == 1 && m.x.val_format == "2,0,0"; }, Area::client, false},
    {"YValFormat", [](KtpGraphHandle g) { KtpSetYValFormat(g, " 1 , 2 ,3 ", 1); },
     [](const Graph& m) { return m.y.val_format == "1,2,3"; }, Area::client, false},
    {"XValType", [](KtpGraphHandle g) { KtpSetXValType(g, 1, 1); }, [](const Graph& m) { return m.x_val_type == 1; },
     Area::client, true},
    {"XValFirstMonth", [](KtpGraphHandle g) { KtpSetXValFirstMonth(g, 3, 1); },
     [](const Graph& m) { return m.x_first_month == 3; }, Area::client, true},
    {"XGridLineVisible", [](KtpGraphHandle g) { KtpSetXGridLineVisible(g, 0, 1); },
     [](const Graph& m) { return m.x.grid_visible == 0; }, Area::client, true},
    {"YGridLineStyle", [](KtpGraphHandle g) { KtpSetYGridLineStyle(g, 2, 1); },
     [](const Graph& m) { return m.y.grid_style == 2; }, Area::client, false},
    {"XGridLineWidth", [](KtpGraphHandle g) { KtpSetXGridLineWidth(g, 3, 1); },
     [](const Graph& m) { return m.x.grid_width == 3; }, Area::client, false},
    {"YGridLineScale", [](KtpGraphHandle g) { KtpSetYGridLineScale(g, 3, 1); },
     [](const Graph& m) { return m.y.grid_scale == 3; }, Area::client, false},
    {"XGridLineEach", [](KtpGraphHandle g) { KtpSetXGridLineEach(g, 2.5, 1); },
     [](const Graph& m) { return m.x.grid_step == 2.5; }, Area::client, false},
    // Sets
    {"GraphSetColor", [](KtpGraphHandle g) { KtpSetGraphSetColor(g, 1, 0xFF, 1); },
     [](const Graph& m) { return m.sets[0]->color == 0xFF; }, Area::graph_rect, false},
    {"GraphSetLineWidth", [](KtpGraphHandle g) { KtpSetGraphSetLineWidth(g, 1, 3, 1); },
     [](const Graph& m) { return m.sets[0]->line_width == 3; }, Area::graph_rect, false},
    {"GraphSetVisible", [](KtpGraphHandle g) { KtpSetGraphSetVisible(g, 1, 0, 1); },
     [](const Graph& m) { return m.sets[0]->visible == 0; }, Area::graph_rect, true},
    {"ClearGraphSet", [](KtpGraphHandle g) { KtpClearGraphSet(g, 1, 1); },
     [](const Graph& m) { return m.sets[0]->point_count == 0; }, Area::graph_rect, true},
    {"DeleteGraphSet", [](KtpGraphHandle g) { KtpDeleteGraphSet(g, 1, 1); },
     [](const Graph& m) { return m.sets.empty(); }, Area::graph_rect, true},
};

// Runs the table twice, shown and hidden. A new setter needs only a new row, provided that its
// effect can be seen on a graph with one set and one point.
TEST(Setters, StoreRecomputeAndInvalidateAsEachRowSays) {
    for (bool visible : {true, false}) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(testing::Message() << row.name << (visible ? " shown" : " hidden"));
            // A fresh window and graph for each row keeps one setter's changes from reaching the
            // next, so rows can be added or reordered freely.
            BoundGraph b(visible);
            // The rows about sets need set 1 to exist, and clearing it proves something only if it
            // holds a point first.
            KtpAddEmptyGraphSet(b.graph, 1);
            const double y = 1;
            // The null X pointer makes the point take its X from the graph, which gives 0 for this
            // first point.
            KtpAddPoint(b.graph, 1, nullptr, &y);
            // Adding the set and the point may leave a repaint pending. Clearing it here makes the
            // later update rectangle belong to the row's call alone.
            b.validate();
            row.call(b.graph);
            // Checked for hidden windows too: visibility may suppress the repaint but must not
            // stop the value from being stored.
            EXPECT_TRUE(row.stored(model(b)));
            // The condition groups as (visible || !only_when_visible), so Area::none is expected
            // only for a hidden window and a row that repaints only when visible.
            expect_area(b, visible || !row.only_when_visible ? row.area : Area::none, row.band_depth);
        }
    }
}

// The calls are picked from setters that otherwise repaint the client, the frame band or a title,
// so a missing test of the redraw flag shows up for each kind of area.
TEST(Setters, ZeroRedrawOnlyStores) {
    BoundGraph b;
    KtpSetItemColor(b.graph, 2, 5, 0);
    KtpSetViewXMax(b.graph, 30, 0);
    KtpSetFrameBorderWidth(b.graph, 3, 0);
    KtpSetGraphSlots(b.graph, 2, 0);
    KtpSetXTitle(b.graph, "t", 0);
    // One check after the five calls is enough, because invalid areas accumulate until they are
    // validated or painted.
    EXPECT_EQ(b.update_rect(), plat::Rect{});
    // Guards against a setter that returns early on a zero flag: the value must still have been
    // stored.
    EXPECT_EQ(model(b).x.view_max, 30);
}

// A step given by the caller is accepted or ignored according to the scale mode in force at the
// time of the call, so the scale has to be set before the step. Tick and grid steps draw that line
// at different modes.
TEST(Setters, TheTwoStepSettersGuardDifferently) {
    BoundGraph b;
    Graph& m = model(b);
    double steps[2] = {0, 0};
    KtpGetAxesInfo(b.graph, steps);
    // Kept as the reference for the refused call below, so the test does not depend on how the
    // automatic step is worked out.
    const double computed = steps[0];
    EXPECT_GT(computed, 0);  // the X tick step is computed under tick scale 0
    // Tick scale is still 0 here, so the 5.0 must be dropped. It is not remembered for later
    // either, which is why the same call is repeated after the scale changes.
    KtpSetXTickEach(b.graph, 5.0, 0);
    KtpGetAxesInfo(b.graph, steps);
    EXPECT_EQ(steps[0], computed);
    // Scale 1 hands the step to the caller, and the identical call that was ignored above now
    // takes effect.
    KtpSetXTickScale(b.graph, 1, 0);
    KtpSetXTickEach(b.graph, 5.0, 0);
    KtpGetAxesInfo(b.graph, steps);
    EXPECT_EQ(steps[0], 5.0);
    // The grid step is taken under grid scales 1 to 3 (1 is the default), never under 0.
    KtpSetYGridLineEach(b.graph, 2.0, 0);
    EXPECT_EQ(m.y.grid_step, 2.0);
    KtpSetYGridLineScale(b.graph, 0, 0);
    // Read after the switch to scale 0, because the switch itself may recompute the step. The test
    // asks only that the 7.0 below changes nothing, not that the earlier 2.0 survives.
    const double grid = m.y.grid_step;
    KtpSetYGridLineEach(b.graph, 7.0, 0);
    EXPECT_EQ(m.y.grid_step, grid);
}

// Covers the three treatments of a format string, which are blanks removed, length cut and null
// taken as empty, and then the case where the string is refused altogether.
TEST(Setters, FormatsAreStoredWithoutBlanksOnlyWhileFormattingIsTheCallers) {
    BoundGraph b;
    Graph& m = model(b);
    KtpSetXValFormat(b.graph, " 2, 0 , 1", 0);
    EXPECT_EQ(m.x.val_format, "2,0,1");
    // Twenty-four digits go in and the first twenty are kept, so an overlong format is cut rather
    // than rejected.
    KtpSetXValFormat(b.graph, "123456789012345678901234", 0);
    EXPECT_EQ(m.x.val_format, "12345678901234567890");
    KtpSetXValFormat(b.graph, nullptr, 0);
    EXPECT_EQ(m.x.val_format, "");
    KtpSetXValAutoFormatting(b.graph, 1, 0);
    // A copy, not a reference: m refers to the live model, so comparing the field with itself
    // would prove nothing.
    const std::string automatic = m.x.val_format;
    // With automatic formatting on, the caller's string is dropped and the generated format stays.
    KtpSetXValFormat(b.graph, "5,0,0", 0);
    EXPECT_EQ(m.x.val_format, automatic);
}

// The graph keeps the font's description instead of the handle, so the caller remains the owner of
// the handle and may delete it straight after the call.
TEST(Setters, FontsAreCopiedAndNoFontIsTheDefault) {
    BoundGraph b;
    Graph& m = model(b);
    plat::LogFont lf;
    // In GDI a negative height asks for a character height without the internal leading, so -20 is
    // a larger font than the default -11.
    lf.height = -20;
    lf.weight = 700;
    std::strcpy(lf.face_name, "Arial");
    const plat::Hfont font = plat::create_font_indirect(lf);
    KtpSetXValFont(b.graph, font, 0);
    KtpSetMainTitleFont(b.graph, font, 0);
    // Deleted before the checks on purpose. If the setter had stored only the handle, the reads
    // below would have nothing valid behind them.
    plat::delete_object(font);
    EXPECT_EQ(m.x.val_font.height, -20);
    EXPECT_EQ(m.x.val_font.weight, 700);
    EXPECT_STREQ(m.main_title.font.face_name, "Arial");
    // Measured while the large font is still set. Comparing it with the height after the reset
    // shows that the text measurement follows the font and is not left stale.
    const int32_t tall = ktp::x_value_text_height(m);
    // A font handle of 0 is a request for the default font, not a call to be ignored.
    KtpSetXValFont(b.graph, 0, 0);
    EXPECT_STREQ(m.x.val_font.face_name, "Ms Sans Serif");
    EXPECT_EQ(m.x.val_font.height, -11);
    EXPECT_LT(ktp::x_value_text_height(m), tall);
}

// Follows the slot count down and up again: sets must not keep a slot that has gone, and a slot
// that comes back must not keep its old view.
TEST(Setters, SlotsMoveSetsAndClearNewViews) {
    BoundGraph b;
    Graph& m = model(b);
    KtpSetGraphSlots(b.graph, 3, 0);
    for (int id : {1, 2, 3}) {
        KtpAddEmptyGraphSet(b.graph, id);
        // Slot indexes start at 0 while the set ids here start at 1, so sets 1, 2 and 3 go to
        // slots 0, 1 and 2.
        KtpSetGraphSetSlot(b.graph, id, id - 1, 0);
    }
    // Gives slot 2 a view of its own, so there is something to be found cleared once the slot has
    // been dropped and brought back.
    KtpSetSlotViewYMax(b.graph, 2, 9, 0);
    KtpSetGraphSlots(b.graph, 1, 0);
    // Sets 2 and 3 stood in slots that no longer exist. They fall back to slot 0 instead of being
    // left with an index past the count.
    for (const auto& set : m.sets) EXPECT_EQ(set->slot, 0);
    KtpSetGraphSlots(b.graph, 3, 0);
    EXPECT_EQ(m.slots[2].own_y_view, 0);
    EXPECT_EQ(m.slots[2].y_max, 0.0);
    // Values below 1 and the value 11 are refused outright, not clamped, so the count stays at 3
    // instead of becoming 1 or some maximum.
    for (int32_t n : {0, 11, -1}) {
        KtpSetGraphSlots(b.graph, n, 1);
        EXPECT_EQ(m.slot_count, 3);
    }
    // With three slots the valid indexes are 0 to 2, so 3 is the first one past the end. Storage
    // for it exists and can be inspected, but it must stay untouched.
    KtpSetSlotViewYMin(b.graph, 3, 1, 0);
    EXPECT_EQ(m.slots[3].own_y_view, 0);
    // Filled with ones so that an untouched rectangle can be told from one that was zeroed: for a
    // bad slot the getter leaves the caller's rectangle as it was.
    plat::Rect r{1, 1, 1, 1};
    KtpGetSlotRect(b.graph, 3, &r);
    EXPECT_EQ(r, (plat::Rect{1, 1, 1, 1}));
    KtpGetSlotRect(b.graph, 2, &r);
    // The last slot ends at the bottom edge of the graph, which is 120 in this window.
    EXPECT_EQ(r.bottom, 120);
}

// Collects the refusals and the settings that block each other. The order matters in the layout
// part, where the state left by automatic layout is still in force when the final rectangle is
// read.
TEST(Setters, GuardsOfColoursMarginsMonthsAndTypes) {
    BoundGraph b;
    Graph& m = model(b);
    // The auto here makes a full copy of the colours, so a write to any entry by the refused calls
    // would be noticed.
    const auto colors = m.colors;
    KtpSetItemColor(b.graph, 15, 0x1, 1);
    // As an unsigned index, -1 becomes 4294967295, so a check against the upper bound is enough to
    // refuse it.
    KtpSetItemColor(b.graph, static_cast<uint32_t>(-1), 0x1, 1);
    EXPECT_EQ(m.colors, colors);
    EXPECT_EQ(b.update_rect(), plat::Rect{});

    KtpSetAutoGraphLocation(b.graph, 1, 0);
    // Margins belong to the layout while it is automatic. The call below must leave this value as
    // it is, and the same call succeeds once automatic layout is off.
    const int32_t laid_out = m.margins.left;
    KtpSetGraphDisplaySpace(b.graph, 1, 1, 1, 1, 0);
    EXPECT_EQ(m.margins.left, laid_out);
    KtpSetAlignGraphToGrid(b.graph, 0, 0);
    EXPECT_EQ(m.align_to_grid, 1);  // forced on while the layout is automatic
    KtpSetAutoGraphLocation(b.graph, 0, 0);
    KtpSetGraphDisplaySpace(b.graph, 1, 1, 1, 1, 0);
    EXPECT_EQ(m.margins.left, 1);
    plat::Rect r;
    KtpGetWindowRect(b.graph, &r);
    EXPECT_EQ(r, (plat::Rect{0, 0, 300, 200}));
    KtpGetGraphDisplayRect(b.graph, &r);
    // Align to grid, left on by the automatic layout, evens the grid: 0 .. 10 over 29 pixels a step.
    EXPECT_EQ(r, (plat::Rect{1, 1, 292, 199}));

    int32_t months[120];
    // The entries rise by 22 so that each index has its own value, and a shifted copy or a wrong
    // count would show.
    for (int i = 0; i < 120; ++i) months[i] = i * 22;
    KtpSetXValMonths(b.graph, months, 12, 0);
    EXPECT_EQ(m.months[11], 242.0);
    // The count of 12 covers indexes 0 to 11, so entry 12 must keep its 0 even though the source
    // array goes on.
    EXPECT_EQ(m.months[12], 0.0);
    // A count of 120 is accepted rather than refused as too long, and the entry at index 99 is
    // filled.
    KtpSetXValMonths(b.graph, months, 120, 0);
    EXPECT_EQ(m.months[99], 99 * 22.0);
    // A null array changes nothing, whatever the count says, so the 22 from the earlier call
    // remains.
    KtpSetXValMonths(b.graph, nullptr, 50, 0);
    EXPECT_EQ(m.months[1], 22.0);
    // The source is shifted by one so that its first entry is 22. Had the negative count let even
    // one entry through, months[0] would no longer be 0.
    KtpSetXValMonths(b.graph, months + 1, -5, 0);
    EXPECT_EQ(m.months[0], 0.0);
}

}  // namespace
