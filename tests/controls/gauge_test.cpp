// The gauge: its bands and needle on pixels across the scale, thresholds out of order, a
// scale without width and values off the scale.
#include "controls/gauge.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "control_host.h"
#include "gfx_window_fixture.h"

namespace {

constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kGreen = plat::rgb(128, 255, 128);
constexpr plat::Colorref kYellow = plat::rgb(255, 255, 128);

// A gauge belongs to a new parent window for each test, so thresholds and values set in one test
// never reach the next one.
class GaugeTest : public ::testing::Test {
protected:
    // The parent comes first because Create needs it, and the assertion ends the set-up if no
    // gauge window was made. update_window forces the pending paint, so that the first pixel read
    // sees a drawn dial.
    void SetUp() override {
        parent = gfxtest::make_window(100, 60);
        ASSERT_TRUE(gauge.Create(parent, 10, 10));
        plat::update_window(gauge.hwnd());
    }
    void TearDown() override { plat::destroy_window(parent); }
    plat::Colorref at(int32_t x, int32_t y) const { return hosttest::pixel(gauge.hwnd(), x, y); }
    // Whether black lies within one pixel of the point.
    bool black_near(int32_t x, int32_t y) const {
        // Nine pixels are tried, the point and its eight neighbours, because a slanted one-pixel
        // needle may round to either side. Points must therefore keep two pixels clear of other
        // black to count as empty.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) == kBlack) return true;
        return false;
    }
    bool all_white() const {
        for (int32_t y = 0; y < CGauge::HEIGHT; ++y)
            for (int32_t x = 0; x < CGauge::WIDTH; ++x)
                if (at(x, y) != kWhite) return false;
        return true;
    }

    plat::Hwnd parent = 0;
    CGauge gauge;
};

// These numbers rest on the defaults of a gauge that had no setter called. The value 77 lies
// 76/98, or about 0.78, of the way along 1 to 99, so the needle leans right of upright.
TEST_F(GaugeTest, DefaultsShowTheThreeBandsAndTheNeedleInTheGreen) {
    const plat::Rect r = plat::window_rect(gauge.hwnd());
    EXPECT_EQ(r.width(), 35);
    EXPECT_EQ(r.height(), 20);
    EXPECT_EQ(plat::get_dlg_ctrl_id(gauge.hwnd()), 200u);
    // min 1, lower 33, upper 66, max 99, value 77.
    EXPECT_EQ(at(4, 10), kRed) << "value 20's direction";
    EXPECT_EQ(at(17, 4), kYellow) << "value 50's direction";
    EXPECT_EQ(at(31, 14), kGreen) << "value 90's direction";
    EXPECT_TRUE(black_near(22, 13)) << "the needle towards 77";
    EXPECT_FALSE(black_near(11, 13)) << "not towards the red";
}

TEST_F(GaugeTest, TheNeedleAcrossTheScale) {
    struct Case {
        const char* what;
        int32_t value;
        int32_t x, y;  // a point on the needle
        int32_t off_x, off_y;  // a point it stays away from
    };
    // The value 50 is 49/98 of the scale, exactly half, so its needle stands upright in column 17,
    // the middle of 35. The cases share one gauge, so a needle left over from an earlier value
    // would fail too: "maximum" looks for emptiness at (10, 18), where the minimum's needle lay.
    const Case cases[] = {
        {"minimum: along the base line, 1 higher", 1, 10, 18, 24, 18},
        {"in the red", 20, 11, 14, 22, 13},
        {"in the yellow", 50, 17, 10, 11, 14},
        {"maximum", 99, 24, 17, 10, 18},
        {"above the maximum rests there", 150, 24, 17, 10, 18},
        {"below the minimum rests there", -40, 10, 18, 24, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gauge.SetValue(c.value);
        EXPECT_TRUE(black_near(c.x, c.y));
        EXPECT_FALSE(black_near(c.off_x, c.off_y));
        EXPECT_NE(at(3, 20 - 2), kWhite) << "the dial is drawn";
    }
}

TEST_F(GaugeTest, ThresholdsOutOfOrderOrAScaleWithoutWidthShowOnlyWhite) {
    gauge.SetLowerThreshold(70);  // above the upper 66
    EXPECT_TRUE(all_white());
    gauge.SetLowerThreshold(33);
    EXPECT_FALSE(all_white());
    gauge.SetUpperThreshold(120);  // beyond the maximum
    EXPECT_TRUE(all_white());
    gauge.SetUpperThreshold(66);
    gauge.SetMin(50);  // above the lower threshold
    EXPECT_TRUE(all_white());
    // The state is out of order between these calls and is checked only after the last. All four
    // numbers are then 40, which is in order, so the white face can come only from the scale
    // having no span.
    gauge.SetMin(40);
    gauge.SetMax(40);
    gauge.SetLowerThreshold(40);
    gauge.SetUpperThreshold(40);
    EXPECT_TRUE(all_white()) << "min equal to max";
}

TEST_F(GaugeTest, DrawingPutsBackWhatItSelected) {
    const plat::Hdc dc = plat::get_dc(gauge.hwnd());
    const plat::Hgdiobj pen = plat::get_current_object(dc, plat::OBJ_PEN);
    const plat::Hgdiobj brush = plat::get_current_object(dc, plat::OBJ_BRUSH);
    // The handles are compared before and after on the same context. In GDI a pen or brush that is
    // still selected cannot be deleted properly, so Draw has to select the old ones again before
    // it lets go of its own.
    gauge.Draw(dc);
    EXPECT_EQ(plat::get_current_object(dc, plat::OBJ_PEN), pen);
    EXPECT_EQ(plat::get_current_object(dc, plat::OBJ_BRUSH), brush);
    plat::release_dc(gauge.hwnd(), dc);
}

}  // namespace
