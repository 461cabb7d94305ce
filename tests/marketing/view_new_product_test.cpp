// A new product's box in its family: shown in place while the trainee decides, gone again when
// declined, and standing for good once accepted.
#include <gtest/gtest.h>

#include "plat/capture.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

class ViewNewProduct : public MarketingViewTest {
protected:
    int32_t navy_in(const ProductBoxFrame& b) const { return count_pixels({b.x, b.y, b.x + b.w, b.y + b.h}, navy); }
};

// D3 goes right of D2, on the first row.
TEST_F(ViewNewProduct, TheTemporaryBoxThenTheAcceptedOne) {
    model().add_new_product_temporary(0);
    ASSERT_EQ(model().families[0].product_count, 3);
    const ProductBoxFrame d3 = box(0, 2);
    EXPECT_EQ(product(0, 2).box_x, product(0, 1).box_x + scale_x(120) + scale_x(30));
    EXPECT_EQ(product(0, 2).box_y, product(0, 1).box_y);
    const int32_t before = navy_in(d3);
    view.draw_all_boxes();
    repaint();
    EXPECT_GT(navy_in(d3), before);
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_new_product_shown.png"));

    model().accept_new_product(0, model().new_products[0].launch_date);
    repaint();
    EXPECT_EQ(model().families[0].product_count, 3);
    EXPECT_EQ(model().new_products[0].slot, 2);
    EXPECT_GT(navy_in(box(0, 2)), before);
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_new_product_accepted.png"));
}

TEST_F(ViewNewProduct, ADeclinedProductLeavesNoBox) {
    const ProductBoxFrame d2 = box(0, 1);
    const ProductBoxFrame where{d2.x + scale_x(150), d2.y, d2.w, d2.h};
    const int32_t empty = navy_in(where);
    model().add_new_product_temporary(0);
    model().decline_new_product(0);
    view.Repaint();
    plat::testing::process_pending();
    EXPECT_EQ(model().families[0].product_count, 2);
    EXPECT_EQ(navy_in(where), empty);
}

}  // namespace
