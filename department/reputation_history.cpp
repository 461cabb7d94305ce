/*
 * Holds six monthly reputation values and derives a weighted mean and a percentage from them. They
 * come either from the scenario's STATUS section or from a saved record, and Save and Load go
 * through one shared layout, so both agree on the field order.
 */
#include "department/reputation_history.h"

#include <string>

#include "core/bin_file.h"
#include "core/params.h"
#include "core/state_codec.h"

const StateLayout<ReputationHistory>& reputation_record_layout() {
    static const StateLayout<ReputationHistory> layout = StateLayout<ReputationHistory>()
                                                             .field(&ReputationHistory::weighted_mean)
                                                             .field(&ReputationHistory::last_value)
                                                             .field(&ReputationHistory::history);
    return layout;
}

void ReputationHistory::LoadStatusSection(const ParametersFile& file) {
    std::string section, record;
    int32_t length = 0;
    read_section(file, "STATUS", section, length, 1);
    get_record(1, 1, section, record);
    // Record items count from 1, so item 1 fills history[0], the oldest value.
    for (int16_t i = 0; i < kValues; ++i) history[i] = get_item_float(i + 1, record);
    last_value = history[kValues - 1];
    weighted_mean = WeightedMean();
}

float ReputationHistory::WeightedMean() const {
    constexpr float kWeightSum = 21.0f;  // 1 + 2 + ... + 6
    float sum = 0.0f;
    // With 1 in the newest month and 0 elsewhere, the mean is 6 / 21, about 0.29.
    for (int32_t i = 0; i < kValues; ++i) sum += history[i] * static_cast<float>(i + 1);
    return sum / kWeightSum;
}

float ReputationHistory::ToPercent(float x) {
    float percent = 0.0f;
    // The pieces meet at their ends: 0.5 gives 50 and 2 gives 12.5 from either side. The last one
    // reaches 0 at 4.5.
    if (x <= 0.5f)
        percent = 100.0f - 100.0f * x;
    else if (x < 2.0f)
        percent = 50.0f - 25.0f * (x - 0.5f);
    else
        percent = 12.5f - 5.0f * (x - 2.0f);
    return percent < 0.0f ? 0.0f : percent;
}

bool ReputationHistory::Save(BinFile& file) const { return write_state(file, reputation_record_layout(), *this); }

bool ReputationHistory::Load(BinFile& file) {
    // Reading goes into a copy, so a failed read leaves this object as it was.
    ReputationHistory read = *this;
    if (!read_state(file, reputation_record_layout(), read, kCurrentStateVersion)) return false;
    *this = read;
    return true;
}
