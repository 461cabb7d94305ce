// The pane panel: its place in the parent, and a light-grey face with a raised bevel painted
// without any erase before it.
#include <gtest/gtest.h>

#include "controls/pane_panel.h"
#include "gfx_window_fixture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"

namespace {

using gfxtest::grey;
using gfxtest::silver;
using gfxtest::white;

// Checks a child panel's placement and painting by reading its window rectangle and single pixels.
// The panel object is handed to window creation, after which Place() moves that window and a
// forced repaint draws it. Pixels are read back through the panel's own device context, so its
// painting must be complete before at() is called.
class PanePanel : public ::testing::Test {
protected:
    void SetUp() override {
        plat::WndClass wc;
        wc.class_name = "PanePanelTestChild";
        plat::register_class(wc);
        parent = gfxtest::make_window(400, 300);
        ASSERT_NE(parent, 0u);
        panel_window = plat::create_window(0, "PanePanelTestChild", "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 10,
                                           10, parent, 102, &panel);
        ASSERT_NE(panel_window, 0u);
    }
    // Destroying the parent takes its child window with it, so the panel window needs no call of
    // its own.
    void TearDown() override { plat::destroy_window(parent); }

    plat::Colorref at(int32_t x, int32_t y) const {
        const plat::Hdc dc = plat::get_dc(panel_window);
        const plat::Colorref c = plat::get_pixel(dc, x, y);
        plat::release_dc(panel_window, dc);
        return c;
    }

    plat::Hwnd parent = 0;
    CPanePanel panel;
    plat::Hwnd panel_window = 0;
};

TEST_F(PanePanel, PlaceFollowsTheParentsHeight) {
    for (const int32_t parent_height : {300, 180}) {
        SCOPED_TRACE(parent_height);
        plat::move_window(parent, 0, 0, 400, parent_height);
        panel.Place();
        plat::Rect r = plat::window_rect(panel_window);
        plat::Point origin{r.left, r.top};
        plat::screen_to_client(parent, &origin);
        EXPECT_EQ(origin, (plat::Point{0, 28}));
        EXPECT_EQ(r.width(), 125);
        // The height is the parent's less 27: a parent of 300 gives 273 and one of 180 gives 153,
        // while the place and width stay the same.
        EXPECT_EQ(r.height(), parent_height - 27);
    }
}

TEST_F(PanePanel, PaintsARaisedBevelOnLightGreyWithoutErasing) {
    // With no background brush in the class, an erase fills nothing, so the panel's own painting
    // has to cover the face as well as the bevel.
    EXPECT_EQ(plat::get_class_long(panel_window, plat::GCL_HBRBACKGROUND), 0u);
    panel.Place();
    plat::invalidate_rect(panel_window, nullptr, true);
    plat::update_window(panel_window);
    // These are the last pixels inside the panel: 125 wide gives x = 124, and 273 high gives y =
    // 272.
    const int32_t right = 124;
    const int32_t bottom = 300 - 27 - 1;
    struct Case {
        const char* where;
        int32_t x;
        int32_t y;
        plat::Colorref color;
    };
    // The bevel is one pixel wide, so the points one step in from two opposite corners must
    // already show the face colour.
    const Case cases[] = {
        {"top edge", 60, 0, white},        {"left edge", 0, 100, white},
        {"right edge", right, 100, grey},  {"bottom edge", 60, bottom, grey},
        {"face", 60, 100, silver},         {"face inside the bevel", 1, 1, silver},
        {"face by the far corner", right - 1, bottom - 1, silver},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.x, c.y), c.color) << c.where;
    }
}

}  // namespace
