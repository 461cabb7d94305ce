/*
 * Draws the status panes' values and drives the session's countdown. Each drawing method fetches
 * its figure when called, has it turned into text, mostly by the helpers in status_pane_texts, and
 * draws it. CTimerPane also changes state: CountDown takes elapsed time off its timer and ends the
 * session through the links at zero. MarkWallClock sets the moment from which that time is
 * measured, so a stretch that should not count needs a new mark at its end.
 */
#include "shell/status_panes.h"

#include "controls/context_drawing.h"
#include "controls/gfx_context.h"
#include "core/calendar.h"
#include "core/fatal.h"
#include "core/language.h"
#include "plat/clock.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "department/clock_calendar.h"
#include "shell/run_state.h"
#include "shell/status_pane_texts.h"

namespace {

constexpr int32_t kValueX = 7;

}  // namespace

void CReputationPane::DrawValue() {
    if (Drawable()) draw_pane_value(reputation_text(m_history.weighted_mean), kValueX, 24);
}

void CCashPane::DrawCash() {
    if (!Drawable()) return;
    plat::Rect client{};
    plat::get_client_rect(hwnd(), &client);
    // The figure may be shorter than the last one: clear the body's left part first.
    gfx_set_fill(0, kPanePaper);
    gfx_bar(4, 24, client.right - 40, client.bottom - 4);
    draw_pane_value(cash_text(m_links.cash()), kValueX, 24);
}

void CTimerPane::MarkWallClock() { m_timer.MarkWallClock(plat::time_now()); }

void CTimerPane::DrawTimeLeft() {
    if (Drawable()) draw_pane_value(time_left_text(m_timer.SecondsLeft()), kValueX, 24);
}

void CTimerPane::CountDown() {
    // An ended session has no time left to count: the pane keeps the time it ended with.
    if (m_links.run_state() == RUN_OVER) return;
    const SessionTimer::Tick tick = m_timer.CountDown(m_links.timer_display_on(), plat::time_now());
    // Nothing was taken off, so the figure on screen still holds.
    if (tick == SessionTimer::Tick::kNothing) return;
    DrawTimeLeft();
    if (tick != SessionTimer::Tick::kReachedZero) return;
    // Set before the box opens, so a CountDown that arrives while it is open returns at the first
    // test and opens no second box.
    m_links.set_run_state(RUN_OVER);
    beep(0, 0);
    message_box_tr(hwnd(), "Simulation over", "Timer is zero!", plat::MB_OK);
}

void CTimerPane::AddTenMinutes() {
    // Added before counting, so elapsed time comes off the larger total: 1 second left with 3
    // elapsed becomes 598 instead of ending the session.
    m_timer.AddSeconds(600);
    CountDown();
}

void CStatusPane::GetStateText(int16_t run_state, std::string& text, plat::Colorref& color) {
    run_state_look(run_state, text, color);
}

void CStatusPane::PaintValue() {
    plat::Rect client{};
    plat::get_client_rect(hwnd(), &client);
    std::string text;
    plat::Colorref color = 0;
    GetStateText(m_links.run_state(), text, color);
    gfx_set_fill(0, color);
    // The bar must come before the word, which it would otherwise cover.
    gfx_bar(4, 17, client.right - 4, client.bottom - 4);
    gfx_select_font(1);
    draw_text_box(text, kValueX, 22, kPaneInk, color, 0);
}

void CSessionEndPane::PaintValue() {
    draw_pane_value(format_date(m_end, static_cast<int16_t>(m_clock.DateOrder())), kValueX, 23);
}

void CProfitPane::PaintValue() {
    // One choice of period serves both the profit and its date, so the two agree; in a new year
    // both refer to last year.
    const char period = m_clock.IsNewYear() ? 'L' : 'C';
    const std::string text = profit_text(m_links.net_profit(period), m_links.report_period_end(period),
                                         static_cast<int16_t>(m_clock.DateOrder()));
    draw_pane_value(text, kValueX, 23);
}
