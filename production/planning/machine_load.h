#pragma once
// The machines measured: the load of one machine in minutes, the average utilisation, and
// the twelve-month Machine Times Graph.
#include <cstdint>

class ProductionModel;

// Minutes until the machine is through its waiting work (total) and through the work whose
// kits are at hand (available).
void compute_machine_load(ProductionModel& model, int16_t machine_index, int32_t& available, int32_t& total);
// This month's production share over all machines; 0.75 when no machine has run.
float measured_utilisation(const ProductionModel& model);
void show_machine_times_graph(ProductionModel& model);
