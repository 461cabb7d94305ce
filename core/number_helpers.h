#pragma once
// Small numeric routines: rounding, powers of ten, magnitudes and round axis steps, compact
// number texts, and the check of a typed number.
#include <cstdint>
#include <string>
#include <string_view>

// The smallest / largest of count values; 0 when count is below 1.
float min_float(const float* values, int count);
float max_float(const float* values, int count);

// Truncates toward zero, then adds 1 when the dropped part is 0.5 or more: non-negative
// values round half up, negative values are only truncated.
int32_t round_float(float x);

// 10 to the power n for n > 0, 1 for n <= 0. Past the 32-bit range the product wraps, as
// the old 32-bit multiplication did.
int32_t power_of_ten(int n);
int32_t power_of_ten_i16(int16_t n);

// The decimal magnitude of x: 1 for 0; for |x| >= 1 the number of digits before the point;
// for |x| < 1 minus the number of multiplications by 10 that bring it to 1 or more. Never 0.
// A value that is not finite counts as 1.
int magnitude(double x);

// A raw step rounded to a round value for an axis over `range` (see the tests for the rule).
double nice_step(double step, double range);

// x divided by 10 n times (n > 0) or multiplied by 10 -n times (n < 0).
double shift_decimal(double x, int n);

// A compact text of a value: large values as "0.123456e+6", small ones as "0.1e-5", others
// as plain decimals, trailing zeros dropped.
std::string format_number(double x);

// The text up to its last 'e' or 'E' read as a decimal number, then multiplied or divided by
// 10 as many times as the integer after that 'e' says.
double parse_number(std::string_view text);

// 3 for an empty text; 1 when it is not a number (a sign only first, digits, at most one '.',
// at least one digit); 2 when the value lies below the minimum or above the maximum (a bound
// of -1.0 is no bound); 0 when valid.
int validate_number_text(std::string_view text, double minimum, double maximum);

// x equals its truncation to a whole number.
bool is_integral(double x);

double abs_double(double x);
