// The random tables file: loaded as a scenario without its own tables loads it, then every
// table the input names drawn from.
#include <string>
#include <string_view>

#include "core/random_tables.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::run_trapping_stops([&] {
        if (!load_random_tables_file(fuzz::write_input("qxtables.tbl", data, size))) return;
        for (size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
            const size_t close = text.find(']', open);
            if (close == std::string_view::npos) break;
            const std::string name(text.substr(open + 1, close - open - 1));
            if (!find_random_table(name)) continue;
            draw_random_table(name);
            draw_random_outcome(name);
        }
    });
    return 0;
}
