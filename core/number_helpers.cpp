/*
 * Scans, rounds, scales and converts numbers, keeping no state between calls. An axis step takes
 * its power of ten from the magnitude, while the compact text and its reader scale by repeated
 * tens and leave the digits to format_fixed and parse_double. The checks before the loops matter:
 * several loops end only for finite, non-zero values.
 */
#include "core/number_helpers.h"

#include <cmath>

#include "core/number_text.h"

float min_float(const float* values, int count) {
    if (count < 1) {
        return 0.0f;
    }
    float m = values[0];
    for (int i = 1; i < count; ++i) {
        // A comparison with NaN is false, so a later NaN is passed over, but one in values[0]
        // stays the result.
        m = values[i] < m ? values[i] : m;
    }
    return m;
}

float max_float(const float* values, int count) {
    if (count < 1) {
        return 0.0f;
    }
    float m = values[0];
    for (int i = 1; i < count; ++i) {
        m = values[i] > m ? values[i] : m;
    }
    return m;
}

int32_t round_float(float x) {
    // The cast is defined only while x fits 32 bits. For -2.7 whole is -2 and the difference -0.7,
    // so nothing is added.
    const int32_t whole = static_cast<int32_t>(x);
    return x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
}

int32_t power_of_ten(int n) {
    // Unsigned, because signed overflow would be undefined: n = 10 wraps to 1410065408.
    uint32_t p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10u;
    }
    return static_cast<int32_t>(p);
}

int32_t power_of_ten_i16(int16_t n) {
    return power_of_ten(n);
}

int magnitude(double x) {
    double a = std::fabs(x);
    // Zero would never climb to 1 below, and infinity would never drop under it.
    if (a == 0.0 || !std::isfinite(a)) {
        return 1;
    }
    int n = 0;
    if (a >= 1.0) {
        while (a >= 1.0) {
            a /= 10.0;
            ++n;
        }
        return n;
    }
    while (a < 1.0) {
        a *= 10.0;
        ++n;
    }
    return -n;
}

double nice_step(double step, double range) {
    if (step == 0.0) {
        return 0.0;
    }
    const int e = magnitude(step);
    double r = 0.0;
    double lead_place = 0.0;
    if (e >= 1) {
        lead_place = std::pow(10.0, e - 1);
        // A step of 23 has lead_place 10 and becomes 10 * trunc(33 / 10) = 30, while 10 stays 10.
        r = std::trunc(step) == lead_place ? lead_place
                                           : lead_place * std::trunc((step + lead_place) / lead_place);
    } else {
        r = std::pow(10.0, e);
    }
    // At most ten steps may span the range: 30 over 500 gives 16.7, so the step becomes 100. A
    // step of -1 makes r 0, hence the test before dividing.
    if (r != 0.0 && range / r > 10.0) {
        r = e >= 1 ? 10.0 * lead_place : std::pow(10.0, e + 1);
    }
    return r;
}

double shift_decimal(double x, int n) {
    for (int i = 0; i < n; ++i) {
        x /= 10.0;
    }
    for (int i = 0; i < -n; ++i) {
        x *= 10.0;
    }
    return x;
}

std::string format_number(double x) {
    int e = 0;
    if (x >= 100000.0) {
        // 123456 becomes 0.123456 with e = 6, and 100000 stops at exactly 1, giving "1e+5".
        while (std::fabs(x) > 1.0) {
            x /= 10.0;
            ++e;
        }
    } else if (x != 0.0 && x <= 0.00001) {
        while (std::fabs(x) < 0.1) {
            x *= 10.0;
            --e;
        }
    }
    std::string text = format_fixed(x, 12);
    // The point stops the trimming, so 100 keeps its zeros and 0 is cut to "0." before the point
    // goes.
    const size_t last = text.find_last_not_of('0');
    text.erase(last == std::string::npos || last == 0 ? 1 : last + 1);
    if (text.size() > 1 && text.back() == '.') {
        text.pop_back();
    }
    if (e < 0) {
        return text + "e-" + std::to_string(-e);
    }
    if (e > 0) {
        return text + "e+" + std::to_string(e);
    }
    return text;
}

double parse_number(std::string_view text) {
    const size_t e = text.find_last_of("eE");
    if (e == std::string_view::npos) {
        return parse_double(text);
    }
    double x = parse_double(text.substr(0, e));
    const int32_t exponent = parse_int32(text.substr(e + 1));
    // Once the value is 0 or infinite further steps change nothing, so a huge exponent ends
    // the loop early.
    for (int32_t i = 0; i < exponent && x != 0.0 && std::isfinite(x); ++i) {
        x *= 10.0;
    }
    for (int32_t i = 0; i > exponent && x != 0.0 && std::isfinite(x); --i) {
        x /= 10.0;
    }
    return x;
}

int validate_number_text(std::string_view text, double minimum, double maximum) {
    if (text.empty()) {
        return 3;
    }
    int digits = 0;
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && i > 0) {
            // A leading point is refused, so ".5" gives 1 while "-.5" passes.
            ++points;
        } else if (!(i == 0 && (c == '-' || c == '+'))) {
            return 1;
        }
    }
    if (digits == 0 || points > 1) {
        return 1;
    }
    const double value = parse_double(text);
    if ((minimum != -1.0 && value < minimum) || (maximum != -1.0 && value > maximum)) {
        return 2;
    }
    return 0;
}

bool is_integral(double x) {
    // Infinity equals its own truncation and counts as integral; NaN does not.
    return x == std::trunc(x);
}

double abs_double(double x) {
    return std::fabs(x);
}
