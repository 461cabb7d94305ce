// Empirical distributions: thresholds, draws, events and their saved record.
#include <gtest/gtest.h>

#include "floor_fixture.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/random.h"
#include "production/floor/r_random.h"
#include "scoped_message_box_scripting.h"

namespace {

// The numbers a call takes from the system stream, found by replaying the stream.
template <class Call>
int numbers_taken(uint32_t seed, Call call) {
    // Restarting the stream here lets the replay below follow the same numbers. The number drawn
    // after the call marks where the call stopped: if it is the second one of the replay, the call
    // took one.
    plat::srand(seed);
    call();
    int after = plat::rand();
    plat::RandomGenerator replay(seed);
    // The index of the first match is the count, so the seed must not give the same number twice
    // within these four. Up to three numbers taken can be told apart; -1 means the mark was not
    // found.
    for (int taken = 0; taken < 4; ++taken)
        if (replay.next() == after) return taken;
    return -1;
}

// Two thresholds serve three outcomes. The last outcome gets 32767, the top of the number range,
// so that a draw finds an outcome whatever number comes up.
TEST(RRandom, RowBecomesThresholdsEndingAt32767) {
    RRandom table;
    set_outcomes(table, {8000, 20000}, {50, 100, 150});
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.threshold(0), 8000);
    EXPECT_EQ(table.threshold(1), 20000);
    EXPECT_EQ(table.threshold(2), 32767);
}

TEST(RRandom, DrawTakesFirstOutcomeAtOrAboveTheNumber) {
    RRandom table;
    set_outcomes(table, {8000, 20000}, {50, 100, 150});
    struct Case {
        int number;
        int16_t value;
    };
    // Both sides of each threshold are tried, because a threshold still belongs to its own
    // outcome: 8000 gives 50 and 8001 gives 100.
    for (Case c : {Case{0, 50}, Case{8000, 50}, Case{8001, 100}, Case{20000, 100}, Case{20001, 150},
                   Case{32767, 150}}) {
        seed_next_number(c.number);
        EXPECT_EQ(table.draw(), c.value) << "number " << c.number;
    }
}

TEST(RRandom, SingleOutcomeAlwaysDrawn) {
    RRandom table;
    set_single_outcome(table, 75);
    for (int number : {0, 16384, 32767}) {
        seed_next_number(number);
        EXPECT_EQ(table.draw(), 75);
    }
}

TEST(RRandom, CountOutsideOneTo255IsRefused) {
    RRandom table;
    set_single_outcome(table, 5);
    int16_t values[256] = {};
    uint16_t thresholds[256] = {};
    EXPECT_FALSE(table.set_outcomes(0, thresholds, values));
    EXPECT_FALSE(table.set_outcomes(256, thresholds, values));
    // A refused count must leave the table as it was, here with the single outcome set at the
    // start.
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(table.set_outcomes(255, thresholds, values));
    // The thresholds passed in were all 0, so the 32767 shows that the last one is set whatever
    // the caller gives.
    EXPECT_EQ(table.threshold(254), 32767);
}

TEST(RRandom, DrawTakesOneNumber) {
    RRandom table;
    set_outcomes(table, {100}, {1, 2});
    EXPECT_EQ(numbers_taken(77, [&] { table.draw(); }), 1);
}

// The event fires when the first number is above the threshold. The second number then picks a
// percentage of the base: up to 16000 it is 3, above that 150. A result of 0 can mean no event or
// an event truncated to nothing, which the count of numbers tells apart.
TEST(RRandom, EventTakesASecondNumberOnlyWhenItFires) {
    RRandom table;
    set_outcomes(table, {16000}, {3, 150});
    struct Case {
        int16_t threshold;
        int first;        // the first number
        int second_low;   // range of the second number
        int second_high;
        uint16_t base;
        uint16_t result;
        int taken;
    };
    const Case cases[] = {
        {32767, 32767, 0, 32767, 30, 0, 1},      // 32767 never fires
        {100, 100, 0, 32767, 30, 0, 1},          // at the threshold: no event
        {100, 101, 16001, 32767, 45, 67, 2},     // 45 x 150 / 100 = 67.5, truncated
        {-1, 0, 0, 16000, 30, 0, 2},             // always fires; 30 x 3 / 100 = 0.9 gives 0
        {-1, 0, 16001, 32767, 30, 45, 2},
        {-2, 0, 16001, 32767, 65535, 32766, 2},  // 98302.5 wraps into 16 bits
    };
    for (const Case& c : cases) {
        // The first number is pinned to one value, while the second may lie anywhere in the range
        // of the wanted outcome. numbers_taken starts the stream from this seed again, so earlier
        // cases have no influence.
        uint32_t seed = seed_next_numbers({{c.first, c.first}, {c.second_low, c.second_high}});
        uint16_t result = 0;
        EXPECT_EQ(numbers_taken(seed, [&] { result = table.draw_event(c.threshold, c.base); }), c.taken)
            << "threshold " << c.threshold << ", first number " << c.first;
        EXPECT_EQ(result, c.result) << "threshold " << c.threshold << ", first number " << c.first;
    }
}

TEST(RRandom, RecordIsCountThenThresholdsThenValues) {
    RRandom table;
    set_outcomes(table, {8000, 20000}, {50, 100, -150});
    StateFiles files;
    std::string bytes = files.write([&](BinFile& f) { return table.save_state(f); });
    std::string golden = std::string(1, '\x03') + le16(8000) + le16(20000) + le16(32767) + le16(50) + le16(100) +
                         le16(-150);
    EXPECT_EQ(bytes, golden);
    EXPECT_EQ(bytes.size(), 1u + 4u * 3u);

    RRandom back;
    ASSERT_TRUE(files.read(bytes, [&](BinFile& f) { return back.load_state(f); }));
    ASSERT_EQ(back.count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(back.threshold(k), table.threshold(k));
        EXPECT_EQ(back.value(k), table.value(k));
    }
}

TEST(RRandom, RecordWithoutOutcomesOrCutShortIsRefused) {
    StateFiles files;
    // Count 0 needs an explicit length, since a plain literal would end at the zero byte and
    // repeat the empty case. The second record has 7 of the 9 bytes that two outcomes take.
    const std::string refused[] = {
        std::string(1, '\0'),                                       // count 0
        std::string(1, '\x02') + le16(100) + le16(32767) + le16(5),  // a value missing
        std::string(),
    };
    for (const std::string& bytes : refused) {
        RRandom table;
        set_single_outcome(table, 42);
        EXPECT_FALSE(files.read(bytes, [&](BinFile& f) { return table.load_state(f); }));
        ASSERT_EQ(table.count(), 1);
        EXPECT_EQ(table.value(0), 42);
    }
}

TEST(RRandom, OutcomesThatCannotBeAllocatedStopWithCode101) {
    const ScopedMessageBoxScripting scripted_boxes;
    plat::testing::ExitTrap trap;
    RRandom table;
    int16_t value = 1;
    int code = 0;
    // Set right before the call, so that no other allocation uses up the failure.
    core_testing::fail_next_allocations(1);
    // The trap turns the end of the process into an exception, which lets the test read the exit
    // code. A code still 0 afterwards means the call returned.
    try {
        table.set_outcomes(1, nullptr, &value);
    } catch (const plat::testing::ProcessExit& e) {
        code = e.code;
    }
    core_testing::clear_allocation_failures();
    EXPECT_EQ(code, 101);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "can't allocate memory for rrandom data");
}

}  // namespace
