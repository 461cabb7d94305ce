#pragma once
// The layer's own pseudo-random generator, so that a run repeats from its seed on any machine.
#include <cstdint>

namespace plat {

// The program's one stream. Its state is 1 before any srand.
void srand(uint32_t seed);
// state = state * 214013 + 2531011 (mod 2^32); answers (state >> 16) & 0x7FFF.
int rand();

// A stream of its own, with the same formula, that never disturbs the program's stream.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 1) : m_state(seed) {}
    void seed(uint32_t s) { m_state = s; }
    int next();
    uint32_t state() const { return m_state; }
private:
    uint32_t m_state;
};

}  // namespace plat
