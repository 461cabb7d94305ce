/*
 * Stateless helpers for paths, slash options and department letters; all comparisons here respect
 * upper and lower case.
 */
#include "shell/text_options.h"

#include "core/path_text.h"

std::string path_after_first_dot(std::string_view path) { return extension_after_dot(path); }

bool has_option(std::string_view text, std::string_view name) {
    if (name.empty()) return false;
    // A failed match goes on to the next slash: in "/LOG /L" the name L fails at the first, where
    // 'O' follows, and matches at the second.
    for (size_t at = text.find('/'); at != std::string_view::npos; at = text.find('/', at + 1)) {
        const size_t end = at + 1 + name.size();
        if (text.substr(at + 1, name.size()) == name && (end == text.size() || text[end] == ' ')) return true;
    }
    return false;
}

bool is_department_letter(char letter) { return letter == 'F' || letter == 'M' || letter == 'P' || letter == 'U'; }
