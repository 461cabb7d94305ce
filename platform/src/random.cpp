// The layer's generator: the classic linear congruential step, so that a seed gives the same
// stream on every machine.
#include "plat/random.h"

namespace plat {
namespace {

RandomGenerator& program_stream() {
    static RandomGenerator stream;
    return stream;
}

}  // namespace

int RandomGenerator::next() {
    m_state = m_state * 214013u + 2531011u;  // unsigned: wraps mod 2^32
    return static_cast<int>((m_state >> 16) & 0x7FFFu);
}

void srand(uint32_t seed) { program_stream().seed(seed); }

int rand() { return program_stream().next(); }

}  // namespace plat
