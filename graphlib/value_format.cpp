/*
 * Turns a value into text under a three-number format and holds the small calendar that date texts
 * draw on. Formatting moves the decimal point by exponent plus shift, prints fixed decimals and
 * then writes back the exponent alone, while the shift is read separately so that a caller can
 * show it elsewhere. Nothing here keeps state between calls.
 */
#include "graphlib/value_format.h"
#include <algorithm>
#include <cstdint>
#include "core/fields.h"
#include "core/format_text.h"
#include "core/number_helpers.h"
#include "core/number_text.h"

namespace ktp {
namespace {

// A double has no non-zero digit beyond 1,074 places, and 700 decimal steps take any double
// to zero or infinity: larger fields give the same texts.
constexpr int kMaxDecimals = 1074;
constexpr int64_t kMaxShiftSteps = 700;

bool read_fields(std::string_view format, int32_t fields[3]) {
    if (format.empty() || count_fields(format, ',') != 3) return false;
    for (int i = 0; i < 3; ++i) {
        std::string field;
        if (!get_field(format, i + 1, field, ',')) return false;
        fields[i] = parse_int32(field);
    }
    return true;
}

}  // namespace

std::string format_value(double v, std::string_view format) {
    int32_t fields[3];
    if (!read_fields(format, fields)) return "?";
    const int decimals = std::clamp<int32_t>(fields[0], 0, kMaxDecimals);
    const int32_t exponent = fields[1];
    // The sum is taken in 64 bits because two 32-bit fields could overflow. Under "1,3,0" the
    // value 5000 reads "5.0e3"; under "1,0,3" it reads just "5.0".
    const int64_t steps = std::clamp<int64_t>(static_cast<int64_t>(exponent) + fields[2], -kMaxShiftSteps, kMaxShiftSteps);
    if (steps != 0) v = shift_decimal(v, static_cast<int>(steps));
    std::string text = format_fixed(v, decimals);
    if (exponent != 0) return format_text("%se%d", text.c_str(), static_cast<int>(exponent));
    return text;
}

// The caller's variable is written only when 1 is returned.
int value_format_shift(std::string_view format, int& shift) {
    if (format.empty() || count_fields(format, ',') != 3) return 0;
    std::string field;
    if (!get_field(format, 3, field, ',')) return 0;
    const int32_t s = parse_int32(field);
    if (s == 0) return 0;
    shift = s;
    return 1;
}

// Counts Monday to Friday from the first of the month: January starts on a Thursday, so n = 3
// skips the 3rd and 4th and gives 5. An n below 1 never matches the count and yields the month's
// length; a month outside 1..12 yields 0.
int work_day_to_month_day(int month, int n) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // 1 January 1998 was a Thursday (weekday 4, Sunday 0).
    int weekday = 4;
    for (int m = 0; m < month - 1; ++m) weekday = (weekday + kLengths[m]) % 7;
    int count = 0;
    for (int day = 1; day <= kLengths[month - 1]; ++day, weekday = (weekday + 1) % 7) {
        if (weekday != 0 && weekday != 6 && ++count == n) return day;
    }
    return kLengths[month - 1];
}

const char* month_name(int month) {
    static constexpr const char* kNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
    return month >= 0 && month < 12 ? kNames[month] : "";
}

}  // namespace ktp
