// Depreciation of the building (4 % a year) and the machines (20 %), spread over 260 working
// days and brought up to date each working day.
#include "core/number_casts.h"
#include "finance/finance_model.h"

namespace {

constexpr double kBuildingRate = 0.04;
constexpr double kMachineRate = 0.2;
constexpr double kDaysPerYear = 260.0;

// Days before today in the year times the day's amount, kept as a float first; never below 0.
float to_date(int16_t working_day, double yearly_amount) {
    const float per_day = static_cast<float>(yearly_amount / kDaysPerYear);
    const float result = static_cast<float>(working_day - 1) * per_day;
    return result < 0.0f ? 0.0f : result;
}

void bring_up_to_date(int32_t& year, int32_t& total, float to_date_value) {
    const int32_t now = hold_i32_from(to_date_value);
    add_held(total, int64_t{now} - year);
    year = now;
}

}  // namespace

float FinanceModel::depreciation_to_date() const {
    return to_date(m_clock.working_day_of_year(), building_value * kBuildingRate + machine_value * kMachineRate);
}

float FinanceModel::machine_depreciation_to_date() const {
    return to_date(m_clock.working_day_of_year(), machine_value * kMachineRate);
}

float FinanceModel::building_depreciation_to_date() const {
    return to_date(m_clock.working_day_of_year(), building_value * kBuildingRate);
}

void FinanceModel::update_depreciation() {
    bring_up_to_date(depreciation_year, depreciation_total, depreciation_to_date());
    bring_up_to_date(machine_depreciation_year, machine_depreciation_total, machine_depreciation_to_date());
    bring_up_to_date(building_depreciation_year, building_depreciation_total, building_depreciation_to_date());
}
