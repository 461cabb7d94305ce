// The parameters reader: a scenario file read and indexed as a session reads it, then every
// section taken apart topic by topic, record by record and item by item with every typed read.
#include <string>

#include "core/params.h"
#include "core/section_index.h"
#include "fuzz_support.h"

namespace {

void read_items(const std::string& record) {
    const int16_t items = count_items(record);
    for (int16_t n = 1; n <= items && n <= 12; ++n) {
        fuzz::run_trapping_stops([&] { get_item_long(n, record); });
        fuzz::run_trapping_stops([&] { get_item_as<int16_t>(n, record); });
        fuzz::run_trapping_stops([&] { get_item_count(n, record, 0, 255); });
        fuzz::run_trapping_stops([&] { get_item_float(n, record); });
        fuzz::run_trapping_stops([&] { get_item_char(n, record); });
    }
    // One past the last.
    fuzz::run_trapping_stops([&] { get_item_long(static_cast<int16_t>(items + 1), record); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParametersFile file;
    if (!file.load(fuzz::write_input("PARAMS.VKB", data, size))) return 0;
    build_section_index(file);
    fuzz::run_trapping_stops([&] { require_closing_section(file); });
    for (int16_t i = 0; i < file.index().count() && i < 32; ++i) {
        const std::string name = file.index().Get(i)->name;
        std::string section;
        int32_t length = 0;
        if (!read_section(file, name, section, length, 0)) continue;
        const int16_t records = count_records(section);
        for (int16_t topic = 1; topic <= 3; ++topic)
            for (int16_t r = 1; r <= records + 1 && r <= 8; ++r) {
                std::string record;
                bool read = false;
                fuzz::run_trapping_stops([&] {
                    get_record(topic, r, section, record);
                    read = true;
                });
                if (read) read_items(record);
            }
    }
    return 0;
}
