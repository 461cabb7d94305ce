// The floor's machine record: read into the demo's first machine.
#include "core/state_version.h"
#include "floor_records.h"
#include "production/floor/r_machine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_session_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_into_demo_floor(data, size, [](ProductionModel& model, BinFile& file) {
        return model.machines().Get(0)->load_state(file, kCurrentStateVersion);
    });
    return 0;
}
