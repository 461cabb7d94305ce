// The floor's unit record: read for the demo's first machine and taken over by its first unit.
#include "floor_records.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_session_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_into_demo_floor(data, size, [](ProductionModel& model, BinFile& file) {
        RMachine* machine = model.machines().Get(0);
        RUnit read;
        if (!RUnit::read_state(file, *machine, read)) return false;
        machine->unit(0)->take_state(read);
        return true;
    });
    return 0;
}
