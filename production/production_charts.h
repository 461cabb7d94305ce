#pragma once
// The production view's two charts: the MRP load profile of one machine and the twelve-month
// times of a machine. The view fills a dialog with them and runs it; the charts read the
// value arrays while they show, so the owner keeps them alive until the dialog ends.
#include <string>
#include <vector>

#include "production/production_model.h"

class CChartDialog;
class CMonthlyChartDialog;

// The chart template of the production department.
constexpr int32_t PRODUCTION_CHART_TEMPLATE = 201;
constexpr int32_t MRP_LOAD_PROFILE_HELP = 425;
constexpr int32_t MACHINE_TIMES_HELP = 421;

void fill_mrp_load_profile(CChartDialog& chart, const std::string& machine_name, const std::vector<float>& x,
                           const std::vector<float>& y);
// months: the month numbers of the twelve positions, oldest first.
void fill_machine_times(CMonthlyChartDialog& chart, const ProductionDisplay::MachineTimes& machine,
                        const float months[12]);
