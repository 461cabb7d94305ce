// The clock on screen: its window, a whole paint, and minute redraws that leave exactly the
// pixels a whole paint of the same minute gives, with the time redrawn every minute (display
// code 2) and only at full hours (code 1).
#include <gtest/gtest.h>

#include <string>

#include "clock_fixture.h"
#include "core/calendar.h"
#include "pane_window_fixture.h"
#include "plat/capture.h"
#include "department/clock_pane.h"

using clocktest::at;
using clocktest::load_time;

namespace {

class ClockPaneTest : public panetest::PaneWindowTest {
protected:
    // The clock under test, advanced minute by minute, and a twin painted whole at the same
    // minute to compare with.
    void make_pair(const char* time_record) {
        load_time(running, time_record);
        load_time(twin, time_record);
        ASSERT_TRUE(running.Create(parent, "Clock"));
        ASSERT_TRUE(twin.Create(parent, "Clock"));
        plat::move_window(twin.hwnd(), 10, 100, 105, 80);
        plat::show_window(running.hwnd(), plat::SW_SHOW);
        plat::show_window(twin.hwnd(), plat::SW_SHOW);
        repaint(running.hwnd());
    }

    void expect_same_as_whole_paint(const std::string& what) {
        twin.SetCurrentTime(running.CurrentTime());
        repaint(twin.hwnd());
        EXPECT_EQ(pixels(running.hwnd()), pixels(twin.hwnd())) << what << " at " << format_time(running.CurrentTime());
    }

    CClockPane running;
    CClockPane twin;
};

}  // namespace

TEST_F(ClockPaneTest, WindowIdPlaceAndTitle) {
    CClockPane clock;
    ASSERT_TRUE(clock.Create(parent, "A title longer than forty characters is cut there"));
    EXPECT_EQ(plat::get_dlg_ctrl_id(clock.hwnd()), CClockPane::kId);
    EXPECT_EQ(plat::get_parent(clock.hwnd()), parent);
    EXPECT_FALSE(plat::is_window_visible(clock.hwnd()));
    const plat::Rect place = place_in_parent(clock.hwnd());
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 8);
    EXPECT_EQ(place.right - place.left, 105);
    EXPECT_EQ(place.bottom - place.top, 80);
    EXPECT_EQ(clock.Title(), "A title longer than forty characters is ");
}

TEST_F(ClockPaneTest, WholePaintShowsTheFace) {
    make_pair("^010327^1^1^0^@");
    ASSERT_TRUE(plat::save_window_png(running.hwnd(), "clock_pane_whole.png"));
    const plat::Hwnd h = running.hwnd();
    EXPECT_EQ(pixel(h, 0, 0), plat::rgb(255, 255, 255));     // raised outer edge
    EXPECT_EQ(pixel(h, 104, 79), plat::rgb(128, 128, 128));  // its shaded corner
    EXPECT_EQ(pixel(h, 5, 18), plat::rgb(255, 255, 255));    // white body
    EXPECT_EQ(pixel(h, 50, 10), plat::rgb(192, 192, 192));   // title band, light grey
    // Some ink in each of the three lines: date, time, weekday.
    for (int32_t line_y : {23, 40, 56}) {
        bool ink = false;
        for (int32_t y = line_y; y < line_y + 12 && !ink; ++y)
            for (int32_t x = 7; x < 90 && !ink; ++x) ink = pixel(h, x, y) == plat::rgb(0, 0, 0);
        EXPECT_TRUE(ink) << "line at " << line_y;
    }
}

TEST_F(ClockPaneTest, EveryMinuteRedrawEqualsAWholePaint) {
    make_pair("^050327^1^1^0^@");  // a Friday: the day's end crosses the weekend
    running.SetDisplayCode(2);
    const int32_t checkpoints[] = {1, 9, 10, 11, 52, 59, 60, 61, 100, 479, 480, 481};
    int32_t done = 0;
    for (int32_t checkpoint : checkpoints) {
        for (; done < checkpoint; ++done) running.AdvanceMinute(done + 1, 0);
        expect_same_as_whole_paint("display code 2");
    }
    ASSERT_TRUE(plat::save_window_png(running.hwnd(), "clock_pane_code2.png"));
}

TEST_F(ClockPaneTest, HourlyRedrawEqualsAWholePaintAtFullHours) {
    make_pair("^050327^2^1^0^@");  // 24-hour days: the hours run past midnight
    running.SetDisplayCode(1);
    for (int32_t hour = 1; hour <= 26; ++hour) {
        for (int32_t m = 0; m < 60; ++m) running.AdvanceMinute(1, 0);
        expect_same_as_whole_paint("display code 1");
    }
    ASSERT_TRUE(plat::save_window_png(running.hwnd(), "clock_pane_code1.png"));
}

TEST_F(ClockPaneTest, SwitchingToEveryMinuteMidHourShowsTheRightTime) {
    make_pair("^010327^1^1^0^@");
    running.SetDisplayCode(1);
    for (int32_t m = 0; m < 37; ++m) running.AdvanceMinute(1, 0);  // 08:37, still showing 08:00
    running.SetDisplayCode(2);
    running.AdvanceMinute(1, 0);
    expect_same_as_whole_paint("after the switch");
}
