// The desktop rectangle with its origin, and pointer confinement as the layer records it.
#include <gtest/gtest.h>
#include "plat/geometry.h"
#include "window_test_util.h"

using namespace plat;

namespace {

class DesktopRectTest : public wintest::WindowTest {
protected:
    // The desktop rectangle and the list of confinements outlive a test, so both are reset before
    // the next one runs.
    void TearDown() override {
        plat::testing::clear_clip_cursor();
        plat::testing::clear_desktop_size();
        WindowTest::TearDown();
    }
};

TEST_F(DesktopRectTest, TheDesktopRectangleKeepsItsOriginAndGivesTheSize) {
    // The size is the difference of the edges, not the right and bottom values: 1480 - 200 = 1280
    // and 1124 - 100 = 1024. A desktop left of the origin works the same way, with 0 - (-1280) =
    // 1280.
    const struct {
        Rect set;
        Size size;
    } cases[] = {
        {Rect{0, 0, 1024, 768}, Size{1024, 768}},
        {Rect{200, 100, 1480, 1124}, Size{1280, 1024}},
        {Rect{-1280, 0, 0, 1024}, Size{1280, 1024}},
    };
    for (const auto& c : cases) {
        plat::testing::set_desktop_rect(c.set);
        EXPECT_EQ(desktop_rect(), c.set);
        EXPECT_EQ(desktop_size(), c.size);
        EXPECT_EQ(get_system_metrics(SM_CXSCREEN), c.size.cx);
    }
    plat::testing::set_desktop_size(800, 600);
    EXPECT_EQ(desktop_rect(), (Rect{0, 0, 800, 600})) << "a size alone puts the origin at 0, 0";
}

TEST_F(DesktopRectTest, ConfinementIsRecordedCutToTheDesktopAndFreedByNullOrTheDesktop) {
    plat::testing::set_desktop_rect(Rect{100, 50, 1124, 818});
    const Rect desktop = desktop_rect();
    Rect now;
    ASSERT_TRUE(get_clip_cursor(&now));
    EXPECT_EQ(now, desktop) << "free before any call";

    const Rect strip{100, 664, 1124, 818};
    clip_cursor(&strip);
    get_clip_cursor(&now);
    EXPECT_EQ(now, strip);

    // Each edge is cut by itself: left 0 becomes 100, right 2000 becomes 1124 and bottom 900
    // becomes 818, while the top at 700 already lies inside.
    const Rect overhanging{0, 700, 2000, 900};
    clip_cursor(&overhanging);
    get_clip_cursor(&now);
    EXPECT_EQ(now, (Rect{100, 700, 1124, 818}));

    clip_cursor(&desktop);
    get_clip_cursor(&now);
    EXPECT_EQ(now, desktop);
    clip_cursor(&strip);
    clip_cursor(nullptr);
    get_clip_cursor(&now);
    EXPECT_EQ(now, desktop);

    // There is one entry for each clip_cursor call, holding the rectangle after cutting. A null
    // argument is recorded as the desktop, and queries add nothing.
    const std::vector<Rect> expected{strip, Rect{100, 700, 1124, 818}, desktop, strip, desktop};
    EXPECT_EQ(plat::testing::clip_cursor_calls(), expected);
    plat::testing::clear_clip_cursor();
    EXPECT_TRUE(plat::testing::clip_cursor_calls().empty());
    EXPECT_FALSE(get_clip_cursor(nullptr));
}

}  // namespace
