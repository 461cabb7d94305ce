/*
 * Finds, reads, counts and replaces separated fields by scanning the text on each call. Reading
 * and replacing both locate the field through field_position, so they agree on which fields are
 * missing.
 */
#include "core/fields.h"

#include <algorithm>

int field_position(std::string_view text, int n, char separator) {
    if (n < 1) {
        return -1;
    }
    size_t pos = 0;
    for (int field = 1; field < n; ++field) {
        const size_t next = text.find(separator, pos);
        if (next == std::string_view::npos) {
            return -1;
        }
        // In "a;b;c" the start moves 0, 2, 4 for fields 1, 2, 3.
        pos = next + 1;
    }
    // "a;b;" counts as three fields, yet field 3 would start at 4, the text's size, and gives -1.
    return pos < text.size() ? static_cast<int>(pos) : -1;
}

int get_field(std::string_view text, int n, std::string& out, char separator) {
    const int start = field_position(text, n, separator);
    if (start < 0) {
        out.clear();
        return 0;
    }
    const std::string_view rest = text.substr(static_cast<size_t>(start));
    out.assign(rest.substr(0, rest.find(separator)));
    return 1;
}

int count_fields(std::string_view text, char separator) {
    if (text.empty()) {
        return 0;
    }
    return static_cast<int>(std::count(text.begin(), text.end(), separator)) + 1;
}

void replace_field(std::string& text, int n, std::string_view new_text, char separator) {
    const int start = field_position(text, n, separator);
    if (start < 0) {
        text.assign(new_text);
        return;
    }
    const size_t begin = static_cast<size_t>(start);
    // For the last field find answers npos, which min turns into the text's end.
    const size_t end = std::min(text.find(separator, begin), text.size());
    text.replace(begin, end - begin, new_text);
}
