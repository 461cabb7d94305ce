#pragma once
// The production view's two charts: the MRP load profile of one machine and the twelve-month
// times of every machine, one at a time. The view fills a dialog with them and runs it; the
// charts read the value arrays while they show, so the owner keeps them alive until the dialog
// ends.
#include <string>
#include <vector>

#include "production/production_model.h"

class CChartDialog;
class CSummaryGraphDlg;

// The chart template of the production department.
constexpr int32_t PRODUCTION_CHART_TEMPLATE = 201;
constexpr int32_t MRP_LOAD_PROFILE_HELP = 425;
constexpr int32_t MACHINE_TIMES_HELP = 421;

void fill_mrp_load_profile(CChartDialog& chart, const std::string& machine_name, const std::vector<float>& x,
                           const std::vector<float>& y);
// One entry per machine, named with its name, whose lines are its production, idle, break and
// setup histories. months: the month numbers of the twelve positions, oldest first.
void fill_machine_times(CSummaryGraphDlg& graph, const std::vector<ProductionDisplay::MachineTimes>& machines,
                        const float months[12]);
