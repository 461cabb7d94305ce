// The shell's state file of a saved session: its bytes, the checks a read makes before
// anything is used, the timer's marker rule, and every cut and flipped byte of a valid file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/byte_codec.h"
#include "core/state_codec.h"
#include "shell/session_header.h"
#include "shell/session_timer.h"

namespace {

// A header that passes the checks of a read; the tests below change one thing in it at a time. The
// marker is left at its default, which the byte test shows to be 2314.
SessionHeader sample_header() {
    SessionHeader h;
    // Seven characters and the closing zero fill the eight-byte field, so the zero is copied too.
    std::memcpy(h.version, "QX_1037", 8);
    h.minute_counter = 1234;
    h.seconds_left = 3000;
    h.saved_timer_value = 3000;
    // Years count from 1900, so 127 is 2027 and this is 1 March 2027, 08:05.
    h.clock.now = SimTime{127, 3, 1, 8, 5};
    h.clock.hours_worked_today = 2;
    h.clock.last_month_seen = 3;
    h.clock.last_year_seen = 127;
    h.clock.working_days_this_year = 1;
    h.clock.working_days_this_month = 1;
    h.clock.month_index_in_year = 1;
    // 0.25 and 0.5 are exact in binary, so their bytes are fixed: 0.25 is 3E800000, written low
    // byte first as 0000803E.
    h.reputation.weighted_mean = 0.25f;
    h.reputation.last_value = 0.5f;
    h.reputation.history[5] = 0.5f;
    return h;
}

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a negative char would give a negative index. D2
    // gives digits[13] and digits[2].
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Fixes the layout: numbers go low byte first and nothing pads the fields. 1234 is hex 04D2 and
// appears as D2040000; 3000 is hex 0BB8 and appears as B80B0000 in four bytes, then as B80B in
// two. The parts add up to 82 bytes: 8 for the id, 14 for the counter and timer fields, 28 for the
// clock and 32 for the reputation. Changing a width or the order of fields breaks files already
// saved.
TEST(SessionHeader, WritesTheWholeFileByteForByte) {
    const std::string bytes = encode_session_header(sample_header());
    ASSERT_EQ(bytes.size(), kSessionHeaderSize);
    EXPECT_EQ(hex(bytes),
              "51585F3130333700"          // id
              "D2040000"                  // minute counter
              "0A090000"                  // marker 2314
              "B80B0000"                  // seconds left
              "B80B"                      // saved timer value
              "7F00030001000800050002000300" "7F00000001000100000000000100"  // clock record
              "0000803E0000003F"          // mean, last value
              "0000000000000000000000000000000000000000" "0000003F");  // history
}

TEST(SessionHeader, MakesTheHeaderOfTheSessionUnderTheCurrentId) {
    SessionTimer timer;
    timer.SetSecondsLeft(1234);
    ClockRecord clock;
    clock.now = SimTime{127, 4, 2, 9, 0};
    ReputationHistory reputation;
    reputation.last_value = 0.75f;
    const SessionHeader h = make_session_header(77, timer, clock, reputation);
    EXPECT_STREQ(h.version, "QX_1037");
    EXPECT_EQ(h.minute_counter, 77);
    EXPECT_EQ(h.marker, kTimerSecondsMarker);
    EXPECT_EQ(h.seconds_left, 1234);
    // Compared with the timer's own answer, so this test does not depend on how that value is
    // derived from the seconds.
    EXPECT_EQ(h.saved_timer_value, timer.SavedTimerValue());
    EXPECT_EQ(h.clock.now, clock.now);
    EXPECT_EQ(h.reputation.last_value, 0.75f);
}

// A countdown that ran past zero is saved as none left, which a resume reads as over.
TEST(SessionHeader, ATimerRunPastZeroIsSavedAsNoneLeft) {
    SessionTimer timer;
    timer.SetSecondsLeft(-7);
    const SessionHeader h = make_session_header(77, timer, ClockRecord{}, ReputationHistory{});
    EXPECT_EQ(h.seconds_left, 0);
    // The zero is put into the sample header, whose other fields are known to pass, so the result
    // depends on the seconds alone. Encoding finishes into its own string before decoding writes
    // to back, so one object can serve as both source and output.
    SessionHeader back = sample_header();
    back.seconds_left = h.seconds_left;
    ASSERT_EQ(decode_session_header(encode_session_header(back), back), HeaderCheck::kRead);
}

TEST(SessionHeader, ReadsBackWhatItWrote) {
    SessionHeader back;
    ASSERT_EQ(decode_session_header(encode_session_header(sample_header()), back), HeaderCheck::kRead);
    // Comparing the encodings covers every field that is written, without listing them here.
    EXPECT_EQ(encode_session_header(back), encode_session_header(sample_header()));
}

struct DamageCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // gets a fresh sample header to change.
    void (*damage)(SessionHeader&);
    HeaderCheck expected;
};

// Rows stand in pairs around a limit where there is one: id 1011 is too old and 1012 is read; 29
// February passes in 128 (2028) and fails in 127 (2027); 0 seconds left passes and -1 fails.
// "QX_10370" fills all eight bytes and so leaves no room for the closing zero.
const DamageCase kDamage[] = {
    {"old id", [](SessionHeader& h) { std::memcpy(h.version, "QX_1011", 8); }, HeaderCheck::kOldVersion},
    {"oldest id", [](SessionHeader& h) { std::memcpy(h.version, "QX_1012", 8); }, HeaderCheck::kRead},
    {"later id", [](SessionHeader& h) { std::memcpy(h.version, "QX_9999", 8); }, HeaderCheck::kRead},
    {"id without its zero", [](SessionHeader& h) { std::memcpy(h.version, "QX_10370", 8); }, HeaderCheck::kDamaged},
    {"id of letters", [](SessionHeader& h) { std::memcpy(h.version, "QX_1A37", 8); }, HeaderCheck::kDamaged},
    {"id of another kind", [](SessionHeader& h) { std::memcpy(h.version, "QY_1037", 8); }, HeaderCheck::kDamaged},
    {"month 13", [](SessionHeader& h) { h.clock.now.month = 13; }, HeaderCheck::kDamaged},
    {"month 0", [](SessionHeader& h) { h.clock.now.month = 0; }, HeaderCheck::kDamaged},
    {"30 February", [](SessionHeader& h) { h.clock.now = SimTime{127, 2, 30, 8, 0}; }, HeaderCheck::kDamaged},
    {"29 February of a leap year", [](SessionHeader& h) { h.clock.now = SimTime{128, 2, 29, 8, 0}; }, HeaderCheck::kRead},
    {"29 February otherwise", [](SessionHeader& h) { h.clock.now = SimTime{127, 2, 29, 8, 0}; }, HeaderCheck::kDamaged},
    {"31 April", [](SessionHeader& h) { h.clock.now = SimTime{127, 4, 31, 8, 0}; }, HeaderCheck::kDamaged},
    {"hour 24", [](SessionHeader& h) { h.clock.now.hour = 24; }, HeaderCheck::kDamaged},
    {"minute 60", [](SessionHeader& h) { h.clock.now.minute = 60; }, HeaderCheck::kDamaged},
    {"last month seen 13", [](SessionHeader& h) { h.clock.last_month_seen = 13; }, HeaderCheck::kDamaged},
    {"negative day counter", [](SessionHeader& h) { h.clock.working_days_this_year = -1; }, HeaderCheck::kDamaged},
    {"negative minute counter", [](SessionHeader& h) { h.minute_counter = -5; }, HeaderCheck::kDamaged},
    {"negative seconds left", [](SessionHeader& h) { h.seconds_left = -1; }, HeaderCheck::kDamaged},
    {"no seconds left", [](SessionHeader& h) { h.seconds_left = 0; }, HeaderCheck::kRead},
    // A file without the marker resumes from its saved value; its seconds are not read.
    {"negative seconds a file without the marker leaves unread",
     [](SessionHeader& h) {
         // With the marker kept, the same -1 is refused, as the row "negative seconds left" shows.
         // The marker therefore has to be looked at before the seconds are judged.
         h.marker = 0;
         h.seconds_left = -1;
     },
     HeaderCheck::kRead},
    {"mean not a number", [](SessionHeader& h) { h.reputation.weighted_mean = std::nanf(""); }, HeaderCheck::kDamaged},
    {"infinite history", [](SessionHeader& h) { h.reputation.history[2] = std::numeric_limits<float>::infinity(); },
     HeaderCheck::kDamaged},
};

TEST(SessionHeader, ChecksTheIdAndEveryRecordBeforeGivingAnything) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        SessionHeader h = sample_header();
        c.damage(h);
        SessionHeader out;
        // A value that the sample's 1234 cannot be mistaken for, so a decode that writes to out
        // before it has finished checking shows up below.
        out.minute_counter = -77;
        // Encoding does not check what it is given, which is what lets a damaged header become a
        // file; the read alone decides.
        EXPECT_EQ(decode_session_header(encode_session_header(h), out), c.expected);
        // Nothing of a refused file reaches the caller.
        if (c.expected != HeaderCheck::kRead) { EXPECT_EQ(out.minute_counter, -77); }
    }
}

// Values every header may hold that the scenario's calendar cannot run from: the eight-hour
// shift never ends a day begun with eight hours worked, and no scenario names 2100.
TEST(SessionHeader, AClockTheScenarioCannotRunIsNamed) {
    // The two calendars differ in shift mode only, so the same eight hours worked are a fault for
    // one and fine for the other. They are declared before the table because its rows hold
    // references to them.
    ClockCalendar eight_hours;
    eight_hours.SetShiftMode(0);
    ClockCalendar round_the_clock;
    round_the_clock.SetShiftMode(1);
    // These headers are about fitness for a given calendar, a separate question from the decode
    // checks. With eight-hour days 7 hours worked still fit and 8 do not. Year 189 (2089) is
    // accepted, while 89 (1989) and 200 (2100) are named as faults, and the last year seen is
    // checked as well as the clock's own year.
    const struct {
        const char* name;
        void (*change)(SessionHeader&);
        const ClockCalendar& calendar;
        const char* fault;
    } cases[] = {
        {"as saved", [](SessionHeader&) {}, eight_hours, ""},
        {"seven hours worked", [](SessionHeader& h) { h.clock.hours_worked_today = 7; }, eight_hours, ""},
        {"eight hours worked", [](SessionHeader& h) { h.clock.hours_worked_today = 8; }, eight_hours,
         "the hours worked today are 8, with working days of 8 hours"},
        {"eight hours worked round the clock", [](SessionHeader& h) { h.clock.hours_worked_today = 8; },
         round_the_clock, ""},
        {"the year 2100", [](SessionHeader& h) { h.clock.now.year = 200; }, eight_hours, "the clock's year is 2100"},
        {"the year 1989", [](SessionHeader& h) { h.clock.now.year = 89; }, eight_hours, "the clock's year is 1989"},
        {"the year 2089", [](SessionHeader& h) { h.clock.now.year = 189; }, eight_hours, ""},
        {"last seen in 2100", [](SessionHeader& h) { h.clock.last_year_seen = 200; }, eight_hours,
         "the last year seen is 2100"},
    };
    for (const auto& c : cases) {
        SessionHeader h = sample_header();
        c.change(h);
        EXPECT_EQ(header_fault_for_calendar(h, c.calendar), c.fault) << c.name;
    }
}

TEST(SessionHeader, RefusesEveryCutAndEveryLongerFile) {
    const std::string bytes = encode_session_header(sample_header());
    // Starts at 0, so a file of no bytes is among the cuts; the last one lacks a single byte.
    for (size_t n = 0; n < bytes.size(); ++n) {
        SessionHeader out;
        EXPECT_EQ(decode_session_header(bytes.substr(0, n), out), HeaderCheck::kDamaged) << n;
    }
    SessionHeader out;
    // Adding the zero as a char makes the string one byte longer, 83 instead of 82. Trailing bytes
    // are refused even when they are zero.
    EXPECT_EQ(decode_session_header(bytes + '\0', out), HeaderCheck::kDamaged);
}

// Every byte flipped in three ways: each file is read or refused, and whatever is read passes
// the same checks again.
TEST(SessionHeader, FlippedBytesAreReadOrRefusedNeverMisread) {
    const std::string bytes = encode_session_header(sample_header());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The masks change the lowest bit, the highest bit and the whole byte. On the minute
        // counter, 01 in its first byte turns 1234 into 1235, which is read; 80 in its last byte
        // makes it negative, which is refused.
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string flipped = bytes;
            flipped[i] = static_cast<char>(flipped[i] ^ mask);
            SessionHeader out;
            if (decode_session_header(flipped, out) == HeaderCheck::kRead) {
                SessionHeader again;
                EXPECT_EQ(decode_session_header(encode_session_header(out), again), HeaderCheck::kRead);
                // A file that is read must encode to the same bytes, so a read may not quietly
                // correct or drop a changed value.
                EXPECT_EQ(encode_session_header(out), flipped);
            }
        }
    }
}

struct TimerCase {
    int32_t marker;
    int32_t saved_seconds;
    int16_t saved_value;
    int32_t scenario_seconds;
    int32_t expected;
};

// The marker must match exactly: 7 is treated like 0. With it the saved seconds win even above the
// scenario's, as 5000 over 3600. Without it the smaller of saved value and scenario seconds is
// taken: 1800 against 3600 gives 1800, 4200 against 3600 gives 3600, and the saved 1234 seconds
// play no part.
TEST(SessionHeader, TheMarkerDecidesWhichTimerValueIsRestored) {
    const TimerCase cases[] = {
        {kTimerSecondsMarker, 1234, 1800, 3600, 1234},  // the seconds themselves
        {kTimerSecondsMarker, 5000, 1800, 3600, 5000},
        {0, 1234, 1800, 3600, 1800},                     // without them, the smaller saved value
        {0, 1234, 4200, 3600, 3600},                     // a larger one keeps the scenario's
        {7, 1234, 3600, 3600, 3600},
    };
    for (const TimerCase& c : cases) {
        SessionHeader h = sample_header();
        h.marker = c.marker;
        h.seconds_left = c.saved_seconds;
        h.saved_timer_value = c.saved_value;
        SessionTimer timer;
        // The scenario's seconds must be in the timer before restore_timer runs, because that is
        // what a file without the marker is compared with.
        timer.SetSecondsLeft(c.scenario_seconds);
        restore_timer(h, timer);
        EXPECT_EQ(timer.SecondsLeft(), c.expected) << c.marker << " " << c.saved_value;
    }
}

}  // namespace
