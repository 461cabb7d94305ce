#pragma once
// Failures of the file system a test can bring about where the real ones cannot be had at will:
// a disk that fills up part-way through a write, a folder that refuses new files even to the
// administrator, a rename the system will not do. The file layer asks here before each write,
// create, link and rename; with nothing set every answer lets the operation through.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace file_faults {
// How many of the n bytes a write may put before the disk counts as full (n when unlimited).
size_t writable_bytes(size_t n);
// The bytes a write put, taken from what is left.
void count_written(size_t n);
// Whether a new entry in the folder holding path must be refused.
bool folder_refused(std::string_view path);
// Whether renaming from onto to must be refused.
bool rename_refused(std::string_view from, std::string_view to);
}  // namespace file_faults

namespace core_testing {
// Writes stop, as on a full disk, once this many more bytes have been written; below 0: no limit.
void limit_written_bytes(int64_t bytes);
// Files, links and renames into this folder are refused; empty: none.
void refuse_folder(std::string folder);
// Renames the predicate answers true for are refused; empty: none.
void refuse_renames(std::function<bool(std::string_view from, std::string_view to)> refused);
// Every failure above is forgotten.
void clear_file_faults();
}  // namespace core_testing
