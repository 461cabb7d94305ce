// The run log: a log file read back as the session report reads it.
#include <string>
#include <vector>

#include "core/run_log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::write_input("RUN.LOG", data, size);
    fuzz::run_trapping_stops([&] {
        LogFile log(path);
        std::string scenario, date;
        std::vector<std::vector<std::string>> decisions, part_sums;
        std::vector<LogSummary> summaries;
        log.Load(scenario, date, decisions, part_sums, summaries);
    });
    return 0;
}
