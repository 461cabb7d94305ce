/*
 * Holds an outcome table as two parallel heap arrays, thresholds and values, and turns random
 * numbers into values by scanning the thresholds. Scenario rows pass through load_row into
 * set_outcomes, saved records through load_state; both build new arrays first and hand them to
 * replace, so a short read leaves the old table in place. The draws take their numbers through
 * take_number, where an observer can watch them.
 */
#include "production/floor/r_random.h"

#include <utility>

#include "core/bin_file.h"
#include "core/byte_codec.h"
#include "core/format_text.h"
#include "core/heap.h"
#include "plat/random.h"
#include "production/floor/floor_stops.h"
#include "core/number_casts.h"
#include "production/floor/scenario_rows.h"

namespace {
constexpr uint16_t last_threshold = 32767;

std::function<void(const RRandom&, int)>& draw_observer() {
    static std::function<void(const RRandom&, int)> observer;
    return observer;
}

int take_number(const RRandom& table) {
    int number = plat::rand();
    if (draw_observer()) draw_observer()(table, number);
    return number;
}

// Both arrays of a table, or the stop when either cannot be had.
void allocate_outcomes(uint8_t count, uint16_t*& thresholds, int16_t*& values) {
    thresholds = static_cast<uint16_t*>(heap_alloc(count * sizeof(uint16_t)));
    values = static_cast<int16_t*>(heap_alloc(count * sizeof(int16_t)));
    if (!thresholds || !values) stop_random_table_memory();
}
}  // namespace

RRandom::~RRandom() {
    heap_free(m_thresholds);
    heap_free(m_values);
}

// Takes ownership of both arrays: they must come from heap_alloc and must not be the table's
// current ones, which are freed first.
void RRandom::replace(uint8_t count, uint16_t* thresholds, int16_t* values) {
    heap_free(m_thresholds);
    heap_free(m_values);
    m_count = count;
    m_thresholds = thresholds;
    m_values = values;
}

bool RRandom::set_outcomes(int32_t count, const uint16_t* thresholds, const int16_t* values) {
    if (count < 1 || count > 255) return false;
    uint8_t n = static_cast<uint8_t>(count);
    uint16_t* t = nullptr;
    int16_t* v = nullptr;
    allocate_outcomes(n, t, v);
    // The caller's last threshold is not read, so that array may be one shorter than the count.
    for (uint8_t k = 0; k + 1 < n; ++k) t[k] = thresholds[k];
    t[n - 1] = last_threshold;
    for (uint8_t k = 0; k < n; ++k) v[k] = values[k];
    replace(n, t, v);
    return true;
}

void RRandom::load_row(const ScenarioRecord& row) {
    int32_t count = item_count(row, 1, INT32_MIN, INT32_MAX);
    if (count < 1 || count > 255)
        refuse_record(row, format_text("random table of %d outcomes (1 to 255 allowed)", static_cast<int>(count)).c_str());
    if (row.items != 2 * count)
        refuse_record(row, format_text("random table of %d outcomes holds %d items, not %d", static_cast<int>(count),
                                       static_cast<int>(row.items), static_cast<int>(2 * count))
                               .c_str());
    // The check above keeps the count within these arrays. For a count of 3, items 2 and 3 are
    // thresholds and items 4 to 6 values.
    uint16_t thresholds[255];
    int16_t values[255];
    for (int16_t k = 0; k + 1 < count; ++k) thresholds[k] = item_u16(row, static_cast<int16_t>(2 + k));
    for (int16_t k = 0; k < count; ++k) values[k] = item_i16(row, static_cast<int16_t>(count + 1 + k));
    set_outcomes(count, thresholds, values);
}

int16_t RRandom::value_at(int number) const {
    // The first threshold at or above the number wins, so they have to ascend: with thresholds
    // 9999 and 32767, number 9999 gives the first value and 10000 the second.
    for (uint8_t k = 0; k < m_count; ++k)
        if (m_thresholds[k] >= number) return m_values[k];
    // Only a table read from a file can lack the 32767 threshold; its last outcome stands in.
    return m_count > 0 ? m_values[m_count - 1] : 0;
}

int16_t RRandom::draw() const { return value_at(take_number(*this)); }

uint16_t RRandom::draw_event(int16_t threshold, uint16_t base) const {
    if (take_number(*this) <= threshold) return 0;
    // An event takes two numbers from the shared stream and no event takes one, so a change here
    // shifts later draws. A base of 30 with a value of 75 gives 22.5, returned as 22.
    float length = static_cast<float>(base) * static_cast<float>(value_at(take_number(*this))) / 100.0f;
    return wrap_u16(truncate_to_i32(length));
}

bool RRandom::save_state(BinFile& file) const {
    ByteWriter out;
    out.put_bytes(&m_count, 1);
    for (uint8_t k = 0; k < m_count; ++k) out.put_u16(m_thresholds[k]);
    for (uint8_t k = 0; k < m_count; ++k) out.put_i16(m_values[k]);
    return file.WriteBytes(out);
}

bool RRandom::load_state(BinFile& file) {
    uint8_t count = 0;
    if (!file.Read(&count, 1) || count == 0) return false;
    uint16_t* t = nullptr;
    int16_t* v = nullptr;
    allocate_outcomes(count, t, v);
    bool whole = true;
    for (uint8_t k = 0; k < count && whole; ++k) whole = file.ReadU16(t[k]);
    for (uint8_t k = 0; k < count && whole; ++k) whole = file.ReadI16(v[k]);
    // The new arrays are freed here because replace has not taken them over yet.
    if (!whole) {
        heap_free(t);
        heap_free(v);
        return false;
    }
    replace(count, t, v);
    return true;
}

void floor_testing::observe_draws(std::function<void(const RRandom&, int)> observer) {
    draw_observer() = std::move(observer);
}
