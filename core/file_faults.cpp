/*
 * Keeps the failures set through core_testing and answers the file layer from them. The write
 * limit is a running budget: writable_bytes caps a write and count_written then lowers the budget
 * by what was really put.
 */
#include "core/file_faults.h"

#include <algorithm>

#include "core/file_io.h"

namespace {

int64_t g_write_budget = -1;
std::string g_refused_folder;
std::function<bool(std::string_view, std::string_view)> g_refused_rename;

std::string folder_of(std::string_view path) {
    const size_t start = last_component_start(path);
    return start == 0 ? std::string(".") : std::string(path.substr(0, start - 1));
}

}  // namespace

namespace file_faults {

size_t writable_bytes(size_t n) {
    if (g_write_budget < 0) return n;
    // A budget of 5 lets 5 of 8 bytes through; once they are counted the next answer is 0.
    return std::min(n, static_cast<size_t>(g_write_budget));
}

void count_written(size_t n) {
    // Stops at 0, since a budget below 0 would mean no limit.
    if (g_write_budget >= 0) g_write_budget -= std::min(g_write_budget, static_cast<int64_t>(n));
}

// Compared as text, so the folder must be spelled as in the path, without a trailing slash.
bool folder_refused(std::string_view path) { return !g_refused_folder.empty() && folder_of(path) == g_refused_folder; }

bool rename_refused(std::string_view from, std::string_view to) {
    return folder_refused(to) || (g_refused_rename && g_refused_rename(from, to));
}

}  // namespace file_faults

namespace core_testing {
void limit_written_bytes(int64_t bytes) { g_write_budget = bytes; }
void refuse_folder(std::string folder) { g_refused_folder = std::move(folder); }
void refuse_renames(std::function<bool(std::string_view, std::string_view)> refused) {
    g_refused_rename = std::move(refused);
}
void clear_file_faults() {
    g_write_budget = -1;
    g_refused_folder.clear();
    g_refused_rename = nullptr;
}
}  // namespace core_testing
