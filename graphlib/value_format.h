#pragma once
// Value texts under a format of three comma-separated whole numbers: decimals, exponent, shift.
#include <string>
#include <string_view>

namespace ktp {

// "?" for a format without exactly three fields; the shift divides the value but is not
// written (the axis shows it once).
std::string format_value(double v, std::string_view format);
// 1 and the shift when the third field is a non-zero number, else 0.
int value_format_shift(std::string_view format, int& shift);
// The day of month (1..12) on which its n-th working day falls in the fixed 1998 calendar, or
// the month's length when it has fewer.
int work_day_to_month_day(int month, int n);
// "January" .. "December" for month 0 .. 11.
const char* month_name(int month);

}  // namespace ktp
