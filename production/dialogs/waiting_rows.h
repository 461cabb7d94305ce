#pragma once
// The rows of a machine's waiting work orders that Manual Scheduling, Waiting WO's and Set
// Unit Manually show: work order, job, product, the units of the job the work order needs,
// the units left to make, and the complete input kits at hand plus what is loaded.
#include <cstdint>
#include <string>

class ProductionModel;
class RMachine;
struct RWaiting_WO_Data;

struct WaitingRow {
    std::string work_order;
    std::string job;
    std::string product;
    int32_t quantity = 0;
    int32_t left = 0;
    int32_t available = 0;
};

WaitingRow waiting_row(const ProductionModel& model, const RWaiting_WO_Data& entry);
// A column-list row: the key, then the six columns separated by TABs.
std::string waiting_row_text(const WaitingRow& row, const std::string& key);
// Whether the entry stands in the machine's schedule.
bool is_scheduled(const RMachine& machine, const RWaiting_WO_Data* entry);
