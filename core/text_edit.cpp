/*
 * Edits short display texts, some in place and some as new strings. A blank here is the space
 * character alone; tabs and line ends count as ordinary text.
 */
#include "core/text_edit.h"

#include <algorithm>

std::string pad_left(std::string_view text, int width, char fill) {
    if (width < 1) {
        return std::string();
    }
    const size_t w = static_cast<size_t>(width);
    // The right end is what gets lost: "12345" at width 3 gives "123".
    if (text.size() >= w) {
        return std::string(text.substr(0, w));
    }
    std::string out(w - text.size(), fill);
    out.append(text);
    return out;
}

void append_chars(std::string& text, int n, char c) {
    if (n > 0) {
        text.append(static_cast<size_t>(n), c);
    }
}

void add_thousands_separators(std::string& number_text) {
    remove_blanks(number_text);
    const size_t sign = !number_text.empty() && number_text[0] == '-' ? 1 : 0;
    // With no point, find gives npos and min brings it down to the length, making everything after
    // the sign the integer part.
    const size_t point = std::min(number_text.find('.'), number_text.size());
    std::string out = number_text.substr(0, sign);
    const size_t int_len = point - sign;
    for (size_t i = 0; i < int_len; ++i) {
        // "-1234567" has int_len 7, so commas go before i = 1 and i = 4, giving "-1,234,567". The
        // i > 0 test keeps "123456" from starting with a comma.
        if (i > 0 && (int_len - i) % 3 == 0) {
            out += ',';
        }
        out += number_text[sign + i];
    }
    out.append(number_text, point, std::string::npos);
    number_text = std::move(out);
}

void insert_dollar(std::string& text) {
    // An empty or all-blank text gets the '$' at its end.
    const size_t first = std::min(text.find_first_not_of(' '), text.size());
    text.insert(first, 1, '$');
}

std::string drop_two_chars(std::string_view text) {
    return text.size() < 2 ? std::string() : std::string(text.substr(2));
}

std::string remove_char(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch != c) {
            out += ch;
        }
    }
    return out;
}

void trim_right(std::string& text) {
    const size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void remove_blanks(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

int has_non_blank(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos ? 1 : 0;
}
