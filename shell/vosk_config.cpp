/*
 * Reads the settings section key by key into a VoskConfig. The struct's own initial values serve
 * as fallbacks for the title and the numeric modes, so a missing key leaves the default in place.
 * The About text and picture are converted on the way, and long titles and scenario entries are
 * cut to their limits.
 */
#include "shell/vosk_config.h"

#include "core/file_io.h"
#include "plat/profile.h"

namespace {

constexpr const char* kSection = "Config";
constexpr size_t kTitleMax = 100;
constexpr size_t kScenarioEntryMax = 105;
// A BMP file starts with a 14-byte file header before the packed bitmap.
constexpr size_t kBmpFileHeader = 14;

// A backslash followed by 'n' becomes CR LF and both characters are consumed. Any other backslash,
// including one at the very end, is copied as it is.
std::string with_line_breaks(const std::string& stored) {
    std::string out;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += stored[i];
        }
    }
    return out;
}

// Returns the bytes after the file header. A missing name, an unreadable file, one of 14 bytes or
// fewer, or one without the "BM" mark gives an empty vector, which has_about_picture reports as no
// picture. The size test has to come before the first bytes are read.
std::vector<uint8_t> read_packed_bitmap(const std::string& path) {
    std::string bytes;
    if (path.empty() || !read_binary_file(path, bytes) || bytes.size() <= kBmpFileHeader) return {};
    if (bytes[0] != 'B' || bytes[1] != 'M') return {};
    return {bytes.begin() + kBmpFileHeader, bytes.end()};
}

int16_t profile_short(const char* key, int16_t fallback) {
    return static_cast<int16_t>(plat::get_profile_int(kSection, key, fallback));
}

}  // namespace

const char* const kDefaultAboutText =
    "VOSKA\r\n"
    "A training simulator of a small manufacturing company\r\n"
    "Sell, plan, buy and keep the cash, day by day.\r\n%";

VoskConfig read_config() {
    VoskConfig config;
    config.title = plat::get_profile_string(kSection, "Title", config.title.c_str()).substr(0, kTitleMax);
    config.about_text = with_line_breaks(plat::get_profile_string(kSection, "AboutText", ""));
    // Covers both a missing key and one that is present but empty.
    if (config.about_text.empty()) config.about_text = kDefaultAboutText;
    config.about_picture = read_packed_bitmap(plat::get_profile_string(kSection, "AboutPicture", ""));
    config.learn_mode = profile_short("LearnMode", config.learn_mode);
    config.graph_controls = profile_short("GraphControls", config.graph_controls);
    config.timer_display = profile_short("TimerDisplay", config.timer_display);
    config.protect_existing_files = plat::get_profile_int(kSection, "ProtectExistingFiles", 0) != 0;
    config.scenario_list_mode = profile_short("ScenarioListMode", config.scenario_list_mode);
    // The first missing or empty entry ends the list, so the numbers must run without a gap: with
    // Scenario1 and Scenario3 set, only the first is taken.
    for (int n = 1;; ++n) {
        const std::string key = "Scenario" + std::to_string(n);
        const std::string entry = plat::get_profile_string(kSection, key.c_str(), "");
        if (entry.empty()) break;
        config.scenario_list.push_back(entry.substr(0, kScenarioEntryMax));
    }
    return config;
}
