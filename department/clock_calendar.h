#pragma once
// The simulation's calendar without its window: the session's start, end and current time,
// the shift mode and working hours, the one-working-minute advance of each step, the calendar
// tests the step and the departments ask, the working-day arithmetic of due dates and lead
// times, the working-day counters, and the clock's record of the session state file.
// CClockPane puts it on screen; departments and tests may use it alone.
#include <cstdint>

#include "core/sim_time.h"
#include "department/shift_modes.h"

class BinFile;
class ParametersFile;
template <class R>
class StateLayout;

// The clock's part of the session state file, fields in file order.
struct ClockRecord {
    SimTime now{};
    int16_t hours_worked_today = 0;
    int16_t last_month_seen = 0;
    int16_t last_year_seen = 0;
    int16_t year_counter = 0;  // new years since the start
    int16_t working_days_this_year = 0;
    int16_t working_days_this_month = 0;
    int16_t working_days_last_month = 0;
    int16_t months_elapsed = 0;  // new months since the start
    int16_t month_index_in_year = 0;  // 0 after a new year, 1 in a year's (or the session's) first month
};

class ClockCalendar {
public:
    // Bytes of the clock's record in the session state file.
    static constexpr int32_t kRecordSize = 28;

    ClockCalendar();
    virtual ~ClockCalendar() = default;
    ClockCalendar(const ClockCalendar&) = delete;
    ClockCalendar& operator=(const ClockCalendar&) = delete;

    // Reads the scenario's TIME section; a missing section or item, or a start date that is
    // not six digits of a real date, stops the program with the data-loading report.
    void LoadTimeSection(const ParametersFile& file);

    // Mode 0, 1 or 2 also sets 8, 24 or 16 working hours for every weekday; another mode is
    // stored and leaves the hours.
    void SetShiftMode(int16_t mode);
    // 2 redraws the time every minute, any other code only at the full hour. Turning 2 on
    // redraws the whole time, since the digits shown may be up to an hour old.
    void SetDisplayCode(int16_t code);

    // One working minute on, called once per step before the calendar tests. Nothing moves
    // while the session's minute counter is 0 (its first step) or the clock is frozen.
    void AdvanceMinute(int32_t minute_counter, int16_t clock_frozen);

    // Counter updates, called by the step in this order when the tests hold.
    void OnYearStarted();
    void OnMonthStarted();
    void OnDayStarted();
    // The step counts a month once the departments have closed it.
    void AddMonthElapsed() { ++m_record.months_elapsed; }

    // True at the minute a new year (month) is first seen at 08:00 hours; the first true
    // answer moves the last year (month) seen and, for a year, counts it. Later questions in
    // that same minute answer true again.
    int16_t IsNewYear();
    int16_t IsNewMonth();
    int16_t IsNewWeek() const;  // Monday 08:00
    int16_t IsNewDay() const;   // 08:00
    int16_t IsHour15() const;   // 15:00
    // At 15:00 on the month's last day, or on a Friday among its last three days.
    int16_t IsMonthEndClose() const;

    int16_t IsWorkingWeekday(int16_t weekday) const;
    int16_t NextWorkingWeekday(int16_t weekday) const;
    // The date n working days later, time of day kept; the date should be a working day.
    SimTime AddWorkingDays(SimTime date, int16_t n) const;
    // One minute later; the minute after 15:59 (or any later hour's :59) is 08:00 of the
    // next working day.
    SimTime AddWorkingMinute(SimTime date) const;
    void ToWorkingDay(SimTime& date) const;
    // The end of the last month whose books are closed (February always 28), or in a year's
    // first month the first day the books cover.
    SimTime LastClosedMonthEnd(SimTime date) const;
    SimTime YearEnd(SimTime date) const;
    // Month numbers of the twelve months before the last month seen, oldest first.
    void GetLast12Months(float months[12]) const;
    int16_t NextMonth() const;
    // Clock minutes of one working day: 480, 1440, 960; 0 for another mode. The session's
    // minute counter grows by 8 hours a day in the 16-hour mode, so days become counter
    // minutes through working_hours_per_day, not through this.
    int32_t MinutesPerDay() const;
    // Working weekdays among the month's days (February 28) in the last year seen.
    int16_t WorkingDaysInMonth(int16_t month) const;

    // The 28-byte record. Load changes nothing unless the whole record was read.
    bool Save(BinFile& file) const;
    bool Load(BinFile& file);
    const ClockRecord& Record() const { return m_record; }
    void SetRecord(const ClockRecord& record) { m_record = record; }

    SimTime StartDate() const { return m_start; }
    SimTime EndDate() const { return m_end; }
    void SetEndDate(SimTime date) { m_end = date; }
    SimTime CurrentTime() const { return m_record.now; }
    void SetCurrentTime(SimTime time) { m_record.now = time; }
    // The current time when the session became open.
    SimTime SessionStart() const { return m_session_start; }
    void MarkSessionStart() { m_session_start = m_record.now; }

    int16_t ShiftMode() const { return m_shift_mode; }
    int32_t DateOrder() const { return m_date_order; }
    int16_t WorkingHours(int16_t weekday) const;
    int16_t TimeItem4() const { return m_time_item4; }
    int16_t DisplayCode() const { return m_display_code; }
    int16_t HoursWorkedToday() const { return m_record.hours_worked_today; }
    int16_t LastMonthSeen() const { return m_record.last_month_seen; }
    int16_t LastYearSeen() const { return m_record.last_year_seen; }
    int16_t YearCounter() const { return m_record.year_counter; }
    int16_t WorkingDaysThisYear() const { return m_record.working_days_this_year; }
    int16_t WorkingDaysThisMonth() const { return m_record.working_days_this_month; }
    int16_t WorkingDaysLastMonth() const { return m_record.working_days_last_month; }
    int16_t MonthsElapsed() const { return m_record.months_elapsed; }
    int16_t MonthIndexInYear() const { return m_record.month_index_in_year; }

protected:
    // What the screen must show again: the time (only the digits that changed, or all of
    // them), and the date with the weekday. Nothing without a screen.
    virtual void RedrawTime(bool all) { (void)all; }
    virtual void RedrawDate() {}

private:
    bool WorksWeekends() const { return m_shift_mode != SHIFT_8_HOURS && m_shift_mode != SHIFT_16_HOURS; }

    SimTime m_start{};
    SimTime m_end{};
    SimTime m_session_start{};
    int16_t m_shift_mode = SHIFT_8_HOURS;
    int32_t m_date_order = 0;
    int16_t m_hours_per_weekday[8] = {};  // 1 Sunday .. 7 Saturday; 0 unused
    int16_t m_time_item4 = 0;
    int16_t m_display_code = 1;
    // What a saved session restores; the rest comes from the scenario again.
    ClockRecord m_record;
    // The minutes at which a new year and a new month were last detected. Held per clock, so
    // a later session never inherits an instant an earlier one saw.
    SimTime m_new_year_instant{};
    SimTime m_new_month_instant{};
};

// The clock's record as it lies in the session state file, for files that hold it among others.
const StateLayout<ClockRecord>& clock_record_layout();
