/*
 * Names a scenario's log files and decides whether a run replaces the stored best one. Names are
 * probed through resolve_read_path, the same lookup that opens the stored best file, and
 * update_best_file ends in copy_binary_file, which reports its own failure.
 */
#include "shell/run_log_names.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/file_io.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "plat/msgbox.h"
#include "shell/atomic_file_set.h"
#include "shell/shell_sections.h"

namespace {

constexpr int kLogNames = 100;
constexpr float kBestRunScore = 80.0f;

bool name_taken(const std::string& path) {
    // The error_code form does not throw on a failed query; such a name counts as free.
    std::error_code error;
    return std::filesystem::exists(resolve_read_path(path), error);
}

}  // namespace

std::string run_log_name(const std::string& scenario, int n) {
    return session_base_name(scenario) + format_text(".%03d", n);
}

std::string next_log_name(const std::string& scenario) {
    // Tries .000 to .099; the lowest free number wins, so a gap is refilled first.
    for (int n = 0; n < kLogNames; ++n) {
        std::string name = run_log_name(scenario, n);
        if (!name_taken(name)) return name;
    }
    return {};
}

std::string best_run_name(const std::string& scenario) { return session_base_name(scenario) + ".0bs"; }

std::string best_file_name(const std::string& scenario) { return scenario + ".0bs"; }

bool copy_binary_file(const std::string& source, const std::string& target) {
    AtomicFileSet files;
    // add_copy takes the target first, the reverse of this function.
    files.add_copy(target, source);
    if (files.commit()) return true;
    plat::message_box(0, "Couldn't open file", "Error", plat::MB_OK);
    return false;
}

void update_best_file(const std::string& scenario, const std::string& log_path, float score, int32_t profit) {
    if (score < kBestRunScore) return;
    const std::string best = best_run_name(scenario);
    if (name_taken(best)) {
        std::string stored_scenario, date;
        std::vector<std::vector<std::string>> decisions, part_sums;
        std::vector<LogSummary> summaries;
        LogFile stored(resolve_read_path(best));
        if (!stored.Load(stored_scenario, date, decisions, part_sums, summaries) || summaries.empty() ||
            summaries.back().fields.size() < 3) {
            message_box_tr(0, "Error in Best File - Something is wrong - erase it and restart!!!", "Error", plat::MB_OK);
            return;
        }
        // The last summary's third field is compared as the profit: with 5000 stored, 5000 returns
        // here and 5001 goes on to the copy. With no best file yet, this block is skipped and the
        // run is copied.
        if (parse_int32(summaries.back().fields[2]) >= profit) return;
    }
    copy_binary_file(log_path, best);
}
