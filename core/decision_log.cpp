/*
 * Passes a decision to the current target's hook and then, if that target has logging on, to its
 * run log.
 */
#include "core/decision_log.h"

#include "core/run_log.h"

namespace {
// Borrowed: nothing here deletes it, so set it back to null before the target goes away.
DecisionLogTarget* g_target = nullptr;
}  // namespace

void set_decision_log_target(DecisionLogTarget* target) { g_target = target; }

DecisionLogTarget* decision_log_target() { return g_target; }

void log_event(std::string_view tag, std::string_view key, std::string_view object, std::string_view old_value,
               std::string_view new_value, int32_t kind, int32_t action) {
    if (!g_target) return;
    g_target->decision_hook(kind, key, object, old_value, new_value);
    if (!g_target->logging_on()) return;
    LogFile log(g_target->log_path());
    const std::string date = g_target->simulated_date();
    if (action != 0)
        log.AddAction(tag, date, key, object, old_value, new_value);
    else
        log.AddPolicy(tag, date, key, object, old_value, new_value);
}
