/*
 * A constant table holds the main toolbar's starting layout, and CVoskView::CreateToolbar walks it
 * once to make the buttons. The span refers to static storage, so it stays valid for the whole
 * run.
 */
#include "shell/toolbar_layout.h"

#include "department/department_view.h"
#include "shell/command_ids.h"

namespace {

// Rows are positional and must follow the field order of ToolbarButtonLayout. The last three
// values are shown, enabled and toggle: Open starts visible and enabled, Run hidden and disabled.
constexpr ToolbarButtonLayout kButtons[] = {
    {52, "Open", "(re)Open a scenario", CMD_OPEN, 106, 0, 0, 15, 21, true, true, false},
    {45, "Run", "Run the company until a specified date", CMD_RUN, 112, 0, 0, 0, 16, false, false, false},
    {45, "Stop", "Stop Running", CMD_STOP, 131, 0, 0, 15, 18, false, false, false},
    {85, "Marketing", "Visit the Marketing department", CMD_MARKETING, 108, 117, 118, 0, 25, false, false, true},
    {85, "Production", "Visit the Production department", CMD_PRODUCTION, 109, 119, 120, 0, 25, false, false, true},
    {85, "Purchasing", "Visit the Purchasing department", CMD_PURCHASING, 110, 121, 122, 0, 25, false, false, true},
    {85, "Finance", "Visit the Finance department", CMD_FINANCE, 111, 114, 115, 15, 25, false, false, true},
    {87, "Restore hold", "Restore Hold", CMD_RESTORE_HOLD, 153, 153, 153, 0, 21, false, true, false},
};

}  // namespace

std::span<const ToolbarButtonLayout> toolbar_buttons() { return kButtons; }
