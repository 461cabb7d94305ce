// The department's calendar steps: the new year and month, the day step at 08:00 of every
// working day, and the minute step, each part under its own calendar test.
#include "core/calendar.h"
#include "finance/finance_model.h"

void FinanceModel::OnNewYear() { pay_yearly_tax(); }

void FinanceModel::OnNewMonth() {
    commission_due_machines();
    take_month_start_snapshots();
}

int16_t FinanceModel::OnNewDay() {
    const bool new_year = m_clock.is_new_year();
    end_due_shutdowns();
    settle_pending_payments();
    check_bankruptcy();
    accrue_daily_interest();
    if (!new_year) {
        if (year_rolled) {
            const int32_t campaigns = m_marketing.campaign_count();
            for (int32_t c = 0; c < campaigns; ++c) m_marketing.clear_campaign_year_field(c);
            year_rolled = false;
        }
        // The year roll restarts the depreciation on the year's first day.
        update_depreciation();
    }
    fg_value_today = fg_value_with_added_value();
    if (new_year) {
        year_rolled = true;
        m_marketing.roll_product_year();
        m_purchasing.roll_unsupplied_year();
        roll_year();
        take_new_year_snapshots();
        m_shell.beep(500, 100);
        m_shell.set_run_state(RUN_STATE_PAUSE);
    }
    m_purchasing.run_mrp_step();
    return 1;
}

void FinanceModel::OnMinute() {
    const bool new_year = m_clock.is_new_year();
    const bool new_month = m_clock.is_new_month();

    if (m_clock.is_hour15()) {
        const int16_t families = m_marketing.family_count();
        for (int16_t f = 0; f < families && f < 4; ++f) {
            const int16_t products = m_marketing.product_count(f);
            for (int16_t p = 0; p < products && p < 4; ++p) in_process[f][p] = m_production.quantity_in_process(f, p);
        }
    }

    if (m_clock.is_month_end_close()) run_month_end_close();

    if (new_month) {
        refresh_month_start_figures();
        m_shell.repaint_finance_view();
        m_shell.repaint_profit_pane();
        add_profit_graph_points();
        m_shell.log_part_summary();
    }

    if (m_clock.is_new_day()) {
        if (m_shell.live_reports()) {
            retake_live_snapshots();
            m_shell.repaint_finance_view();
        }
        add_summary_graph_points();
    }

    if (new_year) {
        m_shell.beep(1000, 30);
        // Either way the new-year rule of the selection shows last year's statement.
        if (m_shell.finance_view_current()) {
            show_pl_report(REPORT_CURRENT_YEAR);
        } else {
            select_pl_report(REPORT_CURRENT_YEAR);
            m_shell.switch_to_finance_view();
        }
        net_profit = compute_profit(REPORT_LAST_YEAR, 1);
        eva_last_year = eva;
        eva = compute_eva();
    } else {
        if (new_month) net_profit = compute_profit(REPORT_CURRENT_YEAR, 1);
        // A report chosen from the menu stays only while the run is stopped.
        if (report_letter != REPORT_CURRENT_YEAR) {
            if (m_shell.finance_view_visible()) show_pl_report(REPORT_CURRENT_YEAR);
            else select_pl_report(REPORT_CURRENT_YEAR);
        }
    }
}

// In the 24-hour mode a month ending on a weekend meets the close test twice (the Friday and
// the last day); its expenses and interest are booked once.
void FinanceModel::run_month_end_close() {
    const SimTime now = m_clock.now();
    const int32_t month = now.year * 12 + now.month;
    if (month == last_closed_month) return;
    last_closed_month = month;
    pay_monthly_expenses();
    book_monthly_interest();
    // The year-end statement is stored whatever the live-reports switch: the tax, the new
    // year's net profit and EVA read it.
    if (now.month == 12) store_year_end_statement();
}

void FinanceModel::recall_month_close() {
    const SimTime now = m_clock.now();
    if (compare_dates(m_clock.first_month_end_close(now.year, now.month), now) == 0)
        last_closed_month = now.year * 12 + now.month;
}
