// Which profit-and-loss statement the view shows: the current year, last year, the whole run
// or the year before last.
#include "core/calendar.h"
#include "finance/finance_model.h"

void FinanceModel::select_pl_report(int16_t letter) {
    // On the first working day of a year the year just ended is the one to look at.
    if (m_clock.is_new_year()) {
        if (letter == REPORT_CURRENT_YEAR) letter = REPORT_LAST_YEAR;
        else if (letter == REPORT_LAST_YEAR) letter = REPORT_PREVIOUS_YEAR;
    }
    report_letter = letter;
    if (m_shell.live_reports()) {
        take_pl_snapshot(letter, displayed_slot);  // a 'P' request leaves it as it was
    } else if (const PlSnapshot* slot = slot_of(letter)) {
        displayed_slot = *slot;
    }
    m_shell.repaint_profit_pane();
}

void FinanceModel::show_pl_report(int16_t letter) {
    select_pl_report(letter);
    m_shell.repaint_finance_view();
}

void FinanceModel::get_report_period(int16_t letter, SimTime& from, SimTime& to) const {
    const SimTime today = m_clock.now();
    switch (letter) {
    case REPORT_ACCUMULATED:
        from = m_clock.session_start();
        to = m_clock.last_closed_month_end(today);
        break;
    case REPORT_CURRENT_YEAR:
        from = year_start_date;
        if (m_shell.in_hold() && m_clock.is_new_month()) {
            // The month-start copy shows: its period ends a month earlier. January goes back
            // to December of the year before.
            SimTime earlier = today;
            if (earlier.month <= 1) {
                earlier.month = 12;
                earlier.year = static_cast<int16_t>(earlier.year - 1);
            } else {
                earlier.month = static_cast<int16_t>(earlier.month - 1);
            }
            to = m_clock.last_closed_month_end(earlier);
        } else {
            to = m_clock.last_closed_month_end(today);
        }
        // Before the year's first month closes the period is empty: it ends where it starts,
        // never before the first working day the year roll dated it from.
        if (compare_dates(to, from) == 0) to = from;
        break;
    case REPORT_LAST_YEAR:
        if (m_clock.new_years_passed() < 1) {
            from = to = SimTime{};
        } else {
            from = last_year_start_date;
            to = m_clock.year_end(last_year_start_date);
        }
        break;
    case REPORT_PREVIOUS_YEAR:
        if (m_clock.new_years_passed() < 2) {
            from = to = SimTime{};
        } else {
            const int16_t year = static_cast<int16_t>(last_year_start_date.year - 1);
            from = SimTime{year, 1, 1, 0, 0};
            to = SimTime{year, 12, 31, 0, 0};
        }
        break;
    default: break;
    }
}
