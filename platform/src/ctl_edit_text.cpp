/*
 * Converts edit texts and positions between the API's bytes and the widget's characters, and finds
 * lines in the widget's form. A single-line text maps one to one; in a multi-line text each break
 * is one character in the widget and two bytes outside, so positions drift apart by one for each
 * break before them.
 */
#include "ctl_edit_text.h"
#include <algorithm>
#include "qt_text.h"

namespace plat::detail {

QString edit_text_to_widget(std::string_view bytes, bool multiline) {
    if (!multiline) return to_qstring(bytes);
    std::string joined;
    joined.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Drops a CR just when an LF follows; a lone CR stays, also at the very end.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        joined.push_back(bytes[i]);
    }
    return to_qstring(joined);
}

std::string edit_text_from_widget(const QString& text, bool multiline) {
    std::string bytes = from_qstring(text);
    if (!multiline) return bytes;
    std::string out;
    out.reserve(bytes.size() + 16);
    for (char c : bytes) {
        // A lone LF given by the program therefore comes back as CR LF.
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

int32_t widget_position(const QString& text, int32_t position, bool multiline) {
    const int32_t size = static_cast<int32_t>(text.size());
    if (position <= 0) return 0;
    if (!multiline) return std::min(position, size);
    int32_t counted = 0;
    int32_t i = 0;
    while (i < size) {
        const int32_t step = text.at(i) == u'\n' ? 2 : 1;
        // For "a\nb", position 2 lies inside the break: 1 + 2 exceeds 2, so the answer is 1.
        // Position 3 gives 2.
        if (counted + step > position) break;
        counted += step;
        ++i;
    }
    return i;
}

int32_t api_position(const QString& text, int32_t position, bool multiline) {
    const int32_t at = std::clamp<int32_t>(position, 0, static_cast<int32_t>(text.size()));
    if (!multiline) return at;
    return at + static_cast<int32_t>(std::count(text.begin(), text.begin() + at, u'\n'));
}

int32_t line_start(const QString& text, int32_t line) {
    if (line < 0) return -1;
    int32_t start = 0;
    for (int32_t l = 0; l < line; ++l) {
        const qsizetype next = text.indexOf(u'\n', start);
        if (next < 0) return -1;
        start = static_cast<int32_t>(next) + 1;
    }
    // A text ending in a break has an empty last line, which starts at the text's size.
    return start;
}

int32_t line_of_position(const QString& text, int32_t position) {
    const int32_t at = std::clamp<int32_t>(position, 0, static_cast<int32_t>(text.size()));
    // A break at the position itself is not counted, so it belongs to the line it ends.
    return static_cast<int32_t>(std::count(text.begin(), text.begin() + at, u'\n'));
}

int32_t line_count(const QString& text) { return static_cast<int32_t>(text.count(u'\n')) + 1; }

int32_t line_length(const QString& text, int32_t line) {
    const int32_t start = line_start(text, line);
    // A missing line answers 0, just like an empty one.
    if (start < 0) return 0;
    const qsizetype end = text.indexOf(u'\n', start);
    return static_cast<int32_t>((end < 0 ? text.size() : end) - start);
}

}  // namespace plat::detail
