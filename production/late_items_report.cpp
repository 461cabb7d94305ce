/*
 * Rebuilds the warning list by running one check after another into a shared group and moving its
 * lines under a heading. The order of the checks is therefore the order of the list, which then
 * supplies the host's warning lines.
 */
#include "production/late_items_report.h"

#include <string>

#include "department/department_host.h"
#include "department/view_lists.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"

namespace {

// Moves a group's lines to the end of the list under its heading; false when it has none.
bool append_group(RedListItemList& list, RedListItemList& group, const char* heading) {
    if (group.count() == 0) return false;
    list.Append(new WarningItem{heading, uint16_t{0}, WARNING_HEADING});
    // Taking item 0 each time keeps the lines in order and leaves the group empty for the next
    // check.
    while (group.count() > 0) {
        list.Append(group.Get(0));
        group.RemoveAt(0);
    }
    return true;
}

}  // namespace

bool report_late_items(ProductionModel& model, DepartmentHost& host) {
    RedListItemList scratch{VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1, "red_list"};
    RedListItemList* shown = host.red_list();
    // When the host has no list, the report is built in scratch, so the buttons, the warning lines
    // and the answer still come out.
    RedListItemList& list = shown ? *shown : scratch;
    host.ClearRedWarnings();
    list.RemoveAll();

    const bool constraint = model.release_policy() == RELEASE_DBR_CONSTRAINT;
    bool any = false;
    RedListItemList group{VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1, "late group"};
    model.update_prioties(&group);
    // The |= calls append_group even when any is already true; a short-circuiting || would leave
    // later groups unmoved.
    any |= append_group(list, group, "+++++ Late Orders: +++++");
    model.purchasing().collect_red_warnings(&group);
    any |= append_group(list, group, "+++++ Late Materials: +++++");
    if (constraint) {
        check_late_constraint_wos(model, &group);
        any |= append_group(list, group, "+++++ Late Constraint Work Orders: +++++");
    }
    if (constraint && model.marketing().link_mode() != 0) {
        check_shipping_buffers(model, &group);
        any |= append_group(list, group, "+++++ less than 50% shipping buffer: +++++");
    }
    model.check_late_wip(&group);
    any |= append_group(list, group, "+++++ Late WIP Orders: +++++");

    host.ShowWarningButtons(any ? 1 : 0);
    for (int16_t i = 0; i < list.count(); ++i) host.AddRedWarningLine(list.Get(i)->text);
    return any;
}
