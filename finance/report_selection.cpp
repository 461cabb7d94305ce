// Which profit-and-loss statement the view shows: the current year, last year, the whole run
// or the year before last.
#include "finance/finance_model.h"

void FinanceModel::select_pl_report(int16_t letter) {
    // On the first working day of a year the year just ended is the one to look at.
    if (m_clock.is_new_year()) {
        if (letter == REPORT_CURRENT_YEAR) letter = REPORT_LAST_YEAR;
        else if (letter == REPORT_LAST_YEAR) letter = REPORT_PREVIOUS_YEAR;
    }
    report_letter = letter;
    m_shell.repaint_profit_pane();
}

void FinanceModel::show_pl_report(int16_t letter) {
    select_pl_report(letter);
    m_shell.repaint_finance_view();
}
