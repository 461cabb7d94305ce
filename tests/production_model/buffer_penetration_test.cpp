// Buffer penetration of product work orders: which work orders count under each link mode,
// the work orders made before them, the stocked common part's own stock, and a level of 0.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

RWork_Order* add_work_order(ModelFixture& f, uint8_t product, int32_t quantity, int32_t start) {
    RWork_Order* wo = f.model.make_work_order();
    wo->item_class = WO_CLASS_PRODUCT;
    wo->item = product;
    wo->quantity = quantity;
    wo->start = start;
    wo->buffer_penetration = 55;  // a value the step must replace where it counts
    f.model.work_order_list.Append(wo);
    return wo;
}

TEST(BufferPenetrationTest, PerLinkModeAndLevel) {
    struct Case {
        const char* name;
        int16_t link;
        int16_t end_level;   // A1's order level at Marketing
        int16_t part_level;  // C1's order level
        int16_t a_first, a_second, part;
    };
    // A1: Marketing stock 40, backlog 10; work orders of 20 (minute 0) and 30 (minute 10).
    // C1, stocked and made: 5 finished units, a work order of 10.
    const Case cases[] = {
        {"make to stock: end products count, earlier work orders first", LINK_MAKE_TO_STOCK, 100, 50, 70, 50, 55},
        {"make to order: only the stocked common part counts", LINK_MAKE_TO_ORDER, 100, 50, 55, 55, 90},
        {"forecast: as make to order", LINK_FORECAST, 100, 50, 55, 55, 90},
        {"an order level of 0 penetrates nothing", LINK_MAKE_TO_STOCK, 0, 50, 0, 0, 55},
        {"a reorder level of 0 penetrates nothing", LINK_MAKE_TO_ORDER, 100, 0, 55, 55, 0},
    };
    for (const Case& c : cases) {
        ModelFixture f;
        f.build_company();
        f.marketing.mode = c.link;
        f.marketing.figures[{0, 0}] = MarketProduct{40, 0, c.end_level, 10, {}, 0, 0};
        RProduct& c1 = *f.model.product_list.Get(1);
        c1.stocked = 1;
        c1.order_level = c.part_level;
        f.model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 5);
        RWork_Order* second = add_work_order(f, 0, 30, 10);
        RWork_Order* first = add_work_order(f, 0, 20, 0);
        RWork_Order* part = add_work_order(f, 1, 10, 0);

        f.model.compute_buffer_penetration();
        EXPECT_EQ(first->buffer_penetration, c.a_first) << c.name;
        EXPECT_EQ(second->buffer_penetration, c.a_second) << c.name;
        EXPECT_EQ(part->buffer_penetration, c.part) << c.name;
        // A second run finds the same scratch values and gives the same figures.
        f.model.compute_buffer_penetration();
        EXPECT_EQ(second->buffer_penetration, c.a_second) << c.name;
        EXPECT_EQ(part->buffer_penetration, c.part) << c.name;
    }
}

TEST(BufferPenetrationTest, ABoughtCommonPartAndAJobItemNeverCount) {
    ModelFixture f;
    f.build_company();
    f.marketing.mode = LINK_MAKE_TO_ORDER;
    RProduct& c1 = *f.model.product_list.Get(1);
    c1.stocked = 1;
    c1.bought = 1;
    c1.order_level = 50;
    RWork_Order* part = add_work_order(f, 1, 10, 0);
    RWork_Order* job_item = add_work_order(f, 1, 10, 0);
    job_item->item_class = WO_CLASS_JOB_ITEM;
    f.model.compute_buffer_penetration();
    EXPECT_EQ(part->buffer_penetration, 55);
    EXPECT_EQ(job_item->buffer_penetration, 55);
}

}  // namespace
