#pragma once
// The demo saved on its last afternoon of March and resumed as Open Session resumes it, one of
// its five state files replaced: what the fuzz campaign over the saved-session readers runs
// for each input, and what the tests replay its findings through.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "wired_session.h"

namespace demo_resume {

// The session header, then the departments' files in the order the save writes them.
inline constexpr const char* kExtensions[] = {".MGR", ".PRC", ".MRK", ".PRD", ".FNC"};
inline constexpr size_t kFiles = std::size(kExtensions);

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The demo run to 14:00 of 31 March and saved as `base`.VKB with its state files.
inline bool save_demo(const std::string& base) {
    WiredSession session("TOLLMERE.VKB");
    session.run_until(SimTime{127, 3, 31, 14, 0});
    return session.view.SaveSession(base + ".VKB", false);
}

// The saved session copied to `base`, the file the input's first byte chooses (modulo five)
// replaced by the rest of the input. False for an empty input.
inline bool write_damaged_copy(const std::string& saved, const std::string& base, std::string_view input) {
    if (input.empty()) return false;
    const size_t chosen = static_cast<unsigned char>(input[0]) % kFiles;
    write_file(base + ".VKB", file_bytes(saved + ".VKB"));
    for (size_t i = 0; i < kFiles; ++i)
        write_file(base + kExtensions[i], i == chosen ? input.substr(1) : file_bytes(saved + kExtensions[i]));
    return true;
}

// As the tests' run_until, but bounded: a session that is over, or a clock that a damaged
// record stopped, ends the run instead of holding it for ever.
inline void run_until(WiredSession& session, SimTime until) {
    // Two days of minutes are more than any run here asks for.
    for (int step = 0; step < 2 * 24 * 60 && compare_dates(session.clock.CurrentTime(), until) == 0; ++step) {
        session.run.Step(0);
        if (session.run.RunState() == RUN_HOLD) session.run.RestoreHold();
        if (session.run.RunState() == RUN_OVER) return;
    }
}

// Opens `base`.VKB as Open Session does; what the resume accepts runs through the month's close
// into the first morning of April, Finance working out its statements and graph figures on it.
inline void resume_and_run(WiredSession& session) {
    FinanceModel& finance = session.company.finance;
    for (const int16_t letter : {REPORT_CURRENT_YEAR, REPORT_LAST_YEAR, REPORT_ACCUMULATED}) {
        finance.compute_profit(letter, 0);
        finance.compute_profit(letter, 1);
    }
    finance.summary_graph_values();
    finance.compute_eva();
    run_until(session, SimTime{127, 4, 1, 9, 0});
    finance.retake_live_snapshots();
    finance.summary_graph_values();
}

}  // namespace demo_resume
