#pragma once
// The decisions a test's code logs, as the management view's hook sees them; installed as the
// log's target for the recorder's lifetime.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/decision_log.h"

class RecordingDecisionLog : public DecisionLogTarget {
public:
    RecordingDecisionLog() { set_decision_log_target(this); }
    ~RecordingDecisionLog() override { set_decision_log_target(nullptr); }
    bool logging_on() const override { return false; }
    std::string log_path() const override { return {}; }
    std::string simulated_date() const override { return {}; }
    void decision_hook(int32_t kind, std::string_view key, std::string_view object, std::string_view old_value,
                       std::string_view new_value) override {
        records.push_back({kind, std::string(key), std::string(object), std::string(old_value), std::string(new_value)});
    }
    struct Record {
        int32_t kind;
        std::string key, object, old_value, new_value;
        friend bool operator==(const Record&, const Record&) = default;
    };
    std::vector<Record> records;
};
