#pragma once
// The learning levels of learning mode: the levels with their profit targets and bands, the
// delivery threshold, and the trainee's results, as the learning file holds them. A level
// opens once the one before it was passed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int16_t LEARN_LEVELS_MAX = 6;
constexpr int16_t LEARN_BANDS_MAX = 15;
constexpr int16_t LEARN_RESULTS_MAX = 6;
constexpr size_t LEARN_FILE_NAME_MAX = 13;
constexpr size_t LEARN_DISPLAY_NAME_MAX = 40;
constexpr size_t LEARN_TEXT_MAX = 300;

struct LearnBand {
    int32_t bound = 0;
    std::string sufficient_text;  // delivery performance at or above the threshold
    std::string low_text;
};

struct LearnLevel {
    std::string file_name;
    std::string display_name;
    int32_t profit_target = 0;
    std::array<LearnBand, LEARN_BANDS_MAX> bands{};
};

struct LearnResult {
    int16_t ddp = 0;
    int32_t profit = 0;
    int32_t passed = 0;
};

struct LearningTables {
    std::string path;            // the program's folder, then "VOSK.LRN"
    std::string program_folder;  // without a trailing separator
    bool coded = false;
    std::vector<LearnLevel> levels;
    int16_t ddp_threshold = 0;
    int16_t band_count = 0;
    std::array<LearnResult, LEARN_RESULTS_MAX> results{};
    int16_t result_count = 0;
    // The level chosen for the session (the level count for "Last session"), -1 for none.
    int16_t chosen_level = -1;
    std::string chosen_path;

    int16_t level_count() const { return static_cast<int16_t>(levels.size()); }
    // Level 0 always; level i once level i - 1 reached its target with enough deliveries on
    // time, or was passed before, and only within the results counted so far.
    bool level_open(int16_t level) const;
};

// The band a profit falls in: the first whose bound it reaches while it stays below the next
// bound (the last band has none); -1 below the first bound.
int16_t learn_band_for(const LearnLevel& level, int16_t band_count, int32_t profit);
// The band's text by the delivery performance, without carriage returns; empty for no band.
std::string learn_result_text(const LearningTables& tables, int16_t level, int32_t profit, int32_t ddp);
// Records a run of a level: its DDP and profit replace the result's, the passed flag is set
// (never cleared) when both reach the level's marks, and the result count grows to cover it.
void record_learn_result(LearningTables& tables, int16_t level, int16_t ddp, int32_t profit);
