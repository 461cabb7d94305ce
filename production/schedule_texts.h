#pragma once
// A machine's schedule as text lines, one per waiting entry in planned order, with the time
// at which the entry is planned to start or finish relative to now; the scheduling dialogs
// show them. The layout follows the release policy: the MRP schedule, the drum schedule of
// the constraint machine, or the forward plan of the machine's units.
#include <cstdint>
#include <string>

#include "core/named_list.h"
#include "plat/types.h"

class RMachine;

// The line of a schedule entry the layout cannot show.
inline constexpr const char* SCHEDULE_BLANK_LINE = "                       ";

// A sign (" " or "-") and "%02d:%02d" of the hours and minutes of |t|.
std::string schedule_time_text(int32_t minutes);
// Empties the text list (releasing its lines) and the list box (none: 0), then fills both;
// dbr: the drum schedule's layout under release policy 4.
void make_sched_txt_list(RMachine& machine, NamedList& lines, plat::Hwnd list_box, bool dbr);
