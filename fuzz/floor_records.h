#pragma once
// The floor's saved records read into the floor of a freshly started demo session, so a record
// that leaves the floor inconsistent is caught by the steps that follow.
#include <functional>
#include <string>

#include "core/bin_file.h"
#include "demo_session.h"
#include "production/production_model.h"
#include "wired_session.h"

namespace fuzz {

// Starts the demo, opens the input as a state file and hands both to the reader; when it
// accepts the record, the session runs a few minutes on it.
inline void read_into_demo_floor(const uint8_t* data, size_t size,
                                 const std::function<bool(ProductionModel&, BinFile&)>& reader) {
    const std::string path = write_input("FLOOR.BIN", data, size);
    run_trapping_stops([&] {
        WiredSession session("TOLLMERE.VKB");
        BinFile file;
        if (!file.OpenRead(path)) return;
        const bool accepted = reader(session.company.production, file);
        file.Close();
        if (!accepted) return;
        for (int minute = 0; minute < 30; ++minute) session.run.Step(0);
    });
}

}  // namespace fuzz
