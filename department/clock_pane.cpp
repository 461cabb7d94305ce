/*
 * Draws the calendar's date, time and weekday as three rows of a status pane. A full paint goes
 * through PaintValue, while the calendar's own changes arrive through the overridden RedrawTime
 * and RedrawDate; both end in the same drawing code and positions, so a partial redraw lands on
 * the earlier digits. Nothing is drawn while the pane is not drawable.
 */
#include "department/clock_pane.h"

#include "controls/gfx_context.h"
#include "core/calendar.h"
#include "core/language.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr size_t kWeekdayWidth = 15;
constexpr int32_t kValueX = 7;
constexpr int32_t kDateY = 23;
constexpr int32_t kTimeY = 40;
constexpr int32_t kWeekdayY = 56;

}  // namespace

bool CClockPane::Create(plat::Hwnd parent, const char* title) {
    return CStatusPaneWnd::Create(parent, title, kId, 10, 8, kHeight);
}

void CClockPane::PaintValue() {
    DrawPart(0);
    DrawPart(1);
    DrawPart(2);
}

void CClockPane::DrawPart(int16_t part) {
    if (!Drawable()) return;
    const SimTime now = CurrentTime();
    switch (part) {
        case 0:
            draw_pane_value(format_date(now, static_cast<int16_t>(DateOrder())), kValueX, kDateY);
            break;
        case 1:
            DrawTime(now, kValueX, kTimeY, true);
            break;
        case 2: {
            std::string weekday = translate_text(weekday_name(day_of_week(now)));
            // Blanks bring a name shorter than 15 characters up to that length, so it reaches over
            // the end of a longer name drawn before it.
            if (weekday.size() < kWeekdayWidth) weekday.append(kWeekdayWidth - weekday.size(), ' ');
            draw_pane_value(weekday, kValueX, kWeekdayY);
            break;
        }
        default:
            break;
    }
}

void CClockPane::DrawTime(SimTime time, int32_t x, int32_t y, bool all) {
    if (!Drawable()) return;
    // The font must be selected before its metrics are read, since the digit columns are multiples
    // of its average width.
    gfx_select_font(1);
    plat::TextMetric metric;
    plat::get_text_metrics(gfx_current()->dc, metric);
    const int32_t a = metric.ave_char_width;
    const std::string text = format_time(time);  // "hh:mm"
    if (time.minute == 0 || all) {
        const std::string hours = text.substr(0, 2);
        draw_pane_value(hours, x, y);
        draw_pane_value(":", x + gfx_text_size(hours).cx + a / 3 - 1, y);
    }
    // At 10:20 the tens and units are drawn, at 10:21 the units alone. With an average width of 6
    // they stand at x + 18 and x + 25.
    if (time.minute % 10 == 0 || all) draw_pane_value(text.substr(3, 1), x + 3 * a, y);
    draw_pane_value(text.substr(4, 1) + " ", x + 4 * a + 1, y);
}

void CClockPane::RedrawTime(bool all) { DrawTime(CurrentTime(), kValueX, kTimeY, all); }

void CClockPane::RedrawDate() {
    DrawPart(0);
    DrawPart(2);
}
