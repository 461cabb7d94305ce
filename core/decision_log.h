#pragma once
// The decision log's single entry. Every department screen that takes a decision calls
// log_event; the shell points the entry at the session's run log, the simulated date and the
// logging switch, so the departments reach the log without knowing the shell.
#include <cstdint>
#include <string>
#include <string_view>

class DecisionLogTarget {
public:
    virtual ~DecisionLogTarget() = default;
    virtual bool logging_on() const = 0;
    // The run log records go to; empty when no free name was found.
    virtual std::string log_path() const = 0;
    // The clock's current date as the scenario writes dates.
    virtual std::string simulated_date() const = 0;
    // Every decision, logged or not, is shown to the management view's hook first.
    virtual void decision_hook(int32_t /*kind*/, std::string_view /*key*/, std::string_view /*object*/,
                               std::string_view /*old_value*/, std::string_view /*new_value*/) {}
};

// The target of the session that runs; null without one (log_event then does nothing).
void set_decision_log_target(DecisionLogTarget* target);
DecisionLogTarget* decision_log_target();

// Appends an "action" record (action non-zero) or a "policy" record: department tag, date, key,
// object, old and new value. The kind goes to the hook only. Nothing while logging is off.
void log_event(std::string_view tag, std::string_view key, std::string_view object, std::string_view old_value,
               std::string_view new_value, int32_t kind, int32_t action);
