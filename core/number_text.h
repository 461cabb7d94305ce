#pragma once
// Numbers to texts and texts to numbers, the same on every machine: the user's locale never
// enters (the decimal point is always '.'), and fixed-point texts round the value's exact
// binary expansion, exact halves away from zero, as the old run-time's formatter did.
#include <cstdint>
#include <string>
#include <string_view>

// x with `decimals` digits after the point; with decimals below 1 no point and no fraction.
// A negative value starts with '-', an integer part of 0 is written "0". Exact halves round
// away from zero: 0.25 to one place is "0.3", -2.5 to none is "-3".
std::string format_fixed(double x, int decimals);

// The decimal number at the start of the text, as the old run-time's text-to-double read it:
// leading white space skipped, an optional sign, digits with at most one '.', an optional
// exponent; reading stops at the first character that does not fit. No number gives 0; hex,
// "inf" and "nan" are not numbers. Out-of-range values give +-HUGE_VAL or 0.
double parse_double(std::string_view text);

// The whole number at the start of the text: white space, an optional sign, decimal digits;
// no digits give 0. A value beyond 32 bits is held at the nearest 32-bit limit.
int32_t parse_int32(std::string_view text);
