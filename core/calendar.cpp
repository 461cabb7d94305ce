/*
 * Converts between calendar dates and a count of minutes from 1 January 1990; weekdays, added days
 * and differences are worked out on that count, while comparison goes by the fields themselves.
 * Years are held since 1900, so 2005 is 105. Texts are read by two parsers with different rules:
 * the fixed-column one accepts 29 February in leap years and fills its output even when it answers
 * false, the one with separators does neither.
 */
#include "core/calendar.h"

#include <limits>

#include "core/number_text.h"
#include "plat/clock.h"

namespace {

// Slot 0 of these tables is a filler, so numbers starting at 1 index them directly; the range must
// be checked first.
const char* const kWeekdayNames[] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kWeekdayShortNames[] = {"", "Sun.", "Mon.", "Tue.", "Wen.", "Thu.", "Fri.", "Sat."};
const char* const kMonthNames[] = {"",     "January", "February", "March",     "April",   "May",     "June",
                                   "July", "August",  "September", "October", "November", "December"};
const char* const kMonthShortNames[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const int16_t kDaysPerMonth[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Running sums of kDaysPerMonth for a common year, March being 31 + 28 = 59; date_to_minutes adds
// the leap day from March on.
const int16_t kDaysBeforeMonth[] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr int32_t kMinutesPerDay = 1440;
// Start of the minute count, in years since 1900. The weekday offset in day_of_week and the year
// ranges written out in parse_date do not follow if this is changed.
constexpr int16_t kFirstYear = 90;
constexpr int16_t kWorkdayStartHour = 8;

bool is_weekday(int16_t d) { return d >= 1 && d <= 7; }
bool is_month(int16_t m) { return m >= 1 && m <= 12; }

// The month is used as an index unchecked, so it must already be 1 to 12.
int32_t month_minutes(int16_t year, int16_t month) {
    int32_t days = kDaysPerMonth[month] + ((month == 2 && is_leap_year(year)) ? 1 : 0);
    return days * kMinutesPerDay;
}

int32_t year_minutes(int16_t year) { return (is_leap_year(year) ? 366 : 365) * kMinutesPerDay; }

int16_t month_length(int16_t year, int16_t month) {
    return static_cast<int16_t>(month_minutes(year, month) / kMinutesPerDay);
}

// Pads only 0 to 9; longer or negative numbers come out as they are.
std::string two_digits(int32_t v) {
    std::string digits = std::to_string(v);
    return (v >= 0 && v < 10) ? "0" + digits : digits;
}

bool all_digits(std::string_view text, size_t from, size_t n) {
    if (text.size() < from + n) return false;
    for (size_t i = from; i < from + n; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The decimal number in characters [from, from + n) of the text, as far as the text goes.
int32_t number_at(std::string_view text, size_t from, size_t n) {
    if (from >= text.size()) return 0;
    return parse_int32(text.substr(from, n));
}

}  // namespace

const char* weekday_name(int16_t weekday) { return is_weekday(weekday) ? kWeekdayNames[weekday] : ""; }
const char* weekday_short_name(int16_t weekday) { return is_weekday(weekday) ? kWeekdayShortNames[weekday] : ""; }

const char* month_name(int16_t month, int16_t full) {
    if (!is_month(month)) return "";
    return full ? kMonthNames[month] : kMonthShortNames[month];
}

int16_t days_in_month(int16_t month) { return is_month(month) ? kDaysPerMonth[month] : 0; }

// date_to_minutes counts leap days by this same rule in closed form, so the two must change
// together.
bool is_leap_year(int16_t year) { return year % 4 == 0; }

int32_t date_to_minutes(SimTime t) {
    // The day has no upper limit here: 30 February 1990 counts on into March and equals 2 March.
    if (t.year < kFirstYear || !is_month(t.month) || t.day < 1) return -1;
    // Counted, not summed month by month: the floor asks for this on every transport move.
    const int64_t leap_days_before_year = (t.year + 3) / 4 - (kFirstYear + 3) / 4;  // years divisible by 4
    // Example, 1 March 1992 at 00:00: 2 * 365 = 730 days with no leap year before 92, then 59 for
    // the month, 1 for the leap day and 0 for the day, 790 days or 1137600 minutes. The sum is
    // held in 64 bits so that the range test sees its true value.
    int64_t days = 365 * static_cast<int64_t>(t.year - kFirstYear) + leap_days_before_year;
    days += kDaysBeforeMonth[t.month] + ((t.month > 2 && is_leap_year(t.year)) ? 1 : 0) + (t.day - 1);
    const int64_t total = t.minute + 60 * static_cast<int64_t>(t.hour) + static_cast<int64_t>(kMinutesPerDay) * days;
    if (total > std::numeric_limits<int32_t>::max() || total < std::numeric_limits<int32_t>::min()) return -1;
    return static_cast<int32_t>(total);
}

SimTime minutes_to_date(int32_t minutes) {
    SimTime t{kFirstYear, 1, 1, 0, 0};
    if (minutes < 0) return t;
    int32_t rest = minutes;
    // Takes off whole years, then whole months: 1137600 loses 525600 twice, reaching year 92 with
    // 86400 left, then 44640 for January and 41760 for a February of 29 days, leaving 0, which is
    // 1 March. What remains after the years is less than one year, so the month cannot pass 12.
    while (rest >= year_minutes(t.year)) {
        rest -= year_minutes(t.year);
        ++t.year;
    }
    while (rest >= month_minutes(t.year, t.month)) {
        rest -= month_minutes(t.year, t.month);
        ++t.month;
    }
    t.day = static_cast<int16_t>(rest / kMinutesPerDay + 1);
    t.hour = static_cast<int16_t>((rest % kMinutesPerDay) / 60);
    t.minute = static_cast<int16_t>(rest % 60);
    return t;
}

int16_t day_of_week(SimTime t) {
    int32_t minutes = date_to_minutes(t);
    int32_t days = minutes < 0 ? 0 : minutes / kMinutesPerDay;
    // Day 0 was a Monday: (0 + 1) % 7 + 1 = 2, and day 6 gives 1, Sunday. A date that cannot be
    // counted is treated as day 0.
    return static_cast<int16_t>((days + 1) % 7 + 1);
}

SimTime add_days(SimTime t, int16_t n) {
    if (n <= 0) return t;
    int32_t minutes = date_to_minutes(t);
    if (minutes < 0) return t;
    // Widened before multiplying, so a result beyond 32 bits is noticed and the date returned
    // unchanged.
    int64_t later = minutes + static_cast<int64_t>(n) * kMinutesPerDay;
    if (later > std::numeric_limits<int32_t>::max()) return t;
    return minutes_to_date(static_cast<int32_t>(later));
}

int16_t compare_dates(SimTime a, SimTime b) {
    // Largest unit first, so the first field that differs decides.
    const int16_t fa[] = {a.year, a.month, a.day, a.hour, a.minute};
    const int16_t fb[] = {b.year, b.month, b.day, b.hour, b.minute};
    for (int i = 0; i < 5; ++i) {
        if (fa[i] < fb[i]) return 0;
        if (fa[i] > fb[i]) return 2;
    }
    return 1;
}

int16_t days_between(SimTime a, SimTime b) {
    // A one-day step adds exactly one day's minutes, so the steps are the difference in
    // minutes divided by a day, rounded away from zero.
    int64_t diff = static_cast<int64_t>(date_to_minutes(a)) - date_to_minutes(b);
    // 36 hours are 2160 minutes: (2160 + 1439) / 1440 = 2, and -2160 gives -2. The sign is handled
    // apart because integer division rounds toward zero.
    int64_t days = diff >= 0 ? (diff + kMinutesPerDay - 1) / kMinutesPerDay : -((-diff + kMinutesPerDay - 1) / kMinutesPerDay);
    if (days > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (days < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(days);
}

SimTime today() {
    plat::LocalTime now = plat::local_time(plat::time_now());
    return SimTime{static_cast<int16_t>(now.year - 1900), static_cast<int16_t>(now.month),
                   static_cast<int16_t>(now.day), static_cast<int16_t>(now.hour), static_cast<int16_t>(now.minute)};
}

std::string format_date(SimTime t, int16_t order) {
    std::string day = two_digits(t.day);
    std::string month = two_digits(t.month);
    std::string year = two_digits(t.year >= 100 ? t.year - 100 : t.year);
    if (order == 0) return day + "/" + month + "/" + year;
    if (order == 1) return month + "/" + day + "/" + year;
    return "";
}

std::string format_time(SimTime t) { return two_digits(t.hour) + ":" + two_digits(t.minute); }

bool parse_date_ddmmyy(std::string_view text, SimTime& date) {
    const size_t year_digits = text.size() > 10 ? 3 : 2;
    date.day = static_cast<int16_t>(number_at(text, 0, 2));
    date.month = static_cast<int16_t>(number_at(text, 2, 2));
    int32_t year = number_at(text, 4, year_digits);
    // "94" stays 94, while "05" becomes 105.
    if (year < kFirstYear) year += 100;
    date.year = static_cast<int16_t>(year);
    date.hour = kWorkdayStartHour;
    date.minute = 0;
    // The order matters: month_length indexes a table with the month, so is_month must pass first.
    return all_digits(text, 0, 4 + year_digits) && is_month(date.month) && date.day >= 1 &&
           date.day <= month_length(date.year, date.month);
}

bool is_date_separator(char c) { return c == ' ' || c == '-' || c == '/'; }

int16_t parse_date(std::string_view text, int16_t order, SimTime& out) {
    if (text.size() < 6) return 0;
    size_t first = 0;
    while (first < text.size() && !is_date_separator(text[first])) ++first;
    // The first separator may stand at index 2 at the latest and the second at 5, as in
    // "31/12/1999".
    if (first > 2 || first >= text.size()) return 0;
    size_t second = first + 1;
    while (second < text.size() && !is_date_separator(text[second])) ++second;
    if (second > 5 || second >= text.size()) return 0;

    int32_t field1 = parse_int32(text.substr(0, first));
    int32_t field2 = parse_int32(text.substr(first + 1, second - first - 1));
    int32_t year = parse_int32(text.substr(second + 1));
    // Each accepted form ends up between 90 and 189: "05" and "2005" both give 105.
    if (year >= 0 && year <= 89) {
        year += 100;
    } else if (year >= 90 && year <= 99) {
        // already years since 1900
    } else if (year >= 1990 && year <= 2089) {
        year -= 1900;
    } else {
        return 0;
    }
    int32_t day = order == 0 ? field1 : field2;
    int32_t month = order == 0 ? field2 : field1;
    if (month < 1 || month > 12 || day < 1 || day > kDaysPerMonth[month]) return 0;
    out = SimTime{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), kWorkdayStartHour, 0};
    return 1;
}
