// The clock record of a saved state, read back into a clock that loaded the demo's TIME.
#include <string>

#include "core/bin_file.h"
#include "core/params.h"
#include "core/section_index.h"
#include "department/clock_calendar.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::write_input("CLOCK.BIN", data, size);
    fuzz::run_trapping_stops([&] {
        // Loaded on the first input and kept for later ones; an empty index means it still has to
        // be loaded.
        static ParametersFile demo;
        if (demo.index().count() == 0) {
            demo.load(VOSK_DATA "/TOLLMERE.VKB");
            build_section_index(demo);
        }
        // A new clock for each input, so nothing carries over from the one before. The TIME
        // section goes in first, and the record is then read over it.
        ClockCalendar clock;
        clock.LoadTimeSection(demo);
        BinFile file;
        if (!file.OpenRead(path)) return;
        // The date calculations run only on a record the clock accepted.
        if (clock.Load(file)) {
            clock.CurrentTime();
            clock.WorkingDaysThisMonth();
        }
        file.Close();
    });
    return 0;
}
