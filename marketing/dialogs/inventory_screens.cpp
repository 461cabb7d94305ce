// The Information menu's finished-goods reports, each modal over the main view.
#include "controls/dialog_host.h"
#include "marketing/dialogs/inventory_reports.h"

namespace {

// These numbers have to equal the menu's command ids; a command that matches none of them is
// refused below.
enum : int32_t {
    COMMAND_RED_LINE_STATISTICS = 304,
    COMMAND_DUE_SHIPMENTS = 309,
    COMMAND_INVENTORY_BY_DAYS = 312,
    COMMAND_INVENTORY_LOSSES = 313,
};

// Takes any dialog that can be built from a model and a view link. True means the command was
// handled, however the dialog was closed.
template <class Report>
bool run_report(const MarketingModel& model) {
    Report dialog(model, active_view_link());
    dialog.do_modal();
    return true;
}

}  // namespace

// Returns only after the chosen report is closed.
bool open_inventory_report(const MarketingModel& model, int32_t command) {
    switch (command) {
    case COMMAND_RED_LINE_STATISTICS: return run_report<CRedLineStatisticsDlg>(model);
    case COMMAND_DUE_SHIPMENTS: return run_report<CDueShipmentsDlg>(model);
    case COMMAND_INVENTORY_BY_DAYS: return run_report<CInventoryByDaysOfSalesDlg>(model);
    case COMMAND_INVENTORY_LOSSES: return run_report<CInventoryLossesDlg>(model);
    default: return false;
    }
}
