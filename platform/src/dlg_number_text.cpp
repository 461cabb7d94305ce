/*
 * Turns dialog field text into numbers and a number back into text, looking at the characters
 * directly so that no locale plays a part. The strict readers want the whole trimmed text to fit
 * their grammar and answer nullopt otherwise; the lenient one takes a number at the front and
 * reports failure through its flag. Nothing is stored between calls, and the readers share the
 * same helpers, for which a blank is only a space or a tab.
 */
#include "dlg_number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plat::detail {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The start may equal the text's length, as after the point in "5."; the count is then 0.
size_t count_digits(std::string_view text, size_t from) {
    size_t n = 0;
    while (from + n < text.size() && is_digit(text[from + n])) ++n;
    return n;
}

}  // namespace

bool is_whole_number_text(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // A sign alone leaves empty text here and is refused.
    return !text.empty() && count_digits(text, 0) == text.size();
}

std::optional<int32_t> read_strict_integer(std::string_view text) {
    if (!is_whole_number_text(text)) return std::nullopt;
    text = trim_blanks(text);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t magnitude = 0;
    for (char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        // Testing after each digit keeps the magnitude small enough that the 64-bit multiplication
        // cannot overflow, however long the text. 2147483648 itself passes because its negative
        // fits; without the minus it fails the check below.
        if (magnitude > int64_t{1} << 31) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<double> read_strict_number(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // The grammar is checked here so that nothing the conversion would also take ("inf",
    // "nan", hexadecimal) slips through.
    size_t i = text.empty() || text.front() != '-' ? 0 : 1;
    const size_t whole = count_digits(text, i);
    i += whole;
    size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        fraction = count_digits(text, i + 1);
        i += 1 + fraction;
    }
    // "5." and ".5" pass, while "." and "-" have no digit on either side and stop here.
    if (whole + fraction == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t exponent = count_digits(text, j);
        if (exponent == 0) return std::nullopt;
        i = j + exponent;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for a double, such as "1e999", comes back as a range error and is
    // refused.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

LenientInteger read_lenient_integer(std::string_view text, bool is_signed) {
    size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-' && !is_signed) return {};
        negative = text[i] == '-';
        ++i;
    }
    const size_t digits = count_digits(text, i);
    if (digits == 0) return {};
    // The largest magnitude allowed: 2147483648 after a minus, 2147483647 for other signed text,
    // 4294967295 for unsigned.
    const int64_t limit = is_signed ? (negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1) : (int64_t{1} << 32) - 1;
    int64_t magnitude = 0;
    for (size_t k = i; k < i + digits; ++k) {
        magnitude = magnitude * 10 + (text[k] - '0');
        if (magnitude > limit) return {};
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // A negative value is carried as its 32-bit two's complement pattern, so "-1" gives
    // 0xFFFFFFFF.
    return {static_cast<uint32_t>(value), true};
}

std::string number_text(double value) {
    char buffer[32];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as "0.3".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace plat::detail
