#pragma once
// The lines of a machine's schedule in the Manual Scheduling dialog's list box: one per entry
// of its schedule, in schedule order.
//
// Seam: the view's machine schedule texts (start or finish times by release policy, from the
// forward plan, MRP or drum-buffer-rope tables) come with the production view's drawing; until
// then each line names the unit-less entry only ("\t%s\t%s": work order, job), one per entry,
// so positions and selections are those the full texts will have.
#include <string>
#include <vector>

#include "plat/types.h"

class ProductionModel;
class RMachine;

// Empties `lines` and the list box, then fills both; the text list ends with a line of 23
// blanks that the list box does not show.
void fill_schedule_texts(ProductionModel& model, RMachine& machine, std::vector<std::string>& lines,
                         plat::Hwnd dialog, uint32_t list_box, bool dbr);
