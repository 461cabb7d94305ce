/*
 * Counts a session's seconds down by the wall-clock time since the last mark, starting from the
 * TIMER section's value, and rounds the remainder for saving.
 */
#include "shell/session_timer.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/params.h"

void SessionTimer::LoadTimerSection(const ParametersFile& file) {
    std::string section, record;
    int32_t length = 0;
    read_section(file, "TIMER", section, length, 1);
    get_record(1, 1, section, record);
    m_timer_value = get_item_as<int16_t>(1, record);
    m_seconds_left = m_timer_value;
}

SessionTimer::Tick SessionTimer::CountDown(bool display_on, int64_t now) {
    if (!display_on || m_seconds_left <= 0) return Tick::kNothing;
    const int64_t elapsed = now - m_mark;
    if (elapsed <= 0) return Tick::kNothing;
    const int64_t left = static_cast<int64_t>(m_seconds_left) - elapsed;
    // The subtraction is done in 64 bits and clamped, so a huge gap cannot wrap round to a
    // positive time.
    m_seconds_left = left < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                  : static_cast<int32_t>(left);
    m_mark = now;
    return m_seconds_left <= 0 ? Tick::kReachedZero : Tick::kCounted;
}

int16_t SessionTimer::SavedTimerValue() const {
    constexpr int32_t kStep = 600;
    const int32_t low_bits = static_cast<int16_t>(m_seconds_left & 0xFFFF);
    // 1250 seconds give 2 * 600 + 600 = 1800; an exact 1200 also moves up to 1800.
    const int32_t rounded = low_bits / kStep * kStep + kStep;
    return static_cast<int16_t>(m_timer_value < rounded ? m_timer_value : rounded);
}
