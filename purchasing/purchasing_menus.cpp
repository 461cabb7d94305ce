// The purchasing menus and their commands; each opens its screen through its launcher's key.
#include "core/language.h"
#include "purchasing/purchasing_model.h"

namespace {

struct MenuEntry {
    int32_t command;
    const char* text;
    const char* launcher;  // the screen's key
    bool in_base_version;  // sessions of the oldest version id lack the MRP and unsupplied screens
};

constexpr MenuEntry kInformation[] = {
    {301, "&Material information", "dlg_material_information", true},
    {302, "&Red line statistics", "dlg_red_line_statistics", true},
    {303, "&Packages list", "dlg_packages_list", true},
    {304, "C&onsumed units graph", "dlg_consumed_units_graph", true},
    {305, "&Suppliers average lead time", "dlg_suppliers_average_lead_time", true},
    {306, "Purchasing &forecast Ctrl+F", "dlg_forecast_range", true},
    {307, "Co&nsumption summary", "dlg_consumption_summary", true},
    {308, "M&easurements summary", "dlg_measurements_summary", true},
    {309, "O&pen orders from vendors", "dlg_open_orders_from_vendors", true},
    {310, "MRP &list", "dlg_mrp_list", false},
    {311, "&Unsupplied units", "dlg_daily_unsupplied_material", false},
    {312, "U&nsupplied units history", "dlg_unsupplied_material_history", false},
};
constexpr MenuEntry kActions[] = {
    {401, "&Order", "dlg_order", true},
    {402, "&Packages", "dlg_packages", true},
    {403, "&Suppliers", "dlg_suppliers", true},
};
constexpr MenuEntry kPolicies[] = {
    {501, "&Material parameters", "dlg_edit_material_parameters", true},
    {502, "&Purchasing policy", "dlg_purchasing_policy", false},
};

enum : int32_t { COMMAND_MATERIAL_PARAMETERS = 501, COMMAND_PURCHASING_POLICY = 502 };

// The entries are in text-number order, the base version's first, so the texts a session
// offers are always numbers 1 to count.
template <size_t N>
void translate_into(const MenuEntry (&entries)[N], bool base_version, MenuTextTable& table) {
    table.count = 0;
    for (const MenuEntry& e : entries)
        if (e.in_base_version || !base_version) table.texts[static_cast<size_t>(++table.count)] = translate_text(e.text);
}

const MenuEntry* find_entry(int32_t command) {
    for (const MenuEntry& e : kInformation)
        if (e.command == command) return &e;
    for (const MenuEntry& e : kActions)
        if (e.command == command) return &e;
    for (const MenuEntry& e : kPolicies)
        if (e.command == command) return &e;
    return nullptr;
}

}  // namespace

void PurchasingModel::BuildMenuTexts(MenuTextTables& tables) const {
    const bool base = is_base_state_version();
    translate_into(kInformation, base, tables[static_cast<size_t>(DepartmentMenu::information)]);
    translate_into(kActions, base, tables[static_cast<size_t>(DepartmentMenu::actions)]);
    translate_into(kPolicies, base, tables[static_cast<size_t>(DepartmentMenu::policies)]);
}

void PurchasingModel::OnMenuCommand(int32_t command) {
    const MenuEntry* entry = find_entry(command);
    if (!entry) return;
    const int32_t result = launch_screen(entry->launcher);
    // The steps that follow OK in the two policy screens.
    if (result != kScreenOk) return;
    if (command == COMMAND_MATERIAL_PARAMETERS && policy == POLICY_MRP) order_by_mrp();
    if (command == COMMAND_PURCHASING_POLICY) apply_loaded_policy();
}

void PurchasingModel::ShowLegend() { launch_screen("dlg_purchasing_legend"); }
