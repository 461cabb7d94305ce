#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Digits after the point that a double's exact expansion can need: its binary fraction has
// at most 53 - e bits (value = m x 2^e, 0.5 <= m < 1), and each binary fraction bit adds one
// decimal digit. Denormals stop at 1074.
int exact_fraction_digits(double a) {
    if (a == 0.0) {
        return 0;
    }
    int e = 0;
    std::frexp(a, &e);
    return std::clamp(53 - e, 0, 1074);
}

// Adds one unit in the last place of a string of decimal digits.
void increment_digits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool is_c_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Where a number's digits start: past leading white space and an optional sign.
size_t skip_blanks_and_sign(std::string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && is_c_space(text[i])) {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

std::string format_fixed(double x, int decimals) {
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    const size_t d = decimals < 1 ? 0 : static_cast<size_t>(decimals);
    const double a = std::fabs(x);

    // The exact expansion: every digit of the binary value, so rounding sees the true tail.
    char buf[310 + 1 + 1074 + 8];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed,
                                   exact_fraction_digits(a));
    const std::string_view exact(buf, static_cast<size_t>(res.ptr - buf));
    const size_t point = exact.find('.');
    const std::string_view int_part = exact.substr(0, point);
    const std::string_view frac =
        point == std::string_view::npos ? std::string_view() : exact.substr(point + 1);

    std::string digits(int_part);
    digits.append(frac.substr(0, std::min(d, frac.size())));
    digits.append(d > frac.size() ? d - frac.size() : 0, '0');
    // The tail is exact, so a first dropped digit of 5 or more means at least half a unit:
    // exact halves go away from zero.
    if (d < frac.size() && frac[d] >= '5') {
        increment_digits(digits);
    }

    std::string out;
    if (x < 0) {
        out += '-';
    }
    out.append(digits, 0, digits.size() - d);
    if (d > 0) {
        out += '.';
        out.append(digits, digits.size() - d, d);
    }
    return out;
}

double parse_double(std::string_view text) {
    bool negative = false;
    size_t i = skip_blanks_and_sign(text, negative);
    const size_t start = i;
    size_t mantissa_digits = 0;
    // The decimal place of the first non-zero digit (1 for the units, 0 for tenths, -1 for
    // hundredths ...): with the exponent it tells an overflow from an underflow.
    long lead_place = 0;
    bool seen_nonzero = false;
    while (i < text.size() && is_digit(text[i])) {
        seen_nonzero = seen_nonzero || text[i] != '0';
        lead_place += seen_nonzero ? 1 : 0;
        ++mantissa_digits;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) {
            if (!seen_nonzero) {
                seen_nonzero = text[i] != '0';
                lead_place -= seen_nonzero ? 0 : 1;
            }
            ++mantissa_digits;
            ++i;
        }
    }
    if (mantissa_digits == 0) {
        return 0.0;
    }
    size_t end = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool exp_negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exp_negative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j])) {
                exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000L);
                ++j;
            }
            exponent = exp_negative ? -exponent : exponent;
            end = j;
        }
    }

    double value = 0.0;
    const auto res = std::from_chars(text.data() + start, text.data() + end, value,
                                     std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        value = seen_nonzero && lead_place + exponent > 0 ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

int32_t parse_int32(std::string_view text) {
    bool negative = false;
    size_t i = skip_blanks_and_sign(text, negative);
    int64_t value = 0;
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (i < text.size() && is_digit(text[i])) {
        value = std::min(value * 10 + (text[i] - '0'), limit);
        ++i;
    }
    if (negative) {
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(std::min(value, limit - 1));
}
