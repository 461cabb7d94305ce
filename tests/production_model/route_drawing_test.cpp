// The routing drawing: where the route items stand and what they point to, the connectors,
// the number boxes, the WIP caps, the quantity overlay of a running work order and the hit
// test naming a job's inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/context_drawing.h"
#include "core/scaling.h"
#include "model_fixture.h"
#include "production/route_drawing.h"
#include "recording_canvas.h"

namespace {

// Checks the routing diagram from the list of route items up to the drawn pixels and the mouse hit
// test. collect_route_info turns a product's structure into items with grid places, and the
// drawing functions and the hit test then work from that list. Drawing goes to a RecordingCanvas,
// whose logged calls are compared by order, place, text and colour. A work order's records are
// found by the item's place, so they must carry the coordinates, offset included, with which the
// route was collected.
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);

class RouteDrawingTest : public ::testing::Test, public ModelFixture {
protected:
    void SetUp() override {
        // The scale is set outside the model, so it is fixed at 1 before each test; the expected
        // pixel numbers hold at that scale.
        set_scale_factors(1.0f, 1.0f);
        build_company();
    }
    std::vector<RouteItem> route_of_a1(int16_t x = 0, int16_t y = 0, bool stop = false,
                                       const RWork_Order* wo = nullptr) {
        std::vector<RouteItem> items;
        model.collect_route_info(StructureItem{ITEM_PRODUCT, 0, 1}, items, x, y, stop, wo);
        return items;
    }
    // A record of the work order waiting at the job's place in a route drawn at (0, 25).
    RWaiting_WO& waiting_at(RJob& job, RWork_Order& wo, const RouteItem& item) {
        RWaiting_WO* record = new RWaiting_WO;
        record->work_order = &wo;
        // The overlay and the hit test look the record up by this position. A record for J2 in a
        // route drawn at offset 25 needs (135, 300), not (135, 275).
        record->pos = RoutePos{item.x, item.y};
        job.waiting.Append(record);
        return *record;
    }
};

// The fields follow the order of the tables' initialisers. cx and cy are the consumer's place, -1
// for a product's own box, and colour is -1 for a job until the quantity overlay sets it.
struct Expected {
    int16_t kind;
    uint8_t index;
    uint16_t quantity;
    int16_t x, y, cx, cy, colour;
};

void expect_items(const std::vector<RouteItem>& items, const std::vector<Expected>& expected) {
    // A wrong count ends this helper before it indexes past the shorter list. It does not end the
    // calling test.
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const RouteItem& it = items[i];
        const Expected& e = expected[i];
        EXPECT_EQ(it.kind, e.kind);
        EXPECT_EQ(it.index, e.index);
        EXPECT_EQ(it.quantity, e.quantity);
        EXPECT_EQ(it.x, e.x);
        EXPECT_EQ(it.y, e.y);
        EXPECT_EQ(it.consumer_x, e.cx);
        EXPECT_EQ(it.consumer_y, e.cy);
        EXPECT_EQ(it.colour, e.colour);
    }
}

// Columns and rows are 55 pixels apart: a, b and c stand at x 25, 80 and 135, and rows 2, 3 and 4
// at y 275, 220 and 165. C1 comes twice, first as J2's input and then at x 465 as the head of its
// own route, where it has no consumer.
TEST_F(RouteDrawingTest, ItemsStandAtTheirGridPlacesPointingToTheirConsumers) {
    // A1 ends with J2 at c2, fed by BB (b3) and 2 of C1 (b4); C1 ends with J1 at b3, fed by 2 of BA (a4).
    expect_items(route_of_a1(), {
                                    {ITEM_PRODUCT, 0, 1, 465, 275, -1, -1, 15},
                                    {ITEM_JOB_OUTPUT, 1, 1, 135, 275, 465, 275, -1},
                                    {ITEM_RAW_MATERIAL, 1, 1, 80, 220, 135, 275, 11},
                                    {ITEM_PRODUCT, 1, 2, 80, 165, 135, 275, 15},
                                    {ITEM_PRODUCT, 1, 2, 465, 220, -1, -1, 15},
                                    {ITEM_JOB_OUTPUT, 0, 1, 80, 220, 465, 220, -1},
                                    {ITEM_RAW_MATERIAL, 0, 2, 25, 165, 80, 220, 11},
                                });
    // The offset moves everything.
    const std::vector<RouteItem> moved = route_of_a1(0, 25);
    EXPECT_EQ(moved[1].y, 300);
    EXPECT_EQ(moved[6].consumer_y, 245);
}

// The second box of the common part falls away, and its last job J1 points to the box beside J2
// instead. J1 moves from (80, 220) to (25, 165) and BA by the same 55 left and up, which may take
// x below zero: 25 - 55 = -30.
TEST_F(RouteDrawingTest, ACommonPartNamedUOrVStandsBesideItsConsumer) {
    model.product_list.Get(1)->name = "U1";
    expect_items(route_of_a1(), {
                                    {ITEM_PRODUCT, 0, 1, 465, 275, -1, -1, 15},
                                    {ITEM_JOB_OUTPUT, 1, 1, 135, 275, 465, 275, -1},
                                    {ITEM_RAW_MATERIAL, 1, 1, 80, 220, 135, 275, 11},
                                    {ITEM_PRODUCT, 1, 2, 80, 165, 135, 275, 15},
                                    {ITEM_JOB_OUTPUT, 0, 1, 25, 165, 80, 165, -1},
                                    {ITEM_RAW_MATERIAL, 0, 2, -30, 110, 25, 165, 11},
                                });
    // Asked about on its own, it has no consumer to stand beside.
    std::vector<RouteItem> alone;
    model.collect_route_info(StructureItem{ITEM_PRODUCT, 1, 1}, alone, 0, 0, false, nullptr);
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(alone[0].kind, ITEM_PRODUCT);
    EXPECT_EQ(alone[0].x, 465);
}

// Seven items mean that C1's route was followed, four that the walk ended at its box. A stocked
// part is followed when stop is set or the work order waits at its last job; stop does not open a
// bought part or the setting that draws every product on its own.
TEST_F(RouteDrawingTest, WhenACommonPartsRouteIsFollowed) {
    RProduct& c1 = *model.product_list.Get(1);
    RJob& j1 = *model.job_list.Get(0);
    RWork_Order wo;
    RWork_Order other;
    struct Case {
        const char* what;
        int16_t all_products, bought, stocked;
        bool stop;
        const RWork_Order* wo;
        size_t items;
    };
    const Case cases[] = {
        {"made to order", 0, 0, 0, false, nullptr, 7},
        {"every product on its own", 1, 0, 0, true, nullptr, 4},
        {"bought", 0, 1, 0, true, nullptr, 4},
        {"stocked, no work order", 0, 0, 1, false, nullptr, 4},
        {"stocked, stop set", 0, 0, 1, true, nullptr, 7},
        {"stocked, the work order waits at its last job", 0, 0, 1, false, &wo, 7},
        {"stocked, another work order", 0, 0, 1, false, &other, 4},
    };
    RWaiting_WO* record = new RWaiting_WO;
    record->work_order = &wo;
    j1.waiting.Append(record);
    // Taken before the cases change the settings, as the value to compare with after the loop.
    const float cost = model.get_product_material_cost(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.all_products_routing = c.all_products;
        c1.bought = c.bought;
        c1.stocked = c.stocked;
        EXPECT_EQ(route_of_a1(0, 0, c.stop, c.wo).size(), c.items);
    }
    // The structure queries walk the same whatever the diagrams' setting.
    model.all_products_routing = 1;
    // The last case leaves C1 stocked. Both flags are cleared so that the diagrams' setting is the
    // one difference from the first cost.
    c1.bought = 0;
    c1.stocked = 0;
    EXPECT_FLOAT_EQ(model.get_product_material_cost(0, 0), cost);
    std::vector<RouteItem> query;
    model.collect_route_info(StructureItem{ITEM_PRODUCT, 0, 1}, false, query);
    EXPECT_EQ(query.size(), 7u);
}

// A path starts at the consumer's left edge, one pixel above its y, and ends at the item's right
// edge, x + 30. With x 80 that edge is 110, left of the vertical at 125, so three segments do.
// With x 105 it is 135, and the line has to go round: 30 pixels up or down, then 10 past the edge,
// to 145.
TEST(RouteConnector, RunsLeftDownAndAcrossOrRoundsAnItemRightOfItsConsumer) {
    using P = plat::Point;
    struct Case {
        const char* what;
        RouteItem item;
        std::vector<P> path;
    };
    auto item = [](int16_t x, int16_t y, int16_t cx, int16_t cy) {
        RouteItem it;
        it.x = x;
        it.y = y;
        it.consumer_x = cx;
        it.consumer_y = cy;
        return it;
    };
    const Case cases[] = {
        {"left of its consumer", item(80, 220, 135, 275), {{135, 274}, {125, 274}, {125, 219}, {110, 219}}},
        {"right edge on the consumer, higher", item(105, 220, 135, 275),
         {{135, 274}, {125, 274}, {125, 244}, {145, 244}, {145, 219}, {135, 219}}},
        {"right of it, lower", item(200, 330, 135, 275),
         {{135, 274}, {125, 274}, {125, 304}, {240, 304}, {240, 329}, {230, 329}}},
        {"right of it, level: up", item(200, 275, 135, 275),
         {{135, 274}, {125, 274}, {125, 244}, {240, 244}, {240, 274}, {230, 274}}},
        {"a product's own box", item(465, 275, -1, -1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(route_connector(c.item), c.path);
    }
}

// A character is 6 pixels wide here and the minus sign counts as one, so 42 and -7 both give 12 +
// 6 = 18. Right-aligned, the box ends at x 100; centred, it starts half its width before it.
TEST(NumberBox, IsTextWidePlusSixAndRightAlignedOrCentred) {
    set_scale_factors(1.0f, 1.0f);
    struct Case {
        int32_t value;
        bool right;
        int32_t left, width;
    };
    const Case cases[] = {{42, true, 100 - 18, 18}, {42, false, 100 - 9, 18}, {-7, true, 100 - 18, 18}, {1234, false, 100 - 15, 30}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        draw_number_box(canvas, 100, 50, c.value, c.right, kSilver);
        // The box has to come before the text, or its fill would cover the number.
        ASSERT_EQ(canvas.calls.size(), 2u);
        const CanvasCall& box = canvas.calls[0];
        EXPECT_EQ(box.op, CanvasCall::FilledBox);
        EXPECT_EQ(box.a, c.left);
        EXPECT_EQ(box.b, 45);
        EXPECT_EQ(box.c, c.width);
        EXPECT_EQ(box.d, 13);
        EXPECT_EQ(box.colour, kSilver);
        EXPECT_EQ(canvas.calls[1].text, std::to_string(c.value));
        EXPECT_EQ(canvas.calls[1].a, c.left + 2);
        EXPECT_EQ(canvas.calls[1].back, NO_TEXT_BACK);
        EXPECT_EQ(canvas.calls[1].font, 2);
    }
}

TEST_F(RouteDrawingTest, WipCapsInBothModes) {
    RMachine& m1 = *model.machine_list.Get(1);
    m1.wip_cap = 7;
    m1.stored_inputs = 3;
    const std::vector<RouteItem> items = route_of_a1();
    struct Case {
        int16_t mode;
        std::vector<std::pair<std::string, int32_t>> boxes;  // text, top
    };
    // J2 stands at (135, 275): its cap right-aligned at (133, 273), or (133, 278) with the
    // stored inputs at (133, 268) in work-order routing.
    const Case cases[] = {{ROUTE_PRODUCT, {{"7", 268}}}, {ROUTE_WORK_ORDER, {{"7", 273}, {"3", 263}}}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        // Box tops lie 5 above the given y: the cap at 273 gives 268. In work-order routing the
        // cap moves down to 278 and the stored inputs take 268, giving 273 and 263.
        draw_route(canvas, model, items, false, 0, c.mode);
        std::vector<std::pair<std::string, int32_t>> boxes;
        // A silver box is paired with the call after it, which holds its text. Written as i + 1 <
        // size, the bound also holds for an empty log, where size - 1 would wrap round.
        for (size_t i = 0; i + 1 < canvas.calls.size(); ++i)
            if (canvas.calls[i].op == CanvasCall::FilledBox && canvas.calls[i].colour == kSilver)
                boxes.push_back({canvas.calls[i + 1].text, canvas.calls[i].b});
        EXPECT_EQ(boxes, c.boxes);
    }
    // A cap of -1 means no cap, so no silver box may appear.
    m1.wip_cap = -1;
    RecordingCanvas none;
    draw_route(none, model, items, false, 0, ROUTE_PRODUCT);
    for (const CanvasCall& k : none.of(CanvasCall::FilledBox)) EXPECT_NE(k.colour, kSilver);
}

TEST_F(RouteDrawingTest, BoxesShowNamesAndAJobsMinutesInProductRouting) {
    const std::vector<RouteItem> items = route_of_a1();
    RecordingCanvas product;
    draw_route(product, model, items, false, 0, ROUTE_PRODUCT);
    EXPECT_EQ(product.texts(), (std::vector<std::string>{"A1", "J2", "3", "BB", "C1", "C1", "J1", "2", "BA"}));
    // Six connectors of three, three and six segments... every item but the two product boxes.
    RecordingCanvas work;
    draw_route(work, model, items, false, 0, ROUTE_WORK_ORDER);
    EXPECT_EQ(work.texts(), (std::vector<std::string>{"A1", "J2", "BB", "C1", "C1", "J1", "BA"}));
    // A job's box: 30 x 35 with one outline in product routing, 30 x 25 doubled in work-order routing.
    const auto job_box = [](const RecordingCanvas& c) {
        // J2's box is found by its left edge. If none matches, the empty call returned below makes
        // the size checks fail.
        for (const CanvasCall& k : c.of(CanvasCall::FilledBox))
            if (k.a == 135) return k;
        return CanvasCall{};
    };
    EXPECT_EQ(job_box(product).d, 35);
    EXPECT_EQ(job_box(work).d, 25);
    EXPECT_EQ(job_box(product).b, 275 - 16);
}

TEST_F(RouteDrawingTest, GridHasNineColumnsAndSixLabelledRows) {
    RecordingCanvas canvas;
    draw_route_grid(canvas, 10);
    EXPECT_EQ(canvas.of(CanvasCall::Line).size(), 16u);
    // The column letters are written first, then the row numbers from 6 down to 1.
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "6", "5", "4",
                                                         "3", "2", "1"}));
    const CanvasCall first = canvas.of(CanvasCall::Line)[0];
    EXPECT_EQ(first.a, 15);
    EXPECT_EQ(first.b, 15);
    EXPECT_EQ(first.d, 363);
    for (const CanvasCall& t : canvas.of(CanvasCall::Text)) EXPECT_EQ(t.back, kSilver);
}

TEST_F(RouteDrawingTest, QuantityOverlayAndColoursOfARunningWorkOrder) {
    RWork_Order wo;
    wo.name = "W1";
    std::vector<RouteItem> items = route_of_a1(0, 25, false, &wo);
    RJob& j2 = *model.job_list.Get(1);
    RJob& j1 = *model.job_list.Get(0);
    RWaiting_WO& at_j2 = waiting_at(j2, wo, items[1]);
    // The four quantities differ so that a swapped place would show. J2's store stays empty, so
    // the 1 drawn for kits comes from loaded.
    at_j2.remaining = 6;
    at_j2.produced = 2;
    at_j2.loaded = 1;
    j2.add_material_to_output(&wo, RoutePos{items[1].x, items[1].y}, 4);
    // A unit works on it at J2; J1 stands still, its machine idle and no room in front of M1.
    j2.slot_records[0] = &at_j2;
    waiting_at(j1, wo, items[5]);
    // J1's output goes to J2 on machine 1, and a cap of 0 leaves no room there. J1 is therefore
    // blocked and gets colour 12.
    j1.successor_kind = SUCCESSOR_JOB;
    j1.successor_index = 1;
    model.machine_list.Get(1)->wip_cap = 0;

    RecordingCanvas canvas;
    draw_route_quantities(canvas, model, items, &wo);
    // Cleared before the first ASSERT, which could otherwise leave the test with the pointer still
    // set.
    j2.slot_records[0] = nullptr;
    std::vector<std::string> texts = canvas.texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4), (std::vector<std::string>{"4", "6", "1", "2"}));
    EXPECT_EQ(items[1].colour, 13);
    EXPECT_EQ(items[5].colour, 12);
    // Places: output above right, remaining above left, kits below left, produced below right.
    const std::vector<CanvasCall> boxes = canvas.of(CanvasCall::FilledBox);
    EXPECT_EQ(boxes[0].b, 300 - 24 - 5);
    // Left edge plus half the width gives the centre, so the check does not depend on the number
    // of digits.
    EXPECT_EQ(boxes[0].a + boxes[0].c / 2, 135 + 30);
    EXPECT_EQ(boxes[2].b, 300 + 16 - 5);
    EXPECT_EQ(boxes[2].a + boxes[2].c / 2, 135 + 5);
}

// The record keeps its default position although J2 is drawn at (135, 300). With tracking off, the
// overlay and the hit test must find it all the same.
TEST_F(RouteDrawingTest, WithoutPositionTrackingEveryOccurrenceReadsPositionZero) {
    RWork_Order wo;
    model.position_tracking = 0;
    std::vector<RouteItem> items = route_of_a1(0, 25, false, &wo);
    RWaiting_WO* record = new RWaiting_WO;
    record->work_order = &wo;
    record->remaining = 9;
    model.job_list.Get(1)->waiting.Append(record);
    RecordingCanvas canvas;
    draw_route_quantities(canvas, model, items, &wo);
    EXPECT_EQ(canvas.texts().at(1), "9");
    std::string text;
    EXPECT_TRUE(route_hit_test(model, items, &wo, {140, 300}, text));
}

// J2's box, drawn at (135, 300), takes hits from x 135 to 164 and down to y 309; 134, 165 and 310
// miss. A miss also leaves the text as it was.
TEST_F(RouteDrawingTest, HitTestNamesTheJobAndItsInputsWhereTheWorkOrderWaits) {
    RWork_Order wo;
    std::vector<RouteItem> items = route_of_a1(0, 25, false, &wo);
    RJob& j2 = *model.job_list.Get(1);
    waiting_at(j2, wo, items[1]);
    std::string text = "untouched";
    EXPECT_FALSE(route_hit_test(model, items, &wo, {80, 245}, text)) << "J1: the work order does not wait there";
    EXPECT_FALSE(route_hit_test(model, items, &wo, {134, 300}, text));
    EXPECT_EQ(text, "untouched");
    std::string inputs;
    j2.describe_store(&wo, RoutePos{135, 300}, inputs);
    for (plat::Point p : {plat::Point{135, 277}, plat::Point{164, 309}}) {
        ASSERT_TRUE(route_hit_test(model, items, &wo, p, text));
        EXPECT_EQ(text, "J2 Inputs:\n" + inputs);
    }
    EXPECT_FALSE(route_hit_test(model, items, &wo, {165, 300}, text));
    EXPECT_FALSE(route_hit_test(model, items, &wo, {140, 310}, text));
}

}  // namespace
