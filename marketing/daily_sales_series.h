#pragma once
// The daily-sales chart's own record of the run: each working day's total sales value and,
// for the days of finished months, that month's daily average, with the chart's view range.
// The model keeps it whether or not a chart window shows it; a chart draws each day from
// what `add_sales_day` answers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_codec.h"
#include "core/sim_time.h"

struct DailySalesSeries {
    // The record counts days in 16 bits: later days are not recorded.
    static constexpr size_t MAX_DAYS = 32767;
    static constexpr double SCROLL_STEP = 22.0;

    double view_x_min = 0.0;
    double view_x_max = 132.0;
    double y_max = 1000.0;
    std::vector<int32_t> daily;     // one value per recorded day, truncated toward zero
    std::vector<int32_t> averages;  // the month's average for each day of a finished month

    friend bool operator==(const DailySalesSeries&, const DailySalesSeries&) = default;
};

// What one day did to the series.
struct DailySalesDay {
    bool recorded = false;  // false once the series are full: then nothing else happened
    int32_t x = 0;
    double value = 0.0;  // as given, not truncated
    bool scrolled = false;
    bool rescaled = false;
    // A month closed today: its average over `first_day` to the last day, the step point at
    // `first_day` - 1 when the month is not the first, and the line and label at `mark_x`.
    bool month_closed = false;
    int32_t average = 0;
    int32_t first_day = 0;
    int32_t mark_x = 0;
    int32_t mark_number = 0;  // the days averaged so far, which names the line and label
    int16_t label_month = 0;  // the month closed, 1-12
    int32_t label_year = 0;   // four digits
};

// Records the day's value; on the first working day of a month the month before closes.
DailySalesDay add_sales_day(DailySalesSeries& series, double value, bool new_month, const SimTime& today);

// The top of the Y range that a value above the current top raises it to.
double sales_chart_top(double value);

// The series record: view X min, view X max, Y max (doubles), the day count (i16) and the
// days, the average count (i16) and the averages (i32 each).
void write_sales_series(ByteWriter& out, const DailySalesSeries& series);
size_t sales_series_bytes(const DailySalesSeries& series);
// Reads a record into `series`; false with the reason in `problem` (a file that ends inside
// the record, a negative count, more averaged days than days).
bool read_sales_series(ByteReader& in, DailySalesSeries& series, std::string& problem);
