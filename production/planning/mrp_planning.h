#pragma once
// Backward planning from the work orders' due dates: every job of a routing gets its MRP time
// and lead, raw materials are released when their consumer must start, common parts can be
// ordered as work of their own; under "MRP Schedule" the plan becomes every machine's schedule.
// The same explosion over temporary look-ahead work gives Purchasing its dated needs.
#include <cstdint>

#include "core/sim_time.h"

class MaterialNeedList;
class ProductionModel;
class RParallelFPT;
struct RWork_Order;

void do_MRP(ProductionModel& model);
// One step of the explosion of item (kind, index, quantity) for work order wo; added is set
// when a child order was added.
void mrp_explode(ProductionModel& model, int16_t kind, int16_t index, int32_t quantity, int32_t multiplier,
                 RWork_Order& wo, int32_t time, int32_t lead, int16_t consumer, bool& added, bool top);
void add_mrp_child_order(ProductionModel& model, int16_t product, int32_t quantity, int32_t need_time);
void fill_parallel_plan(ProductionModel& model, RParallelFPT& table, int16_t machine_index);
void apply_default_mrp_lead_time(ProductionModel& model);
void show_mrp_load_profile(ProductionModel& model, int16_t machine_index);

// Empties the list and fills it with the dated raw-material needs of the current and
// look-ahead work; the look-ahead leaves nothing behind but the planning of real work.
void plan_material_requirements(ProductionModel& model, MaterialNeedList& needs);
void create_lookahead_orders(ProductionModel& model);
uint16_t get_quantity_due_between(ProductionModel& model, SimTime from, SimTime to, int16_t product);
void remove_lookahead_work_orders(ProductionModel& model);
