#pragma once
// The names of a scenario's run logs and best run, the best-run rule and the checked copy it
// uses. Every name is cut from the scenario's file name at the first '.' of its last part.
#include <cstdint>
#include <string>

// The scenario's base name and ".%03d" of n.
std::string run_log_name(const std::string& scenario, int n);
// The first of the 100 numbered names with no file of that name in any letter case; empty
// when all are taken.
std::string next_log_name(const std::string& scenario);
// The best run's file: the base name and ".0bs".
std::string best_run_name(const std::string& scenario);
// The scenario's whole name and ".0bs".
std::string best_file_name(const std::string& scenario);

// The target replaced by a byte-for-byte copy of the source through a temporary name, or
// left as it was after the box "Couldn't open file". True when copied.
bool copy_binary_file(const std::string& source, const std::string& target);

// A run whose reputation percentage reached 80 becomes the best run when its net profit with
// added value beats the stored best run's; a tie keeps the older run. An unreadable best file
// is reported and left alone.
void update_best_file(const std::string& scenario, const std::string& log_path, float score, int32_t profit);
