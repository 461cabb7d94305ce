#pragma once
// printf-style message texts into a string of the right size. For whole numbers and texts
// only: "%f" and its kin would follow the user's locale; fixed-point numbers go through
// format_fixed.
#include <string>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
