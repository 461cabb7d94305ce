/*
 * Normalises version ids and compares them as texts.
 */
#include "core/state_version.h"

namespace {
std::string_view up_to_zero(std::string_view id) { return id.substr(0, id.find('\0')); }
}  // namespace

std::string effective_state_version(std::string_view file_id) {
    std::string_view id = up_to_zero(file_id);
    // "QX_1015" becomes "QX_1012" here, so such a file does not count as holding fields introduced
    // at "QX_1015". Ids older than the oldest pass through unchanged.
    if (id >= kOldestStateVersion && id < kFirstDistinctStateVersion) return kOldestStateVersion;
    return std::string(id);
}

bool state_version_at_least(std::string_view file_id, std::string_view introduced) {
    return effective_state_version(file_id) >= up_to_zero(introduced);
}

bool is_readable_state_version(std::string_view file_id) { return up_to_zero(file_id) >= kOldestStateVersion; }
