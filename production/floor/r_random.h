#pragma once
// An empirical distribution of percentages: outcome k is drawn when the random number (0 to
// 32767) lies above threshold k - 1 and at or below threshold k. The last threshold is always
// 32767, so every number finds an outcome. Draws take the system's one random stream.
#include <cstdint>
#include <functional>

class BinFile;
struct ScenarioRecord;

class RRandom {
public:
    RRandom() = default;
    ~RRandom();
    RRandom(const RRandom&) = delete;
    RRandom& operator=(const RRandom&) = delete;

    // Count outcomes (1 to 255) from the first count - 1 thresholds and count values, as a
    // scenario row gives them; the last threshold becomes 32767. False, changing nothing,
    // for a count of 0.
    bool set_outcomes(int32_t count, const uint16_t* thresholds, const int16_t* values);

    // A scenario row: item 1 the count n, items 2 to n the first n - 1 thresholds, items
    // n + 1 to 2n the values. A count outside 1 to 255, or a row not of exactly 2n items, is
    // refused.
    void load_row(const ScenarioRecord& row);

    // The value of the outcome that holds the next random number.
    int16_t draw() const;
    // One random number decides whether the event happens: not when it is at or below the
    // threshold (result 0). Otherwise a second number picks an outcome and the result is
    // base x value / 100, truncated toward zero.
    uint16_t draw_event(int16_t threshold, uint16_t base) const;

    uint8_t count() const { return m_count; }
    uint16_t threshold(int32_t k) const { return m_thresholds[k]; }
    int16_t value(int32_t k) const { return m_values[k]; }

    // Record: count (1 byte), the thresholds, the values (2 bytes each).
    bool save_state(BinFile& file) const;
    // False for a count of 0 or a short file; the table is then unchanged.
    bool load_state(BinFile& file);

private:
    int16_t value_at(int number) const;
    void replace(uint8_t count, uint16_t* thresholds, int16_t* values);

    uint8_t m_count = 0;
    uint16_t* m_thresholds = nullptr;
    int16_t* m_values = nullptr;
};

namespace floor_testing {
// While set, sees every random number a distribution takes, with the distribution taking it.
void observe_draws(std::function<void(const RRandom& table, int number)> observer);
}  // namespace floor_testing
