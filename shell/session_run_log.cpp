/*
 * Writes a session's records to a numbered log file: a header when the log is started, part
 * summaries on request and one closing summary. start_log picks the file name that both summary
 * methods then write to, so it has to run before them, and attach has to supply the sources before
 * that. The figures are read from the attached models at the moment of each record, so the same
 * log shows the session at different dates. Without a full set of sources no record is written,
 * and the summaries also need the logging switch on.
 */
#include "shell/session_run_log.h"

#include <vector>

#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "department/clock_calendar.h"
#include "department/reputation_history.h"
#include "finance/finance_model.h"
#include "marketing/marketing_model.h"
#include "plat/clock.h"
#include "plat/msgbox.h"
#include "shell/run_log_names.h"

bool SessionRunLog::attached() const {
    // All six pointers are required because the record methods dereference them without testing
    // again.
    const RunLogSources& s = m_sources;
    return s.scenario && s.seed && s.clock && s.finance && s.marketing && s.reputation;
}

std::string SessionRunLog::simulated_date() const {
    // Callers may ask for the date with no session attached, so only the clock is tested here and
    // an empty text is the answer without it.
    if (!m_sources.clock) return {};
    return format_date(m_sources.clock->CurrentTime(), static_cast<int16_t>(m_sources.clock->DateOrder()));
}

void SessionRunLog::start_log() {
    if (!attached()) return;
    m_current = next_log_name(*m_sources.scenario);
    if (m_current.empty()) {
        message_box_tr(0, "Error - maximum number of log files reached - erase one!", "ERROR", plat::MB_OK);
        return;
    }
    const plat::LocalTime today = plat::local_time(plat::time_now());
    SimTime date{};
    // SimTime years are counted from 1900 here: 2027 is stored as 127.
    date.year = static_cast<int16_t>(today.year - 1900);
    date.month = static_cast<int16_t>(today.month);
    date.day = static_cast<int16_t>(today.day);
    const std::string created = format_date(date, static_cast<int16_t>(m_sources.clock->DateOrder()));
    // The unsigned seed is written as a signed number, so a seed mode of -5, held as 4294967291,
    // reads -5 in the header.
    const std::string seed = format_text("%d", static_cast<int>(static_cast<int32_t>(m_sources.seed->seed)));
    LogFile(m_current).WriteHeader(*m_sources.scenario, created, seed, m_sources.seed->first_draw,
                                   m_sources.seed->second_draw);
    // Lets log_run_summary write once more, now into the new log.
    m_summary_written = false;
}

void SessionRunLog::profits(char period, int32_t& with_added_value, int32_t& at_material_cost) const {
    FinanceModel& finance = *m_sources.finance;
    // The two profits differ only by this flag in the finance model, so it is saved, switched for
    // each computation and put back afterwards.
    const int16_t setting = finance.added_value_flag;
    finance.added_value_flag = 1;
    with_added_value = finance.compute_profit(period, 1);
    finance.added_value_flag = 0;
    at_material_cost = finance.compute_profit(period, 1);
    finance.added_value_flag = setting;
}

std::string SessionRunLog::reputation_percent() const {
    return format_fixed(ReputationHistory::ToPercent(m_sources.reputation->weighted_mean), 0);
}

void SessionRunLog::log_part_summary() {
    if (!m_logging_on || !attached()) return;
    PlSnapshot snapshot;
    m_sources.finance->take_pl_snapshot('C', snapshot);
    int32_t with_added_value = 0, at_material_cost = 0;
    profits('C', with_added_value, at_material_cost);
    LogFile(m_current).AddPartSum(simulated_date(), format_text("%ld", static_cast<long>(snapshot.sales)),
                                  format_text("%ld", static_cast<long>(with_added_value)),
                                  format_text("%ld", static_cast<long>(at_material_cost)), reputation_percent());
}

void SessionRunLog::log_run_summary() {
    if (!m_logging_on || m_summary_written || !attached()) return;
    // When the clock reports a new year, the year to sum up is the one just ended.
    const char period = m_sources.clock->IsNewYear() ? 'L' : 'C';
    PlSnapshot snapshot;
    m_sources.finance->take_pl_snapshot(period, snapshot);
    int32_t with_added_value = 0, at_material_cost = 0;
    profits(period, with_added_value, at_material_cost);
    // Every product, withdrawn ones too: its code and its delivery percentage.
    std::vector<std::string> products;
    const MarketingModel& marketing = *m_sources.marketing;
    for (int16_t f = 0; f < marketing.family_count; ++f) {
        const MrkFamily& family = marketing.families[f];
        for (int16_t i = 0; i < family.product_count; ++i) {
            // The list is flat, two texts per product: family A with product B at 95 percent adds
            // "AB" and then "95".
            products.push_back(std::string{family.letter, family.products[i].letter});
            products.push_back(format_fixed(ReputationHistory::ToPercent(family.products[i].ddp_measure), 0));
        }
    }
    // The best-run rule gets the unrounded score, while the record carries it as a whole number.
    const float score = ReputationHistory::ToPercent(m_sources.reputation->weighted_mean);
    LogFile(m_current).AddSummary(simulated_date(), format_text("%ld", static_cast<long>(snapshot.sales)),
                                  format_text("%ld", static_cast<long>(with_added_value)),
                                  format_text("%ld", static_cast<long>(at_material_cost)), reputation_percent(),
                                  products);
    m_summary_written = true;
    update_best_file(*m_sources.scenario, m_current, score, with_added_value);
}
