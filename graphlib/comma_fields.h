#pragma once
// Fields of comma-separated texts, numbered from 1 (core's field routines with ',').
#include <string>
#include <string_view>

namespace ktp {

// Field n into out and 1; out empty and 0 when there is no field n.
int get_comma_field(std::string_view text, int n, std::string& out);
// 0 for an empty text, else the number of commas + 1.
int count_comma_fields(std::string_view text);

}  // namespace ktp
