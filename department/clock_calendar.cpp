/*
 * Moves simulated time on by one working minute per step and answers whether a day, week, month or
 * year has just begun. LoadTimeSection sets the shift mode and start from the scenario;
 * AdvanceMinute then changes the time, and the tests read the time it left behind. The counter
 * updates act on those answers, so they follow the tests. IsNewYear and IsNewMonth also write to
 * the record, unlike the other tests. Everything a saved session keeps lies in the one
 * ClockRecord, which Save and Load pass through the same layout.
 */
#include "department/clock_calendar.h"

#include <string>

#include "core/bin_file.h"
#include "core/calendar.h"
#include "core/params.h"
#include "core/state_codec.h"

namespace {

constexpr int16_t kDayStartHour = 8;
constexpr int16_t kFriday = 6;
constexpr int16_t kMonday = 2;
constexpr int16_t kYearsToEnd = 5;

}  // namespace

const StateLayout<ClockRecord>& clock_record_layout() {
    // Built once, at the first call. The order of the fields is the order in the file, so moving
    // one changes the format: the time takes 10 of the 28 bytes and the nine 16-bit counters take
    // 18.
    static const StateLayout<ClockRecord> layout = StateLayout<ClockRecord>()
                                                       .field(&ClockRecord::now)
                                                       .field(&ClockRecord::hours_worked_today)
                                                       .field(&ClockRecord::last_month_seen)
                                                       .field(&ClockRecord::last_year_seen)
                                                       .field(&ClockRecord::year_counter)
                                                       .field(&ClockRecord::working_days_this_year)
                                                       .field(&ClockRecord::working_days_this_month)
                                                       .field(&ClockRecord::working_days_last_month)
                                                       .field(&ClockRecord::months_elapsed)
                                                       .field(&ClockRecord::month_index_in_year);
    return layout;
}

namespace {

bool is_six_digits(const std::string& text) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

ClockCalendar::ClockCalendar() { SetShiftMode(SHIFT_8_HOURS); }

void ClockCalendar::LoadTimeSection(const ParametersFile& file) {
    std::string section, record, item;
    int32_t length = 0;
    read_section(file, "TIME", section, length, 1);
    get_record(1, 1, section, record);

    // A start that is no date would reach the month tables with any number in it.
    SimTime start{};
    get_item(1, record, item);
    if (!is_six_digits(item) || !parse_date_ddmmyy(item, start)) data_loading_error(kMissingItem);
    m_start = start;
    // The end is taken before ToWorkingDay moves the start, so a start on a weekend does not shift
    // it.
    m_end = start;
    m_end.year = static_cast<int16_t>(m_end.year + kYearsToEnd);

    switch (get_item_long(2, record)) {
        case 2: SetShiftMode(SHIFT_24_HOURS); break;
        case 3: SetShiftMode(SHIFT_16_HOURS); break;
        default: SetShiftMode(SHIFT_8_HOURS); break;  // 1, and any pattern we do not know
    }
    m_date_order = get_item_long(3, record) == 2 ? 1 : 0;
    m_time_item4 = get_item_as<int16_t>(4, record);

    // Needs the shift mode set above: in the 8-hour mode a Saturday start becomes the Monday after
    // it, in the 24-hour mode it stays.
    ToWorkingDay(m_start);
    m_record = ClockRecord{};
    m_record.now = m_start;
    // Month and year count as seen already, so the session's first minutes do not report a new
    // month or year.
    m_record.last_month_seen = m_record.now.month;
    m_record.last_year_seen = m_record.now.year;
    m_record.month_index_in_year = 1;
    m_display_code = 1;
}

void ClockCalendar::SetShiftMode(int16_t mode) {
    m_shift_mode = mode;
    int16_t hours = 0;
    switch (mode) {
        case SHIFT_8_HOURS: hours = 8; break;
        case SHIFT_24_HOURS: hours = 24; break;
        case SHIFT_16_HOURS: hours = 16; break;
        default: return;
    }
    for (int16_t& h : m_hours_per_weekday) h = hours;
}

int16_t ClockCalendar::WorkingHours(int16_t weekday) const {
    return weekday >= 1 && weekday <= 7 ? m_hours_per_weekday[weekday] : 0;
}

void ClockCalendar::SetDisplayCode(int16_t code) {
    // Compared before the new code is stored, or the change to 2 could not be told from a repeated
    // 2.
    const bool every_minute_now = code == 2 && m_display_code != 2;
    m_display_code = code;
    if (every_minute_now) RedrawTime(true);
}

// The day ends by hours worked, not by the hour on the clock. In the 8-hour mode the minute after
// 15:59 makes the eighth hour, so the clock goes to 08:00; in the 24-hour mode it runs through
// midnight with the date unchanged until 08:00 comes round.
void ClockCalendar::AdvanceMinute(int32_t minute_counter, int16_t clock_frozen) {
    if (minute_counter == 0 || clock_frozen) return;
    SimTime& now = m_record.now;
    now.minute = now.minute >= 59 ? 0 : static_cast<int16_t>(now.minute + 1);
    int16_t weekday = 0;
    if (now.minute == 0) {
        ++m_record.hours_worked_today;
        // Still the weekday of the day being worked, as the date moves only further down. IsNewDay
        // needs minute 0, so the weekday is set whenever it is used there.
        weekday = day_of_week(now);
        if (m_record.hours_worked_today == WorkingHours(weekday)) {
            m_record.hours_worked_today = 0;
            now.hour = kDayStartHour;
        } else {
            now.hour = now.hour >= 23 ? 0 : static_cast<int16_t>(now.hour + 1);
        }
    }
    if (m_display_code == 2 || now.minute == 0) RedrawTime(false);
    if (IsNewDay()) {
        // Friday's end leads to Monday, 3 days on, in the modes without weekend work.
        const int16_t days = !WorksWeekends() && weekday == kFriday ? 3 : 1;
        now = add_days(now, days);
        RedrawDate();
    }
}

void ClockCalendar::OnYearStarted() {
    m_record.working_days_this_year = 0;
    // 0 and not 1, because OnMonthStarted comes next and raises it to 1 for the year's first
    // month.
    m_record.month_index_in_year = 0;
}

void ClockCalendar::OnMonthStarted() {
    // The old count must be copied before it is cleared. OnDayStarted runs afterwards, so the new
    // month's first day counts in the new month.
    m_record.working_days_last_month = m_record.working_days_this_month;
    m_record.working_days_this_month = 0;
    ++m_record.month_index_in_year;
}

void ClockCalendar::OnDayStarted() {
    ++m_record.working_days_this_month;
    ++m_record.working_days_this_year;
}

int16_t ClockCalendar::IsNewYear() {
    // Only the hour is tested: a first question at 08:20 is still answered with true, and 08:20
    // becomes the instant at which repeated questions hold.
    if (m_record.now.year != m_record.last_year_seen && m_record.now.hour == kDayStartHour) {
        m_record.last_year_seen = m_record.now.year;
        m_new_year_instant = m_record.now;
        ++m_record.year_counter;
        return 1;
    }
    return m_record.now == m_new_year_instant;
}

int16_t ClockCalendar::IsNewMonth() {
    if (m_record.now.month != m_record.last_month_seen && m_record.now.hour == kDayStartHour) {
        m_record.last_month_seen = m_record.now.month;
        m_new_month_instant = m_record.now;
        return 1;
    }
    return m_record.now == m_new_month_instant;
}

int16_t ClockCalendar::IsNewWeek() const { return IsNewDay() && day_of_week(m_record.now) == kMonday; }

int16_t ClockCalendar::IsNewDay() const { return m_record.now.hour == kDayStartHour && m_record.now.minute == 0; }

int16_t ClockCalendar::IsHour15() const { return m_record.now.hour == 15 && m_record.now.minute == 0; }

int16_t ClockCalendar::IsMonthEndClose() const {
    if (!IsHour15()) return 0;
    const SimTime& now = m_record.now;
    // The leap day is added here because days_in_month gets no year. In a month of 31 days the
    // Friday rule covers the 29th to the 31st: after Friday the 29th only a weekend is left.
    const int16_t length = now.month == 2 ? (is_leap_year(now.year) ? 29 : 28) : days_in_month(now.month);
    return now.day == length || (now.day >= length - 2 && day_of_week(now) == kFriday);
}

bool ClockCalendar::Save(BinFile& file) const { return write_state(file, clock_record_layout(), m_record); }

bool ClockCalendar::Load(BinFile& file) {
    // Reading into a copy keeps the running clock whole when read_state fails.
    ClockRecord read = m_record;
    if (!read_state(file, clock_record_layout(), read, kCurrentStateVersion)) return false;
    m_record = read;
    return true;
}
