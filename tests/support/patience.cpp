#include "patience.h"
#include <cstdlib>
#include <string>

namespace {

// A machine loaded to three times its cores gives a test about a third of a core, and the
// sanitizers slow it again: ten times the idle wait leaves room for both.
constexpr uint32_t kRoom = 10;

uint32_t time_scale() {
    const char* text = std::getenv("VOSK_TEST_TIME_SCALE");
    if (text == nullptr || *text == '\0') return 1;
    char* end = nullptr;
    const unsigned long scale = std::strtoul(text, &end, 10);
    return (*end == '\0' && scale >= 1 && scale <= 1000) ? static_cast<uint32_t>(scale) : 1;
}

}  // namespace

uint32_t patience_ms(uint32_t ms) {
    static const uint32_t scale = time_scale();
    const uint64_t stretched = static_cast<uint64_t>(ms) * kRoom * scale;
    return stretched > UINT32_MAX / 2 ? UINT32_MAX / 2 : static_cast<uint32_t>(stretched);
}
