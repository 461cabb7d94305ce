/*
 * Decides which learning levels are open, finds the text for a run's profit and delivery
 * performance, and stores run results. All of it works on one LearningTables: record_learn_result
 * writes the results and the count that level_open reads, so a recorded pass of level 0 is what
 * opens level 1.
 */
#include "shell/learning_tables.h"

#include "core/text_edit.h"

bool LearningTables::level_open(int16_t level) const {
    if (level == 0) return true;
    // Level i is judged by result i - 1, so at least i results must be counted: with two results,
    // level 2 may open and level 3 may not.
    if (level < 0 || level > result_count || level > LEARN_RESULTS_MAX || level > level_count()) return false;
    const LearnResult& before = results[static_cast<size_t>(level - 1)];
    const LearnLevel& previous = levels[static_cast<size_t>(level - 1)];
    return (before.ddp >= ddp_threshold && before.profit >= previous.profit_target) || before.passed != 0;
}

// With bounds 0, 100 and 200, a profit of 100 or 150 gives band 1, 250 gives band 2 and -5 gives
// -1.
int16_t learn_band_for(const LearnLevel& level, int16_t band_count, int32_t profit) {
    const int16_t count = band_count < LEARN_BANDS_MAX ? band_count : LEARN_BANDS_MAX;
    for (int16_t n = 0; n < count; ++n) {
        const bool last = n == count - 1;
        if (profit >= level.bands[static_cast<size_t>(n)].bound &&
            (last || profit < level.bands[static_cast<size_t>(n + 1)].bound)) {
            return n;
        }
    }
    return -1;
}

std::string learn_result_text(const LearningTables& tables, int16_t level, int32_t profit, int32_t ddp) {
    if (level < 0 || level >= tables.level_count()) return {};
    const LearnLevel& chosen = tables.levels[static_cast<size_t>(level)];
    const int16_t band = learn_band_for(chosen, tables.band_count, profit);
    if (band < 0) return {};
    const LearnBand& found = chosen.bands[static_cast<size_t>(band)];
    return remove_char(ddp >= tables.ddp_threshold ? found.sufficient_text : found.low_text, '\r');
}

void record_learn_result(LearningTables& tables, int16_t level, int16_t ddp, int32_t profit) {
    if (level < 0 || level >= tables.level_count() || level >= LEARN_RESULTS_MAX) return;
    LearnResult& result = tables.results[static_cast<size_t>(level)];
    result.ddp = ddp;
    result.profit = profit;
    if (result.passed == 0 && ddp >= tables.ddp_threshold &&
        profit >= tables.levels[static_cast<size_t>(level)].profit_target) {
        result.passed = 1;
    }
    // The count only grows: a rerun of level 0 after level 2 leaves it at 3.
    if (tables.result_count < level + 1) tables.result_count = static_cast<int16_t>(level + 1);
}
