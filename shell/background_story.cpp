/*
 * Recognises help-file stories by name, finds a story file and reads its text with uniform line
 * ends.
 */
#include "shell/background_story.h"

#include <cctype>

#include "core/file_helpers.h"
#include "core/file_io.h"

bool story_is_help_file(const std::string& name) {
    if (name.size() < 3) return false;
    const std::string tail = name.substr(name.size() - 3);
    return std::tolower(static_cast<unsigned char>(tail[0])) == 'h' &&
           std::tolower(static_cast<unsigned char>(tail[1])) == 'l' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 'p';
}

std::string find_story_file(const std::string& name, const std::string& scenario_path) {
    // Separators, colons and dot names are refused, so the name can only mean an entry directly in
    // one of the two folders searched.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..") return {};
    const size_t folder_end = last_component_start(scenario_path);
    if (folder_end > 0) {
        const std::string candidate = join_path(scenario_path.substr(0, folder_end), name);
        if (file_can_open(candidate)) return candidate;
    }
    return file_can_open(name) ? name : std::string();
}

bool read_story_text(const std::string& path, std::string& text) {
    text.clear();
    std::string bytes;
    if (!read_text_file(path, bytes)) return false;
    size_t start = 0;
    // An empty file succeeds with empty text, and a final line feed adds no blank line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        std::string line = bytes.substr(start, stop - start) + "\r\n";
        // A line goes in whole or ends the reading: with 63990 bytes held, 9 characters plus CR LF
        // would make 64001.
        if (text.size() + line.size() > STORY_TEXT_MAX) break;
        text += line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}
