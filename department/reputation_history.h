#pragma once
// The company's reputation: six monthly delivery-performance values, oldest first, that
// Marketing rolls at each month's end, their weighted mean (recent months count more) and the
// percentage the reputation pane shows. Part of the session state file.
#include <cstdint>

class BinFile;
class ParametersFile;
template <class R>
class StateLayout;

struct ReputationHistory {
    static constexpr int32_t kValues = 6;
    static constexpr int32_t kRecordSize = 32;

    float weighted_mean = 0.0f;
    float last_value = 0.0f;
    float history[kValues] = {};

    // STATUS: the six values; the last becomes the last value, the mean is recomputed. A
    // missing section or item stops the program with the data-loading report.
    void LoadStatusSection(const ParametersFile& file);
    // Value i (from 1) weighted by i, over the sum of the weights.
    float WeightedMean() const;
    // 100 for a perfect 0, falling in three straight pieces, never below 0.
    static float ToPercent(float x);

    // The 32-byte record: mean, last value, the six values. Load changes nothing unless the
    // whole record was read.
    bool Save(BinFile& file) const;
    bool Load(BinFile& file);
};

// The 32-byte record as it lies in the session state file, for files that hold it among others.
const StateLayout<ReputationHistory>& reputation_record_layout();
