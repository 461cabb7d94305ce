#pragma once
// Version ids of saved sessions: 8-byte texts such as "QX_1037", compared as texts.
#include <string>
#include <string_view>

inline constexpr char kCurrentStateVersion[] = "QX_1037";  // what every writer of ours writes
inline constexpr char kOldestStateVersion[] = "QX_1012";   // the oldest a loader reads
inline constexpr char kFirstDistinctStateVersion[] = "QX_1018";  // ids below it read as the oldest
inline constexpr size_t kStateVersionBytes = 8;

// The id as loaders see it: the text up to its first zero, and ids from the oldest up to,
// not including, "QX_1018" become the oldest.
std::string effective_state_version(std::string_view file_id);

// Whether a file of file_id holds a field that the id introduced introduced.
bool state_version_at_least(std::string_view file_id, std::string_view introduced);

// Whether a file of this id can be read at all (it is not older than the oldest).
bool is_readable_state_version(std::string_view file_id);
