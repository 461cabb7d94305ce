#pragma once
// The shell's own state file of a saved session (".MGR"): the version id, the minute counter,
// the timer, the clock's record and the reputation's, 82 bytes in one table that both the
// writer and the reader follow. A file is checked whole before anything of it is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "department/clock_calendar.h"
#include "department/reputation_history.h"

template <class R>
class StateLayout;
class SessionTimer;

// Tells a file that holds the timer's seconds from an older one that holds only the rounded
// saved value.
constexpr int32_t kTimerSecondsMarker = 2314;
constexpr size_t kSessionHeaderSize = 82;

struct SessionHeader {
    char version[8] = {};
    int32_t minute_counter = 0;
    int32_t marker = kTimerSecondsMarker;
    int32_t seconds_left = 0;
    int16_t saved_timer_value = 0;
    ClockRecord clock;
    ReputationHistory reputation;
};

const StateLayout<SessionHeader>& session_header_layout();

// The header of the session as it stands, under the current id.
SessionHeader make_session_header(int32_t minute_counter, const SessionTimer& timer, const ClockRecord& clock,
                                  const ReputationHistory& reputation);
std::string encode_session_header(const SessionHeader& header);

enum class HeaderCheck {
    kRead,        // whole, of a readable id, every record in range
    kDamaged,     // the wrong length, a malformed id or a value out of range
    kOldVersion,  // a well-formed id older than the oldest the program reads
};
// Decodes the file's bytes into header, checking everything before the caller uses any of it.
HeaderCheck decode_session_header(std::string_view bytes, SessionHeader& header);

// What the scenario's calendar cannot run from: a clock outside the years a scenario can name
// (1990 to 2089), or more hours worked today than the shift mode's longest working day has.
// The item and its value, or empty when the header fits.
std::string header_fault_for_calendar(const SessionHeader& header, const ClockCalendar& calendar);

// The seconds left after a resume: the saved seconds when the file carries them, otherwise the
// saved value when it is below what the scenario's TIMER gave.
void restore_timer(const SessionHeader& header, SessionTimer& timer);
