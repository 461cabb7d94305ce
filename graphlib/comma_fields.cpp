/*
 * Passes the comma to the core field routines, which do the splitting and counting.
 */
#include "graphlib/comma_fields.h"

#include "core/fields.h"

namespace ktp {

int get_comma_field(std::string_view text, int n, std::string& out) { return get_field(text, n, out, ','); }

int count_comma_fields(std::string_view text) { return count_fields(text, ','); }

}  // namespace ktp
