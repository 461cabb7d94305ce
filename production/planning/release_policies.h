#pragma once
// When raw materials go to the floor: drum-buffer-rope with and without a constraint machine,
// the marking of the routes around the constraint, its warnings, release along a hand-made
// drum order, the bulk change of dispatch rules and a policy applied again.
#include <cstdint>
#include <vector>

#include "core/named_list.h"

class ProductionModel;
struct RWaiting_WO_Data;
struct WarningItem;

void release_dbr_no_constraint(ProductionModel& model);

// Constraint flags, assembly marks, control marks and DBR product flags.
void mark_dbr_jobs(ProductionModel& model);
// The walk of one item (kind, index); a job index, or -1.
int16_t mark_dbr_route(ProductionModel& model, int16_t kind, int16_t index);
// Chain numbers and feeds-constraint flags.
void number_constraint_chain(ProductionModel& model);

void release_route(ProductionModel& model, const RWaiting_WO_Data& entry, int32_t release);
void release_item(ProductionModel& model, int16_t kind, int16_t index, const struct RWork_Order& wo, int16_t consumer,
                  int32_t release);

// The drum, the rope and the assembly buffers around the constraint machine.
void do_DBR_constraint(ProductionModel& model);
// The constraint entries in drum-planning order (work orders' due times at the constraint
// written first). In make to stock late work comes first with due time 0; then the due time
// at the constraint; then the work-order number.
std::vector<RWaiting_WO_Data*> sorted_constraint_entries(ProductionModel& model);

// With a list, one warning line per late constraint work order / one for the buffers.
bool check_late_constraint_wos(ProductionModel& model, NamedListOf<WarningItem>* list);
bool check_shipping_buffers(ProductionModel& model, NamedListOf<WarningItem>* list);

// Releases along the trainee's order of the constraint machine's entries.
void set_raw_releases_according_to_list(ProductionModel& model, const std::vector<RWaiting_WO_Data*>& list);

void set_all_dispatch_rules(ProductionModel& model, int16_t rule);
void reapply_release_policy(ProductionModel& model);
