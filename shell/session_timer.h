#pragma once
// The session's countdown: the scenario's TIMER seconds, the seconds left and the wall-clock
// mark from which elapsed seconds are taken. Counted in 32 bits, so a long gap (a dialog left
// open for hours) only ever takes time away.
#include <cstdint>

class ParametersFile;

class SessionTimer {
public:
    enum class Tick { kNothing, kCounted, kReachedZero };

    // TIMER item 1 (16-bit seconds) becomes the seconds left. A missing section or item
    // stops the program with the data-loading report.
    void LoadTimerSection(const ParametersFile& file);
    // Wall-clock seconds from which the next countdown measures.
    void MarkWallClock(int64_t now) { m_mark = now; }
    // Takes the seconds elapsed since the mark off the seconds left and moves the mark; nothing
    // with the display off, no time left, or no time elapsed.
    Tick CountDown(bool display_on, int64_t now);
    void AddSeconds(int32_t seconds) { m_seconds_left += seconds; }

    // The value a saved session keeps for files without the seconds themselves: the seconds
    // left (16 bits) rounded up to the next ten minutes, at most the TIMER value.
    int16_t SavedTimerValue() const;

    int16_t TimerValue() const { return m_timer_value; }
    int32_t SecondsLeft() const { return m_seconds_left; }
    void SetSecondsLeft(int32_t seconds) { m_seconds_left = seconds; }
    int64_t WallClockMark() const { return m_mark; }

private:
    int16_t m_timer_value = 0;
    int32_t m_seconds_left = 0;
    int64_t m_mark = 0;
};
