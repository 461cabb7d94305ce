/*
 * Turns a machine's schedule into display lines, written to a text list and, where a layout asks
 * for it, to a list box as well. The entry point empties both targets, picks one of three layouts
 * from the release policy and closes the text list with a blank line. Each layout walks the
 * schedule in order and adds one line per entry, so line i of the text list belongs to schedule
 * entry i.
 */
#include "production/schedule_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/fatal.h"
#include "plat/controls.h"
#include "plat/window.h"
#include "production/floor/floor_seam.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_work_order.h"
#include "production/planning/plan_tables.h"

namespace {

// Adds the line to the text list, and to the list box when asked.
class ScheduleLines {
public:
    ScheduleLines(NamedList& lines, plat::Hwnd list_box) : m_lines(lines), m_box(list_box) {}
    void add(const std::string& text, bool to_box) {
        make_line(m_lines, text);
        if (to_box && m_box) plat::send_message(m_box, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(text.c_str()));
    }

private:
    NamedList& m_lines;
    plat::Hwnd m_box;
};

// The layouts read the work order's name and the job's name unchecked, so each of them tests an
// entry here first.
bool entry_empty(const RWaiting_WO_Data* entry) {
    return !entry || !entry->record || !entry->record->work_order || !entry->job;
}

std::string work_order_name(const RWaiting_WO_Data& entry) { return entry.record->work_order->name; }

std::string unit_line(int32_t unit, const RWaiting_WO_Data& entry, int32_t minutes) {
    char text[96];
    std::snprintf(text, sizeof text, "\t%d\t%s\t%s\t%s", unit + 1, work_order_name(entry).c_str(),
                  entry.job->name.c_str(), schedule_time_text(minutes).c_str());
    return text;
}

void mrp_layout(RMachine& machine, ScheduleLines& out) {
    const int32_t now = machine.seam().minute_counter();
    for (int16_t i = 0; i < machine.schedule.count(); ++i) {
        const RWaiting_WO_Data* entry = machine.schedule.Get(i);
        if (entry_empty(entry)) {
            // The blank keeps the text list in step with the schedule but stays out of the list
            // box, which can therefore hold fewer rows.
            out.add(SCHEDULE_BLANK_LINE, false);
            continue;
        }
        // With mrp_time 600, mrp_lead 120 and now 660 this is 60, shown as " 01:00", and the lead
        // as 2 whole hours.
        const int32_t t = entry->mrp_time + entry->mrp_lead - now;
        char text[96];
        std::snprintf(text, sizeof text, "\t%s\t%s\t%d\t%s", work_order_name(*entry).c_str(), entry->job->name.c_str(),
                      entry->mrp_lead / 60, schedule_time_text(t).c_str());
        out.add(text, true);
    }
}

void drum_layout(RMachine& machine, ScheduleLines& out) {
    const int32_t now = machine.seam().minute_counter();
    for (int16_t i = 0; i < machine.schedule.count(); ++i) {
        const RWaiting_WO_Data* entry = machine.schedule.Get(i);
        if (entry_empty(entry)) {
            out.add(SCHEDULE_BLANK_LINE, true);
            continue;
        }
        // A start already past comes out negative: dbr_start 500 at minute 590 gives -90, shown as
        // "-01:30".
        out.add(unit_line(entry->dbr_unit, *entry, entry->dbr_start - now), true);
    }
}

void forward_layout(RMachine& machine, ScheduleLines& out) {
    // One table serves the whole loop, and the entries go into it in schedule order.
    RForwardPlanTable plan(machine.seam(), machine.index);
    for (int16_t i = 0; i < machine.schedule.count(); ++i) {
        RWaiting_WO_Data* entry = machine.schedule.Get(i);
        if (entry_empty(entry) || plan.units_data().empty()) {
            out.add(SCHEDULE_BLANK_LINE, true);
            continue;
        }
        int32_t unit = plan.AddIntoTable(entry);
        if (unit < 0) {
            // An entry that takes no time stands on the unit that would finish it first.
            unit = 0;
            // The strict comparison keeps the lowest unit on a tie: totals 40, 30, 30 choose unit
            // 1, which unit_line shows as 2.
            for (int32_t u = 1; u < static_cast<int32_t>(plan.units_data().size()); ++u)
                if (plan.UnitTotal(u) < plan.UnitTotal(unit)) unit = u;
        }
        out.add(unit_line(unit, *entry, plan.UnitTotal(unit)), true);
    }
}

}  // namespace

std::string schedule_time_text(int32_t minutes) {
    // Widened to 64 bits first, because the most negative 32-bit value has no positive counterpart
    // in 32 bits.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(minutes));
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d:%02d", minutes < 0 ? "-" : " ", static_cast<int>(static_cast<int16_t>(magnitude / 60)),
                  static_cast<int>(magnitude % 60));
    return text;
}

void make_sched_txt_list(RMachine& machine, NamedList& lines, plat::Hwnd list_box, bool dbr) {
    while (lines.count() > 0) lines.DeleteAt(static_cast<int16_t>(lines.count() - 1));
    if (list_box) plat::send_message(list_box, plat::LB_RESETCONTENT);
    ScheduleLines out(lines, list_box);
    const int16_t policy = machine.seam().release_policy();
    // The drum layout needs both the policy and the dbr flag; without the flag the same policy
    // falls through to the forward plan.
    if (policy == RELEASE_MRP_SCHEDULE) mrp_layout(machine, out);
    else if (policy == RELEASE_DBR_CONSTRAINT && dbr) drum_layout(machine, out);
    else forward_layout(machine, out);
    out.add(SCHEDULE_BLANK_LINE, false);
}
