#pragma once
// Trying a scenario whole before an open session is given up for it: the file is read into a
// company of its own, with no windows, by the loaders a session start runs, and a stop of the
// reader or of a loader comes back as its text instead of ending the program.
#include <optional>
#include <string>

// The cause, as the reader words it, when the scenario cannot be loaded; nothing when it loads.
std::optional<std::string> scenario_load_failure(const std::string& path);
