// The production menus: the texts of Information, Actions and Policies, and the dispatch of a
// chosen id to its command. The commands themselves are in production_commands.cpp.
#include <iterator>

#include "core/fatal.h"
#include "core/language.h"
#include "department/department_host.h"
#include "production/list_lookup.h"
#include "production/production_view.h"

namespace {

using Command = void (*)(CProductionView&);

// One menu entry. The lambdas in the tables capture nothing, so they convert to plain function
// pointers and receive the view only when the command runs.
struct MenuItem {
    int32_t id;
    const char* text;
    Command run;
};

// Names the screen through the free function, so entries without a command of their own need no
// view.
void stub(const char* key) { not_implemented(key); }

// Texts in menu order: item n of a menu is command base + n.
const MenuItem kInformation[] = {
    {301, "&Machine information", [](CProductionView& v) { v.OnMachineInformation(); }},
    {302, "Machines utilization", [](CProductionView& v) { v.OnMachinesUtilization(); }},
    {303, "Machine time &graph", [](CProductionView& v) { v.OnMachineTimeGraph(); }},
    {304, "Mac&hine materials", [](CProductionView& v) { v.OnMachineMaterials(); }},
    {305, "Machines total &load (in hours)", [](CProductionView& v) { v.OnMachinesTotalLoad(); }},
    {306, "&Jobs information", [](CProductionView& v) { v.OnJobsInformation(); }},
    {307, "Mach&ines waiting WOs", [](CProductionView&) { stub("dlg_job_wos"); }},
    {308, "Work or&der status", [](CProductionView& v) { v.OnWorkOrderStatus(); }},
    {309, "&Routing diagram", [](CProductionView& v) { v.OnRoutingDiagram(); }},
    {310, "Master pr&oduction schedule", [](CProductionView& v) { v.OnMasterProductionSchedule(); }},
    {311, "Raw material re&lease", [](CProductionView& v) { v.OnRawMaterialReleaseList(); }},
    {312, "Production &times", [](CProductionView& v) { v.OnProductionTimes(); }},
    {313, "Rough &Cut capacity", [](CProductionView& v) { v.OnRoughCutCapacity(); }},
    {314, "MR&P load profile", [](CProductionView& v) { v.OnMrpLoadProfile(); }},
    {315, "&WO lead time statistics", [](CProductionView& v) { v.OnWoLeadTimeStatistics(); }},
    {316, "&All products routing", [](CProductionView& v) { v.OnAllProductsRouting(); }},
    {317, "&Xmrp raw m release", [](CProductionView&) { stub("dlg_test"); }},
    {318, "&Unassigned common parts ", [](CProductionView& v) { v.OnUnassignedCommonParts(); }},
};

// Ids must run on without gaps in table order, because fill numbers the texts by position while
// find looks for the id. "Production &order" is the fifth entry and therefore carries 405; an
// entry put in before it would shift every later text away from its id.
const MenuItem kActions[] = {
    {401, "&Display frequency", [](CProductionView&) { stub("dlg_set_display_freq"); }},
    {402, "Immediate WO &creation", [](CProductionView&) { stub("dlg_convert_to_wo"); }},
    {403, "&Set unit manually", [](CProductionView& v) { v.OnSetUnitManually(); }},
    {404, "M&anual scheduling", [](CProductionView& v) { v.OnManualScheduling(-1); }},
    {405, "Production &order", [](CProductionView& v) { v.OnProductionOrder(); }},
    {406, "&Forecast range",
     [](CProductionView& v) {
         // Under any other link mode the command ends silently, without a message.
         if (v.model() && v.model()->marketing().link_mode() == LINK_FORECAST) stub("dlg_forecast_policy");
     }},
    {407, "&Edit forecast", [](CProductionView& v) { v.OnEditForecast(); }},
    {408, "&Remove work order", [](CProductionView& v) { v.OnRemoveWorkOrder(); }},
    {409, "&MRP lead time",
     [](CProductionView& v) {
         if (!v.model()) return;
         const int16_t policy = v.model()->release_policy();
         // Only these two release policies let the command go on; under the others choosing it has
         // no visible effect.
         if (policy == RELEASE_MRP || policy == RELEASE_MRP_SCHEDULE) stub("dlg_set_MRP_lead_time");
     }},
    {410, "&Buy machine unit", [](CProductionView& v) { v.OnBuyMachineUnit(); }},
    {411, "&Unit shutdown",
     [](CProductionView& v) {
         const int16_t machine = v.select_machine("Unit Shutdown");
         // A negative index means that no machine was picked. The model is tested here too, since
         // the lines below look the machine up in its list.
         if (machine < 0 || !v.model()) return;
         stub("dlg_unit_shutdown");
         // The box is drawn again after the call above. The lookup can give null, and then there
         // is nothing to redraw.
         if (RMachine* m = item_or_null(v.model()->machine_list, machine)) v.redraw_machine_box(*m);
     }},
    {412, "Product P&LT", [](CProductionView&) { stub("dlg_get_product_plt"); }},
    {413, "Man&ual Release", [](CProductionView&) { stub("dlg_manual_raw_m_release"); }},
    {414, "Add &Extra shift", [](CProductionView& v) { v.OnAddExtraShift(); }},
};

// A menu choice names no machine, so commands 502 and 505 pass -1 where a caller that knows the
// machine passes its index.
const MenuItem kPolicies[] = {
    {501, "&Raw material release", [](CProductionView& v) { v.OnRawMaterialReleasePolicy(); }},
    {502, "&Machine policy", [](CProductionView& v) { v.OnMachinePolicy(-1); }},
    {503, "&Transport policy", [](CProductionView&) { stub("dlg_set_trans_acc_policy"); }},
    {504, "&Work order planning", [](CProductionView& v) { v.OnWorkOrderPlanning(); }},
    {505, "&Scheduling options", [](CProductionView& v) { v.OnSchedulingOptions(-1); }},
    {506, "Red &level policy", [](CProductionView& v) { v.OnRedLevelPolicy(); }},
    {507, "&Assemble to order", [](CProductionView& v) { v.OnAssembleToOrder(); }},
    {508, "Work order &kit", [](CProductionView&) { stub("make_dlg_set_wo_kit_policy"); }},
    {509, "&Planning for contracts", [](CProductionView& v) { v.OnPlanningForContracts(); }},
    {510, "Make or buy &decision", [](CProductionView& v) { v.OnMakeOrBuyDecision(); }},
    {511, "Recommended &batch size", [](CProductionView&) { stub("dlg_set_recommended_batch_creation"); }},
    {512, "Pr&oduct priority", [](CProductionView& v) { v.OnProductPriority(); }},
    {513, "DBR &Constraint", [](CProductionView& v) { v.OnDbrConstraint(); }},
    {514, "S&hipping Buffers", [](CProductionView& v) { v.OnShippingBuffers(); }},
};

// Copies one menu's texts, translated, into the host's table. The array's size is deduced, so a
// longer menu needs no change here. Texts count from 1: slot 0 is left untouched, and the final
// count is also the index of the last text written.
template <size_t N>
void fill(MenuTextTable& table, const MenuItem (&items)[N]) {
    int16_t count = 0;
    for (const MenuItem& item : items) {
        // Entries past the table's capacity get no text, though find would still run them by id.
        if (count >= MENU_TEXT_MAX) break;
        // The increment comes before the use, so the first item goes to slot 1, matching base + 1:
        // "&Display frequency" gets slot 1 and id 401.
        table.texts[static_cast<size_t>(++count)] = translate_text(item.text);
    }
    table.count = count;
}

// Returns a pointer into the constant table, valid for the whole run, or null when no entry has
// the id.
template <size_t N>
const MenuItem* find(const MenuItem (&items)[N], int32_t id) {
    for (const MenuItem& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

// The tables belong to the host, so without one there is nothing to fill. Translation happens
// during this call, so texts in another language need another call.
void CProductionView::BuildMenuTexts() {
    if (!host()) return;
    MenuTextTables& tables = host()->menu_tables();
    fill(tables[static_cast<size_t>(DepartmentMenu::information)], kInformation);
    fill(tables[static_cast<size_t>(DepartmentMenu::actions)], kActions);
    fill(tables[static_cast<size_t>(DepartmentMenu::policies)], kPolicies);
}

void CProductionView::OnMenuCommand(int32_t command_index) {
    const MenuItem* item = nullptr;
    // Integer division picks the table: 303 / 100 is 3, so Information is searched. An id such as
    // 399 also picks Information but matches no entry, and item stays null.
    if (command_index / 100 == 3) item = find(kInformation, command_index);
    else if (command_index / 100 == 4) item = find(kActions, command_index);
    else if (command_index / 100 == 5) item = find(kPolicies, command_index);
    // A null item covers both an unknown hundred and an unknown id within a known one, so stray
    // commands are ignored.
    if (item) item->run(*this);
}
