// The learning-level file "VOSK.LRN" read from the program's folder; a file that loads is
// written back as a level's end writes it and read again, as the next start reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "shell/learning_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_input(LEARNING_FILE_NAME, data, size);
    fuzz::run_trapping_stops([] {
        LearningTables tables;
        if (load_learning_file(fuzz::input_folder(), tables) != LearnLoad::loaded) return;
        learning_file_text(tables);
        if (!write_learning_file(tables)) return;
        load_learning_file(fuzz::input_folder(), tables);
    });
    return 0;
}
