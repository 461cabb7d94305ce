// Days of the demo run with the view on screen: the figures the model redraws one by one as
// orders arrive and ship leave the same picture as painting the whole view afresh.
#include <gtest/gtest.h>

#include <vector>

#include "plat/capture.h"
#include "plat/random.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

class LiveView : public MarketingViewTest {
protected:
    std::vector<plat::Colorref> picture() const {
        const plat::Rect client = plat::client_rect(view.hwnd());
        const plat::Hdc dc = plat::get_dc(view.hwnd());
        std::vector<plat::Colorref> pixels;
        for (int32_t y = 30; y < client.bottom; ++y)
            for (int32_t x = 0; x < client.right; ++x) pixels.push_back(plat::get_pixel(dc, x, y));
        plat::release_dc(view.hwnd(), dc);
        return pixels;
    }
};

TEST_F(LiveView, RedrawnFiguresMatchAFreshPainting) {
    plat::srand(4242);
    const std::vector<plat::Colorref> opening = picture();
    for (int day = 0; day < 8; ++day) {
        clock.next_day();
        ASSERT_FALSE(clock.new_month);
        ASSERT_EQ(view.OnNewDay(0), 1);
        // The reject flash ends on its timer.
        plat::send_message(view.hwnd(), plat::WM_TIMER, 3, 0);
    }
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_days.png"));
    const std::vector<plat::Colorref> redrawn = picture();
    EXPECT_NE(redrawn, opening);
    repaint();
    const std::vector<plat::Colorref> painted = picture();
    ASSERT_EQ(redrawn.size(), painted.size());
    int32_t differing = 0;
    for (size_t i = 0; i < painted.size(); ++i) differing += redrawn[i] != painted[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace viewtest
