// What the status panes hold and write, without their windows: the reputation history with
// its mean, percentage and saved record, the session countdown, and the pane texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "temp_folder.h"
#include "../core/params_expect_stop.h"
#include "clock_fixture.h"
#include "core/bin_file.h"
#include "core/section_index.h"
#include "department/reputation_history.h"
#include "shell/session_timer.h"
#include "shell/status_pane_texts.h"

using clocktest::at;
using clocktest::build_scenario;

TEST(Reputation, PercentOfTheWeightedMean) {
    struct Case {
        float mean;
        const char* shown;
    };
    // The rows fit three straight stretches: 100 - 100 x mean up to 0.5, then 62.5 - 25 x mean up
    // to 2, then 12.5 - 5 x (mean - 2), never below 0. For 1.3 that is 62.5 - 32.5 = 30. Each text
    // is padded with spaces to eight characters.
    const Case cases[] = {
        {0.0f, "100     "}, {0.4f, "60      "}, {0.5f, "50      "}, {1.3f, "30      "},
        {2.0f, "13      "},  // 12.5 rounds half away from zero
        {3.0f, "8       "},   // 7.5
        {4.5f, "0       "},   // exactly 0
        {5.0f, "0       "},   // 12.5 - 15 is cut to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mean);
        EXPECT_EQ(reputation_text(c.mean), c.shown);
    }
}

TEST(Reputation, StatusSectionGivesHistoryLastValueAndMean) {
    ParametersFile file;
    build_scenario(file, {{"STATUS", "^0.14^0.12^0.15^0.11^0.13^0.12^@"}});
    ReputationHistory reputation;
    reputation.LoadStatusSection(file);
    EXPECT_FLOAT_EQ(reputation.history[0], 0.14f);
    EXPECT_FLOAT_EQ(reputation.last_value, 0.12f);
    // (0.14 + 2 x 0.12 + 3 x 0.15 + 4 x 0.11 + 5 x 0.13 + 6 x 0.12) / 21
    EXPECT_NEAR(reputation.weighted_mean, 2.64 / 21.0, 1e-6);
    // The mean is about 0.1257, so the percentage is 100 - 12.57 = 87.43, shown as 87.
    EXPECT_EQ(reputation_text(reputation.weighted_mean), "87      ");

    reputation.history[5] = 2.1f;  // only the last months weigh much
    // WeightedMean works from the history as it stands now. The sixth value's old share, 6 x 0.12
    // = 0.72, goes out and 6 x 2.1 = 12.6 comes in, which lifts the mean to about 0.69.
    EXPECT_NEAR(reputation.WeightedMean(), (2.64 - 0.72 + 12.6) / 21.0, 1e-6);

    ReputationHistory short_of_one;
    // Five values where six are needed, so the load stops at the sixth.
    build_scenario(file, {{"STATUS", "^0.1^0.1^0.1^0.1^0.1^@"}});
    const Stop stop = expect_stop([&] { short_of_one.LoadStatusSection(file); });
    EXPECT_NE(stop.box.text.find("Item num : 6"), std::string::npos);
}

TEST(Reputation, GoldenBytesAndRoundTrip) {
    TempFolder folder;
    ReputationHistory reputation;
    reputation.weighted_mean = 1.0f;
    reputation.last_value = -2.0f;
    // Multiples of one half have exact binary forms, so the bytes can be written out by hand and
    // the values compared with plain equality.
    for (int i = 0; i < 6; ++i) reputation.history[i] = 0.5f * static_cast<float>(i);
    BinFile out;
    ASSERT_TRUE(out.Create(folder.file("rep.bin")));
    ASSERT_TRUE(reputation.Save(out));
    ASSERT_TRUE(out.Close());
    // The record is eight floats of four bytes, lowest byte first: the mean, the last value, then
    // the six history values from index 0. 1.0 is 0x3f800000 and so appears as 00 00 80 3f. The
    // explicit lengths keep the zero bytes.
    const std::string golden = std::string("\x00\x00\x80\x3f", 4) + std::string("\x00\x00\x00\xc0", 4) +
                               std::string("\x00\x00\x00\x00", 4) + std::string("\x00\x00\x00\x3f", 4) +
                               std::string("\x00\x00\x80\x3f", 4) + std::string("\x00\x00\xc0\x3f", 4) +
                               std::string("\x00\x00\x00\x40", 4) + std::string("\x00\x00\x20\x40", 4);
    const std::string bytes = folder.read("rep.bin");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(ReputationHistory::kRecordSize));
    EXPECT_EQ(bytes, golden);

    ReputationHistory restored;
    BinFile in;
    ASSERT_TRUE(in.OpenRead(folder.file("rep.bin")));
    ASSERT_TRUE(restored.Load(in));
    EXPECT_EQ(restored.weighted_mean, 1.0f);
    EXPECT_EQ(restored.last_value, -2.0f);
    EXPECT_EQ(restored.history[5], 2.5f);

    ReputationHistory untouched;
    untouched.weighted_mean = 0.3f;
    BinFile truncated;
    // 31 bytes are one short of the record. Load must report failure and leave the mean it found
    // in place, not half of a new record.
    ASSERT_TRUE(truncated.OpenRead(folder.put("short.bin", bytes.substr(0, 31))));
    EXPECT_FALSE(untouched.Load(truncated));
    EXPECT_EQ(untouched.weighted_mean, 0.3f);
}

TEST(SessionCountdown, SubtractsElapsedWallClockSeconds) {
    struct Case {
        const char* what;
        bool display_on;
        int32_t left;
        int64_t gap;  // seconds since the mark
        SessionTimer::Tick tick;
        int32_t left_after;
        bool mark_moves;
    };
    // 2 to the power 40 seconds, far outside 32 bits, to show that the result stops at the lowest
    // int32_t and does not wrap round.
    constexpr int64_t kHuge = int64_t{1} << 40;
    // A pass counts only if the display is on, time is left and the gap is positive. kReachedZero
    // is returned once the remainder is 0 or less, and the remainder may go negative: 1 - 5 = -4.
    // The gap of 40000 would be -25536 as a signed 16-bit number and would add time; here 30000 -
    // 40000 = -10000.
    const Case cases[] = {
        {"a normal pass", true, 3600, 5, SessionTimer::Tick::kCounted, 3595, true},
        {"display off", false, 3600, 5, SessionTimer::Tick::kNothing, 3600, false},
        {"nothing left", true, 0, 5, SessionTimer::Tick::kNothing, 0, false},
        {"no gap", true, 3600, 0, SessionTimer::Tick::kNothing, 3600, false},
        {"the clock went back", true, 3600, -30, SessionTimer::Tick::kNothing, 3600, false},
        {"a modal dialog outlasting the time", true, 1, 5, SessionTimer::Tick::kReachedZero, -4, true},
        {"exactly to zero", true, 5, 5, SessionTimer::Tick::kReachedZero, 0, true},
        {"a gap above 16 bits takes time away", true, 30000, 40000, SessionTimer::Tick::kReachedZero, -10000, true},
        {"a huge gap never wraps", true, 30000, kHuge, SessionTimer::Tick::kReachedZero,
         std::numeric_limits<int32_t>::min(), true},
    };
    constexpr int64_t kMark = 1'900'000'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionTimer timer;
        timer.SetSecondsLeft(c.left);
        timer.MarkWallClock(kMark);
        EXPECT_EQ(timer.CountDown(c.display_on, kMark + c.gap), c.tick);
        EXPECT_EQ(timer.SecondsLeft(), c.left_after);
        // The mark moves only when time was taken off. After a pass that counted nothing it stays
        // put, so a later pass measures from the same moment.
        EXPECT_EQ(timer.WallClockMark(), c.mark_moves ? kMark + c.gap : kMark);
    }
}

TEST(SessionCountdown, TimerSectionAndSavedValue) {
    ParametersFile file;
    build_scenario(file, {{"TIMER", "^3600^@"}});
    SessionTimer timer;
    timer.LoadTimerSection(file);
    EXPECT_EQ(timer.TimerValue(), 3600);
    EXPECT_EQ(timer.SecondsLeft(), 3600);

    struct Case {
        int32_t left;
        int16_t timer_value;
        int16_t saved;
    };
    // The saved value is the next full ten minutes above the time left, (left / 600 + 1) x 600,
    // but not more than the section's value. 1250 gives 3 x 600 = 1800, or 1500 when that is the
    // limit; 600 already gives 1200. Only the low 16 bits of the time left count: 4464 / 600 is 7,
    // so 8 x 600 = 4800.
    const Case cases[] = {
        {1250, 3600, 1800}, {1250, 1500, 1500}, {0, 3600, 600}, {599, 3600, 600}, {600, 3600, 1200},
        {3600, 3600, 3600},
        {70000, 32000, 4800},  // 70000's low 16 bits are 4464
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        build_scenario(file, {{"TIMER", "^" + std::to_string(c.timer_value) + "^@"}});
        timer.LoadTimerSection(file);
        // Must follow the load, which sets the time left to the section's own value.
        timer.SetSecondsLeft(c.left);
        EXPECT_EQ(timer.SavedTimerValue(), c.saved);
    }
}

TEST(PaneTexts, CashTimeAndProfit) {
    // Short amounts are padded to nine characters and longer ones are not cut. The minus sign
    // stands before the dollar sign. The lowest int32_t is included because its positive
    // counterpart does not fit the type.
    const std::pair<int32_t, const char*> cash[] = {
        {0, "$0       "},         {999, "$999     "},     {1234, "$1,234   "}, {-1234567, "-$1,234,567"},
        {std::numeric_limits<int32_t>::min(), "-$2,147,483,648"},
    };
    for (const auto& [value, shown] : cash) EXPECT_EQ(cash_text(value), shown) << value;

    // Hours take at least two digits and grow when needed: 360000 / 3600 = 100. For 3725 the parts
    // are 1 x 3600 + 2 x 60 + 5.
    const std::pair<int32_t, const char*> times[] = {
        {3725, "01:02:05"}, {0, "00:00:00"}, {7200, "02:00:00"}, {359999, "99:59:59"}, {360000, "100:00:00"},
        {59, "00:00:59"},
    };
    for (const auto& [value, shown] : times) EXPECT_EQ(time_left_text(value), shown) << value;

    // The last argument is the date order: 0 puts the day first, 1 the month. Unlike the cash
    // text, the minus sign follows the dollar sign and nothing is padded.
    EXPECT_EQ(profit_text(1234567, at(2027, 12, 31), 0), "$1,234,567 (31/12/27)");
    EXPECT_EQ(profit_text(-1234, at(2027, 12, 31), 1), "$-1,234 (12/31/27)");
    EXPECT_EQ(profit_text(0, at(2028, 1, 31), 0), "$0 (31/01/28)");
}

TEST(PaneTexts, RunStateWordsAndColours) {
    struct Case {
        int16_t state;
        const char* text;
        plat::Colorref color;
    };
    // States outside 0 to 3, such as 7 and -1, fall back to the look of Pause.
    const Case cases[] = {
        {0, "Pause", 0xFFFFFF}, {1, "Run", 0x00FF00}, {2, "Hold", 0x0000FF}, {3, "Over", 0x808000},
        {7, "Pause", 0xFFFFFF}, {-1, "Pause", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        std::string text;
        // No row expects colour 0 or an empty text, so the test fails if the function leaves
        // either output unwritten.
        plat::Colorref color = 0;
        run_state_look(c.state, text, color);
        EXPECT_EQ(text, c.text) << c.state;
        EXPECT_EQ(color, c.color) << c.state;
    }
}

TEST(DemoScenarioShellSections, CalendarReputationAndTimer) {
    ParametersFile file;
    ASSERT_TRUE(file.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
    // The sections are looked up through this index, so it is built after the file is loaded and
    // before the first Load call.
    build_section_index(file);
    ClockCalendar clock;
    clock.LoadTimeSection(file);
    EXPECT_EQ(clock.CurrentTime(), at(2027, 3, 1));  // Monday 1 March 2027, 08:00
    EXPECT_EQ(clock.ShiftMode(), SHIFT_8_HOURS);
    EXPECT_EQ(clock.DateOrder(), 0);
    // March 2027 starts on a Monday: four full weeks give 20 working days, and the 29th to the
    // 31st add three more.
    EXPECT_EQ(clock.WorkingDaysInMonth(3), 23);
    ReputationHistory reputation;
    reputation.LoadStatusSection(file);
    EXPECT_EQ(reputation_text(reputation.weighted_mean), "87      ");
    SessionTimer timer;
    timer.LoadTimerSection(file);
    EXPECT_EQ(timer.SecondsLeft(), 7200);
}
