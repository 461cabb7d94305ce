#pragma once
// The session's run log: the logging switch, the current log's name and whether its summary
// is written; the header at a log's start, the decisions that reach it through log_event, the
// month-start record and the end-of-run summary with its best-run rule.
#include <cstdint>
#include <string>

#include "core/decision_log.h"
#include "shell/shell_sections.h"

class ClockCalendar;
class FinanceModel;
class MarketingModel;
struct ReputationHistory;

// What the records read of the session that runs.
struct RunLogSources {
    const std::string* scenario = nullptr;  // the name the session was started with
    const SessionSeed* seed = nullptr;
    ClockCalendar* clock = nullptr;
    FinanceModel* finance = nullptr;
    const MarketingModel* marketing = nullptr;
    const ReputationHistory* reputation = nullptr;
};

class SessionRunLog : public DecisionLogTarget {
public:
    // The switch outlives sessions; only the Logging command changes it.
    void set_logging_on(bool on) { m_logging_on = on; }
    bool logging_on() const override { return m_logging_on; }
    std::string log_path() const override { return m_current; }
    std::string simulated_date() const override;
    const std::string& current_log_name() const { return m_current; }
    bool summary_written() const { return m_summary_written; }

    // The session whose records are written; cleared when it ends.
    void attach(const RunLogSources& sources) { m_sources = sources; }
    void detach() { m_sources = RunLogSources{}; }

    // A new numbered log with its header; without a free name, the box and no log.
    void start_log();
    // The month-start "part_sum" record while logging is on.
    void log_part_summary();
    // The end-of-run "summary" record, once per log, then the best-run rule.
    void log_run_summary();

private:
    bool attached() const;
    // Net profit of the period with added value and at material cost; the Finance setting is
    // left as it was.
    void profits(char period, int32_t& with_added_value, int32_t& at_material_cost) const;
    std::string reputation_percent() const;

    bool m_logging_on = false;
    bool m_summary_written = false;
    std::string m_current;
    RunLogSources m_sources;
};
