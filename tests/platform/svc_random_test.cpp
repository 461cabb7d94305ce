/*
 * Compares plat::rand and plat::RandomGenerator with a second, plain implementation of the same
 * generator. One helper computes the numbers that belong to a seed and the other draws them from
 * the layer, so tests can compare whole vectors. The stream behind plat::rand is shared by the
 * whole process, which is why the tests that draw from it call plat::srand first, apart from the
 * unseeded one, which runs in a process of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "plat/random.h"

namespace {

// The generator's formula written out independently of the code under test.
std::vector<int> expected_stream(uint32_t seed, int count) {
    std::vector<int> out;
    uint64_t state = seed;
    for (int i = 0; i < count; ++i) {
        // The modulo keeps the low 32 bits, and 64 bits hold the product without overflow. From
        // seed 1 the state becomes 2745024, and shifting that by 16 gives 41, the first number.
        state = (state * 214013 + 2531011) % 4294967296ull;
        out.push_back(static_cast<int>((state >> 16) & 0x7FFF));
    }
    return out;
}

std::vector<int> program_stream(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(plat::rand());
    return out;
}

}  // namespace

// In a freshly started process (the test program run again for this test alone), before
// anything has seeded the program's stream.
TEST(SvcRandom, UnseededStreamEqualsSeedOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::vector<int> unseeded = program_stream(5);
            std::_Exit(unseeded == expected_stream(1, 5) && unseeded.front() == 41 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SvcRandom, SeededStreamFollowsFormula) {
    for (uint32_t seed : {0u, 1u, 2u, 42u, 12345u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        plat::srand(seed);
        EXPECT_EQ(program_stream(20), expected_stream(seed, 20));
    }
}

TEST(SvcRandom, ResultsStayInRange) {
    plat::srand(987654321u);
    for (int i = 0; i < 10000; ++i) {
        const int r = plat::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 0x7FFF);
    }
}

TEST(SvcRandom, GeneratorsAndProgramStreamAreIndependent) {
    plat::srand(7);
    // Generator a and the program's stream start from the same seed, so if they shared a state,
    // each would skip the numbers the other had drawn.
    plat::RandomGenerator a(7);
    plat::RandomGenerator b(99);
    std::vector<int> from_a;
    std::vector<int> from_b;
    std::vector<int> from_program;
    // Interleaved draws: no stream may move another.
    for (int i = 0; i < 10; ++i) {
        from_a.push_back(a.next());
        from_b.push_back(b.next());
        from_program.push_back(plat::rand());
    }
    EXPECT_EQ(from_a, expected_stream(7, 10));
    EXPECT_EQ(from_b, expected_stream(99, 10));
    EXPECT_EQ(from_program, expected_stream(7, 10));
}

TEST(SvcRandom, GeneratorDefaultsToSeedOneAndReseeds) {
    plat::RandomGenerator g;
    EXPECT_EQ(g.state(), 1u);
    EXPECT_EQ(g.next(), expected_stream(1, 1)[0]);
    g.seed(5);
    EXPECT_EQ(g.state(), 5u);
    EXPECT_EQ(g.next(), expected_stream(5, 1)[0]);
}
