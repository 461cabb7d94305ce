// The fake clock's working week: Monday to Friday, 08:00 to 16:00.
#include "marketing_fakes.h"

namespace {

constexpr int16_t kSunday = 1, kFriday = 6, kSaturday = 7, kMonday = 2;

}  // namespace

SimTime FakeClock::add_working_days(SimTime from, int16_t days) const {
    int16_t w = day_of_week(from);
    int16_t count = 0;
    for (int16_t i = 0; i < days; ++i) {
        if (w == kFriday) {
            count = static_cast<int16_t>(count + 3);
            w = kMonday;
        } else {
            ++count;
            w = static_cast<int16_t>(w + 1);
        }
    }
    return add_days(from, count);
}

int16_t FakeClock::working_days_until(SimTime target, SimTime start) const {
    int16_t steps = 0;
    SimTime walked = start;
    while (true) {
        if (walked == target) return steps;
        bool target_later = compare_dates(target, walked) == 2;
        walked = add_working_days(walked, 1);
        ++steps;
        if (!target_later) return steps;
    }
}

SimTime FakeClock::to_working_day(SimTime from) const {
    while (day_of_week(from) == kSunday || day_of_week(from) == kSaturday) from = add_days(from, 1);
    return from;
}

void FakeClock::next_day() {
    SimTime next = add_working_days(date, 1);
    new_month = next.month != date.month;
    new_year = next.year != date.year;
    if (new_month) {
        days_last_month = days_this_month;
        days_this_month = 1;
        ++months;
    } else {
        ++days_this_month;
    }
    if (new_year) ++new_years;
    minute += 480;
    date = next;
}
