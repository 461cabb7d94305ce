#pragma once
// The clock on screen: the first status pane, showing the calendar's date, time and weekday.
// The minute's redraws touch only the digits that change, so a pane redrawn minute by minute
// holds the same pixels as one painted whole.
#include <cstdint>

#include "core/sim_time.h"
#include "department/clock_calendar.h"
#include "department/status_pane_wnd.h"

class CClockPane : public CStatusPaneWnd, public ClockCalendar {
public:
    static constexpr uint32_t kId = 201;
    static constexpr int32_t kHeight = 80;

    // Child 201 of the pane panel, not visible, at 10,8, 105 x 80; the title (at most 40
    // characters) is kept as given. False when the window cannot be made.
    bool Create(plat::Hwnd parent, const char* title);

    // Part 0 the date, 1 the whole time, 2 the weekday.
    void DrawPart(int16_t part);
    // The time at (x, y): the hour and colon only at the full hour, the tens of minutes only
    // at a multiple of ten, the units always; all of it when asked.
    void DrawTime(SimTime time, int32_t x, int32_t y, bool all);

protected:
    void PaintValue() override;
    void RedrawTime(bool all) override;
    void RedrawDate() override;
};
