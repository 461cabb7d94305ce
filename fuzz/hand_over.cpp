// The companion's hand-over file "WIZBIN.TMP" as the simulator's frame reads it: one whole
// block, its code and its text, and the numbers of a menu or combo walk taken from the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/fields.h"
#include "fuzz_support.h"
#include "shell/companion_link.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::write_input("WIZBIN.TMP", data, size);
    fuzz::run_trapping_stops([&] {
        CommandBlock block;
        if (!read_companion_command(block, path)) return;
        std::string field;
        for (int n = 1; n <= 4; ++n) get_field(block.text, n, field, ',');
    });
    return 0;
}
