/*
 * Answers what value lies under a window pixel, as text. A column is converted through the
 * transform and then read as a date or a number; a row is first matched to the slot that holds it.
 */
#include "graphlib/value_text.h"
#include <algorithm>
#include <cmath>
#include "core/format_text.h"
#include "graphlib/point_vector.h"
#include "graphlib/transform.h"
#include "graphlib/value_format.h"

namespace ktp {
namespace {

// Each month covers its start up to but not including the next, so the last table entry serves
// only as an end.
std::string date_text(const Graph& g, double x) {
    for (int i = 0; i + 1 < kMonthEntries; ++i) {
        const double begin = g.months[static_cast<size_t>(i)];
        if (begin <= x && x < g.months[static_cast<size_t>(i) + 1]) {
            // A first month below 0 still names a month: the non-negative remainder.
            const int month = static_cast<int>(((static_cast<int64_t>(g.x_first_month) + i) % 12 + 12) % 12);
            // Both positions are cut to whole days first: a month starting at 20.0 and x = 22.7
            // give working day 3. The cap of 1000 then keeps the count within int and still
            // exceeds any month.
            const int64_t work_day = static_cast<int64_t>(std::trunc(x)) - static_cast<int64_t>(std::trunc(begin)) + 1;
            const int n = static_cast<int>(std::min<int64_t>(work_day, 1000));
            return format_text("%d %s", work_day_to_month_day(month + 1, n), month_name(month));
        }
    }
    return "???";
}

}  // namespace

std::string x_value_text(Graph& g, int32_t column) {
    double x = 0.0;
    double y = 0.0;
    pixel_to_value(g, static_cast<double>(column) + g.scroll.offset, 0, x, y);
    if (g.x_val_type == 1) return date_text(g, x);
    return format_value(x, g.x.val_format);
}

std::string y_value_text(Graph& g, int32_t row) {
    double y = 0.0;
    if (!y_value_at_pixel_row(g, row, y)) return {};
    return format_value(y, g.y.val_format);
}

}  // namespace ktp
