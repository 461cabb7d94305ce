/*
 * Packs the clock, timer and reputation of a session into a fixed-size header and reads them back,
 * with one layout for both directions. A header is checked in two stages: decode_session_header
 * tests size, version and the ranges that need no scenario, and header_fault_for_calendar tests
 * what depends on the scenario's calendar. restore_timer applies the countdown alone.
 */
#include "shell/session_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/calendar.h"
#include "core/format_text.h"
#include "core/state_codec.h"
#include "core/state_version.h"
#include "shell/session_timer.h"

// The order of the calls is the order of the fields in the bytes, so moving, adding or resizing
// one changes how existing files decode. The layout is built once, on the first call.
const StateLayout<SessionHeader>& session_header_layout() {
    static const StateLayout<SessionHeader> layout = StateLayout<SessionHeader>()
                                                         .field(&SessionHeader::version)
                                                         .field(&SessionHeader::minute_counter)
                                                         .field(&SessionHeader::marker)
                                                         .field(&SessionHeader::seconds_left)
                                                         .field(&SessionHeader::saved_timer_value)
                                                         .record(&SessionHeader::clock, clock_record_layout())
                                                         .record(&SessionHeader::reputation, reputation_record_layout());
    return layout;
}

SessionHeader make_session_header(int32_t minute_counter, const SessionTimer& timer, const ClockRecord& clock,
                                  const ReputationHistory& reputation) {
    SessionHeader header;
    // Copies all eight bytes, the terminating zero included, which is_well_formed_id insists on
    // when the header is read.
    std::memcpy(header.version, kCurrentStateVersion, sizeof header.version);
    header.minute_counter = minute_counter;
    // Tells timer_in_range and restore_timer that seconds_left is to be used.
    header.marker = kTimerSecondsMarker;
    // A countdown can run past zero before the run stops; the session is over all the same.
    header.seconds_left = std::max(timer.SecondsLeft(), 0);
    header.saved_timer_value = timer.SavedTimerValue();
    header.clock = clock;
    header.reputation = reputation;
    return header;
}

std::string encode_session_header(const SessionHeader& header) {
    ByteWriter out;
    session_header_layout().encode(header, out);
    return out.bytes();
}

namespace {

// "QX_", four digits and the terminating zero.
bool is_well_formed_id(const char (&id)[8]) {
    if (std::memcmp(id, "QX_", 3) != 0 || id[7] != '\0') return false;
    for (int i = 3; i < 7; ++i)
        if (id[i] < '0' || id[i] > '9') return false;
    return true;
}

bool in_range(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool clock_in_range(const ClockRecord& c) {
    const SimTime& now = c.now;
    if (!in_range(now.month, 1, 12) || now.year < 0) return false;
    // days_in_month is given no year, so February is settled here. The month was checked above, so
    // the call sees a valid month.
    const int32_t month_days = now.month == 2 ? (is_leap_year(now.year) ? 29 : 28) : days_in_month(now.month);
    if (!in_range(now.day, 1, month_days) || !in_range(now.hour, 0, 23) || !in_range(now.minute, 0, 59)) return false;
    if (!in_range(c.last_month_seen, 1, 12) || !in_range(c.month_index_in_year, 0, 12)) return false;
    for (int16_t counter : {c.hours_worked_today, c.last_year_seen, c.year_counter, c.working_days_this_year,
                            c.working_days_this_month, c.working_days_last_month, c.months_elapsed})
        if (counter < 0) return false;
    return true;
}

// The seconds a resume takes from a file that carries them: none left is a session over,
// fewer than none is no timer this program writes.
bool timer_in_range(const SessionHeader& h) { return h.marker != kTimerSecondsMarker || h.seconds_left >= 0; }

bool reputation_in_range(const ReputationHistory& r) {
    if (!std::isfinite(r.weighted_mean) || !std::isfinite(r.last_value)) return false;
    for (float value : r.history)
        if (!std::isfinite(value)) return false;
    return true;
}

}  // namespace

HeaderCheck decode_session_header(std::string_view bytes, SessionHeader& header) {
    const StateLayout<SessionHeader>& layout = session_header_layout();
    if (bytes.size() != kSessionHeaderSize) return HeaderCheck::kDamaged;
    // Decoded into a local, so the caller's header changes only when every check has passed.
    SessionHeader read;
    // Every field of the current layout is in every readable file: the size is fixed.
    ByteReader in(bytes);
    if (!layout.decode(read, in, kCurrentStateVersion)) return HeaderCheck::kDamaged;
    if (!is_well_formed_id(read.version)) return HeaderCheck::kDamaged;
    // Asked before the range checks, so a well-formed id of an unreadable version answers
    // kOldVersion even if other fields are out of range. The 7 leaves out the terminating zero.
    if (!is_readable_state_version(std::string_view(read.version, 7))) return HeaderCheck::kOldVersion;
    if (read.minute_counter < 0 || !clock_in_range(read.clock) || !reputation_in_range(read.reputation))
        return HeaderCheck::kDamaged;
    if (!timer_in_range(read)) return HeaderCheck::kDamaged;
    header = read;
    return HeaderCheck::kRead;
}

// Answers the first fault found as text, or an empty string when there is none.
std::string header_fault_for_calendar(const SessionHeader& header, const ClockCalendar& calendar) {
    // Years since 1900 of the dates a scenario can name.
    constexpr int16_t kFirstYear = 90, kLastYear = 189;
    const ClockRecord& c = header.clock;
    // Stored years count from 1900: 90 is 1990 and 189 is 2089, and both are accepted.
    if (c.now.year < kFirstYear || c.now.year > kLastYear)
        return format_text("the clock's year is %d", c.now.year + 1900);
    if (c.last_year_seen < kFirstYear || c.last_year_seen > kLastYear)
        return format_text("the last year seen is %d", c.last_year_seen + 1900);
    int16_t longest_day = 0;
    for (int16_t weekday = 1; weekday <= 7; ++weekday) longest_day = std::max(longest_day, calendar.WorkingHours(weekday));
    // A full day's hours are refused as well: with a longest day of 8, 7 passes and 8 does not. If
    // no weekday has working hours, even 0 is refused.
    if (c.hours_worked_today >= longest_day)
        return format_text("the hours worked today are %d, with working days of %d hours", c.hours_worked_today,
                           longest_day);
    return {};
}

void restore_timer(const SessionHeader& header, SessionTimer& timer) {
    // With the marker the stored seconds replace the timer's, up or down. Without it the saved
    // value can only shorten the countdown: with 500 left, 300 sets 300 and 700 changes nothing.
    if (header.marker == kTimerSecondsMarker)
        timer.SetSecondsLeft(header.seconds_left);
    else if (header.saved_timer_value < timer.SecondsLeft())
        timer.SetSecondsLeft(header.saved_timer_value);
}
