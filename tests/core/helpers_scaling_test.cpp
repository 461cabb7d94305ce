// Scaling the 640 x 480 design to the desktop.
#include <gtest/gtest.h>

#include "core/scaling.h"

namespace {

// The factors outlive a test, so TearDown sets them back to 1 and no later test starts with a
// scaled desktop.
class Scaling : public ::testing::Test {
protected:
    void TearDown() override { set_scale_factors(1.0f, 1.0f); }
};

// 800 / 640 gives 1.25, so 333 becomes 416.25 and is cut to 416. The guided form first shrinks the
// distance from 70: 263 x 0.902439 + 70 = 307.34, x 1.25 = 384.18, cut to 384. An input of 70 is
// therefore the one point where both forms agree.
TEST_F(Scaling, TwoDesktopSizes) {
    const struct {
        int32_t width;
        int32_t height;
        int16_t in;
        int32_t x;
        int32_t y;
        int32_t guided;
    } cases[] = {
        {1024, 768, 640, 1024, 1024, 935},
        {1024, 768, 100, 160, 160, 155},
        {1024, 768, 70, 112, 112, 112},
        {1024, 768, 0, 0, 0, 10},    // (0 - 70) x 0.902439 + 70 = 6.829..., x 1.6
        {800, 600, 100, 125, 125, 121},
        {800, 600, 333, 416, 416, 384},
        {800, 600, -10, -12, -12, -2},   // truncated toward zero
    };
    for (const auto& c : cases) {
        set_scale_factors_for_desktop(c.width, c.height);
        EXPECT_EQ(scale_x(c.in), c.x) << c.width << " " << c.in;
        EXPECT_EQ(scale_y(c.in), c.y) << c.height << " " << c.in;
        EXPECT_EQ(scale_y_guided(c.in), c.guided) << c.height << " " << c.in;
    }
}

TEST_F(Scaling, FactorsCanBeSwappedAndRestored) {
    set_scale_factors_for_desktop(1024, 768);
    const float x = scale_factor_x();
    const float y = scale_factor_y();
    EXPECT_EQ(x, 1.6f);
    EXPECT_EQ(y, 1.6f);
    // Unequal factors show that each axis uses its own.
    set_scale_factors(1.0f, 2.0f);
    EXPECT_EQ(scale_x(100), 100);
    EXPECT_EQ(scale_y(100), 200);
    set_scale_factors(x, y);
    EXPECT_EQ(scale_y(100), 160);
}

}  // namespace
