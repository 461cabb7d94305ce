/*
 * Keeps the daily-sales chart's data: one truncated value per day, and a parallel list holding
 * each closed month's average once for every day of that month. Adding a day appends its value
 * first, then adjusts the visible range, then closes the month if asked, and reports what changed
 * in the returned record. The length of the average list doubles as the index of the first day not
 * yet averaged, so it must not exceed the day list; loading enforces this. Writing, sizing and
 * reading share one layout and must change together.
 */
#include "marketing/daily_sales_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/graph_wnd.h"

namespace {

int32_t truncated(double value) {
    // NaN would pass through the clamp, and converting it or an out-of-range double to an integer
    // is undefined. In range, the fraction is dropped: -3.7 becomes -3.
    if (std::isnan(value)) return 0;
    const double held = std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(held);
}

bool read_values(ByteReader& in, std::vector<int32_t>& values, const char* count_name, std::string& problem) {
    int16_t count = 0;
    if (!in.get_i16(count)) {
        problem = "the file ends in the daily-sales chart";
        return false;
    }
    if (count < 0) {
        problem = std::string("the daily-sales chart's ") + count_name;
        return false;
    }
    // Checked before allocating, so a false count cannot reserve space the file does not fill, and
    // the reads below have their four bytes each.
    if (in.remaining() < 4 * static_cast<size_t>(count)) {
        problem = "the file ends in the daily-sales chart";
        return false;
    }
    values.assign(static_cast<size_t>(count), 0);
    for (int32_t& v : values) in.get_i32(v);
    return true;
}

}  // namespace

double sales_chart_top(double value) { return round_up(value, value); }

DailySalesDay add_sales_day(DailySalesSeries& s, double value, bool new_month, const SimTime& today) {
    DailySalesDay day;
    // A full series is left untouched, and the caller sees recorded still unset.
    if (s.daily.size() >= DailySalesSeries::MAX_DAYS) return day;
    day.recorded = true;
    day.x = static_cast<int32_t>(s.daily.size());
    day.value = value;
    s.daily.push_back(truncated(value));
    // Both ends move together, so the visible width stays the same.
    if (day.x > s.view_x_max) {
        s.view_x_min += DailySalesSeries::SCROLL_STEP;
        s.view_x_max += DailySalesSeries::SCROLL_STEP;
        day.scrolled = true;
    }
    if (value > s.y_max) {
        s.y_max = sales_chart_top(value);
        day.rescaled = true;
    }
    if (!new_month) return day;
    // With 20 averages and 42 days, the month covers indexes 20 to 41, today's value included. The
    // divisor is 22, and it cannot be zero because a day was just appended.
    const size_t mark = s.averages.size();
    int64_t sum = 0;
    for (size_t k = mark; k < s.daily.size(); ++k) sum += s.daily[k];
    day.month_closed = true;
    day.average = truncated(static_cast<double>(sum) / static_cast<double>(s.daily.size() - mark));
    day.first_day = static_cast<int32_t>(mark);
    day.mark_x = mark > 0 ? static_cast<int32_t>(mark) - 1 : 0;
    s.averages.resize(s.daily.size(), day.average);
    day.mark_number = static_cast<int32_t>(s.averages.size());
    // The label names the month before today's: January of year 95 gives month 12 of 1994.
    day.label_month = today.month <= 1 ? int16_t{12} : static_cast<int16_t>(today.month - 1);
    day.label_year = 1900 + today.year - (today.month <= 1 ? 1 : 0);
    return day;
}

void write_sales_series(ByteWriter& out, const DailySalesSeries& s) {
    out.put_f64(s.view_x_min);
    out.put_f64(s.view_x_max);
    out.put_f64(s.y_max);
    out.put_i16(static_cast<int16_t>(s.daily.size()));
    for (int32_t v : s.daily) out.put_i32(v);
    out.put_i16(static_cast<int16_t>(s.averages.size()));
    for (int32_t v : s.averages) out.put_i32(v);
}

// The 28 fixed bytes are three 8-byte doubles and two 2-byte counts.
size_t sales_series_bytes(const DailySalesSeries& s) { return 28 + 4 * (s.daily.size() + s.averages.size()); }

// On failure the series may be partly overwritten, so the caller should not use it.
bool read_sales_series(ByteReader& in, DailySalesSeries& s, std::string& problem) {
    if (!in.get_f64(s.view_x_min) || !in.get_f64(s.view_x_max) || !in.get_f64(s.y_max)) {
        problem = "the file ends in the daily-sales chart";
        return false;
    }
    if (!read_values(in, s.daily, "day count", problem)) return false;
    if (!read_values(in, s.averages, "average count", problem)) return false;
    // A month averages only days already recorded; more would leave the next month none.
    if (s.averages.size() > s.daily.size()) {
        problem = "the daily-sales chart's average count";
        return false;
    }
    return true;
}
