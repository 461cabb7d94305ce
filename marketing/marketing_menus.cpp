// The marketing menus and their commands, the help contexts, the decision launchers and the
// summary series that the sales screens show.
#include <cstdio>

#include "core/fatal.h"
#include "core/language.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"
#include "plat/help.h"
#include "plat/msgbox.h"

namespace {

// Holds Marketing's three menus as tables and turns a chosen command into a screen. OnMenuCommand
// looks the number up, handles the special cases, offers the command to the attached screens and
// falls back to the entry's launcher key. The decision launchers work in a similar way: attached
// screens answer, otherwise most of them ask through a plain message box and map its buttons to
// the same codes. The rest applies the link mode with the recalculation it entails, and adds up
// twelve-month product series for the sales screens.
struct MenuEntry {
    int32_t command;
    const char* text;
    const char* launcher;  // the screen's key while it is not built
};

// The texts are the keys handed to translate_text, so changing one also calls for a change in the
// translations. The ampersand marks the letter that picks the item from the keyboard.
constexpr MenuEntry kInformation[] = {
    {301, "&Product information", "dlg_product_information"},
    {302, "&Contracts list", "dlg_contracts_list"},
    {303, "Master pr&oduction schedule", "dlg_master_production_schedule"},
    {304, "&Red line statistics", "dlg_red_line_statistics"},
    {305, "Sales summary &table", "dlg_sales_summary_table"},
    {306, "S&ales summary graph", "dlg_sales_summary_graph"},
    {307, "&Forecast Ctrl+F", "dlg_forecast_range"},
    {308, "Contracted c&lients", "dlg_customers"},
    {309, "D&ue shipments", "dlg_due_shipments"},
    {310, "&Monthly sales", "dlg_monthly_sales"},
    {311, "Mont&hly ordered units", "dlg_monthly_ordered_units"},
    {312, "&Inventory by days of sales", "dlg_inventory_by_days"},
    {313, "I&nventory losses summary", "dlg_inventory_losses"},
    {314, "Units sal&es summary", "dlg_units_sales_summary"},
    {315, "Throu&ghput summary graph", "dlg_throughput_summary_graph"},
    {316, "Sh&ipment list", "dlg_shipment_list"},
    {317, "Updated &sales", "dlg_updated_sales"},
    {318, "Advertising &Expenses", "dlg_advertising_expenses"},
    {319, "Ad&vertising Plan", "dlg_advertising_plan"},
    {320, "&Lost orders summary", "dlg_lost_orders_summary"},
};
constexpr MenuEntry kActions[] = {
    {401, "&Promotion", "dlg_promotion"},
    {402, "&Order to produce", "dlg_order_to_produce"},
    {403, "&Cancel product", "dlg_cancel_product"},
    {404, "&Add export line", "dlg_add_export_line"},
    {405, "&Advertising", "dlg_advertising"},
};
constexpr MenuEntry kPolicies[] = {
    {501, "&Product parameters", "dlg_edit_product_parameters"},
    {502, "&Marketing-production links", "dlg_marketing_production_links"},
    {503, "&Export shipments policy", "dlg_export_shipments_policy"},
};

// These repeat numbers from the tables above and have to change together with them.
enum : int32_t { COMMAND_CONTRACTS_LIST = 302, COMMAND_MASTER_SCHEDULE = 303, COMMAND_LINKS = 502 };
enum : uint32_t { HELP_MARKETING = 11, HELP_DAILY_SALES_GRAPH = 15 };

// Fills the table from slot 1, because the count is raised before it is used as the index; slot 0
// is left as it was. The five actions land in texts[1] to texts[5] with count 5, so a table needs
// one slot more than its entries.
template <size_t N>
void translate_into(const MenuEntry (&entries)[N], MenuTextTable& table) {
    table.count = 0;
    for (const MenuEntry& e : entries) table.texts[static_cast<size_t>(++table.count)] = translate_text(e.text);
}

// Searches the three tables in turn, so a command number must be unique across all menus; a
// repeated one would find only its first entry.
const MenuEntry* find_entry(int32_t command) {
    for (const MenuEntry& e : kInformation)
        if (e.command == command) return &e;
    for (const MenuEntry& e : kActions)
        if (e.command == command) return &e;
    for (const MenuEntry& e : kPolicies)
        if (e.command == command) return &e;
    return nullptr;
}

// The shared N makes the compiler reject two series of different lengths.
template <size_t N>
void add_series(float (&into)[N], const float (&from)[N]) {
    for (size_t i = 0; i < N; ++i) into[i] += from[i];
}

}  // namespace

void MarketingModel::BuildMenuTexts(MenuTextTables& tables) const {
    translate_into(kInformation, tables[static_cast<size_t>(DepartmentMenu::information)]);
    translate_into(kActions, tables[static_cast<size_t>(DepartmentMenu::actions)]);
    translate_into(kPolicies, tables[static_cast<size_t>(DepartmentMenu::policies)]);
}

uint32_t MarketingModel::help_context() const {
    return view_graph_checked ? HELP_DAILY_SALES_GRAPH : HELP_MARKETING;
}

void MarketingModel::ShowHelp() const { plat::show_help(0, "vosk.hlp", plat::HELP_CONTEXT, help_context()); }

// An unknown number is ignored. The master schedule belongs to Production and the links screen is
// refused in a job shop, so both are tested before the command is offered to the screens.
void MarketingModel::OnMenuCommand(int32_t command) {
    const MenuEntry* entry = find_entry(command);
    if (!entry) return;
    if (command == COMMAND_MASTER_SCHEDULE) {
        m_production.open_master_production_schedule();
        return;
    }
    if (command == COMMAND_LINKS && m_shell.is_jobshop()) {
        message_box_tr(0, "Not available in Job shop", "Marketing-production links", plat::MB_OK);
        return;
    }
    // A false answer means the screens have nothing for this command, and the launcher key is then
    // reported as not implemented.
    if (m_screens && m_screens->open_menu_screen(command)) return;
    not_implemented(entry->launcher);
}

void MarketingModel::dlg_market_legend() { not_implemented("dlg_market_legend"); }
void MarketingModel::dlg_contracts_list() {
    if (m_screens && m_screens->open_menu_screen(COMMAND_CONTRACTS_LIST)) return;
    not_implemented("dlg_contracts_list");
}
void MarketingModel::dlg_financial_status() { not_implemented("dlg_financial_status"); }
void MarketingModel::dlg_edit_make_to_order_params() { not_implemented("dlg_edit_make_to_order_params"); }
void MarketingModel::dlg_transport_orders_list() { not_implemented("dlg_transport_orders_list"); }

// Returns the screen's end code, or 0, the code for cancelled, when no screens are attached. The
// typed text is optional: pass null when it is not wanted.
int16_t MarketingModel::dlg_get_product_name(int16_t& family, int16_t& product, const std::string& caption,
                                             const std::string& prompt, int16_t mode, std::string* typed) {
    // Set before the early return, so the caller finds -1 in both even if no dialog was shown.
    family = product = -1;
    if (!m_screens) return 0;
    std::string text;
    const int16_t result = m_screens->get_product_name(mode, caption, prompt, family, product, text);
    if (typed) *typed = text;
    return result;
}

// Returns 0 and changes nothing in a job shop, otherwise 1. The red state has to be worked out
// again at once, because is_product_red reads a different field in make-to-order mode than in the
// others.
int16_t MarketingModel::apply_link_mode(int16_t mode) {
    if (m_shell.is_jobshop()) return 0;
    link_mode = mode;
    show_stock_state = mode == MODE_MAKE_TO_ORDER ? 0 : 1;
    if (mode == MODE_MAKE_TO_ORDER) {
        check_red_line_to_order();
    } else {
        check_red_line_levels();
        if (mode == MODE_FORECAST) {
            m_production.on_forecast_update();
            // The dialog comes between computing and copying, and Production applies the edit
            // last, after the copy.
            compute_forecast();
            dlg_forecast();
            copy_forecast();
            m_production.apply_forecast_edit();
        }
    }
    create_supply_days_table();
    refresh_product_boxes();
    on_links_changed();
    return 1;
}

void MarketingModel::set_forecast_range(int16_t days) {
    // During a Hold the list of held contracts is kept; outside one, setting the range empties it.
    if (!m_shell.in_hold()) held_contract_ids.clear();
    forecast_range = days;
}

// Returns CONTRACTS_HOLD when the decision is put off and 1 when it is made. With screens attached
// accept_all is not written, since the dialog applies the answers offer by offer. In the plain box
// Yes sets it to 1 and No to 0, and both return 1; Cancel leaves it untouched.
int16_t MarketingModel::launch_new_contracts_dialog(const std::string& customer, int16_t& accept_all) {
    if (m_screens) return m_screens->select_new_contracts() == CONTRACTS_HOLD ? CONTRACTS_HOLD : 1;
    std::string text = translate_text("Accept the contracts offered by") + " " + customer + "?";
    int answer = marketing_question_box(text, "Select New Contracts");
    if (answer == plat::IDCANCEL) return CONTRACTS_HOLD;
    accept_all = answer == plat::IDYES ? 1 : 0;
    return 1;
}

// Cancel means hold and not refusal: the contract is let go only on an explicit No.
int16_t MarketingModel::launch_contract_end_dialog(const std::string& customer) {
    if (m_screens) return m_screens->contract_end();
    std::string text = translate_text("Renew the contract of") + " " + customer + "?";
    int answer = marketing_question_box(text, "Contract End");
    if (answer == plat::IDCANCEL) return CONTRACT_END_HOLD;
    return answer == plat::IDYES ? CONTRACT_END_RENEW : CONTRACT_END_LET_END;
}

void MarketingModel::launch_contract_canceled_dialog(const char* caption) {
    if (m_screens) {
        m_screens->contract_canceled(caption);
        return;
    }
    // The caller must have set dialog_customer and dialog_contract to an existing contract, as
    // they are used as indices unchecked.
    const MrkContract& k = customers[dialog_customer].contracts[dialog_contract];
    const std::string text = translate_text("Contract") + " " + std::to_string(k.id) + " - " + customers[dialog_customer].name;
    message_box_tr(0, text.c_str(), caption, plat::MB_OK);
}

void MarketingModel::dlg_planning_for_contracts() { not_implemented("dlg_planning_for_contracts"); }

// Maps the box in the same way as the contract end: Yes accepts, No declines, and Cancel puts the
// decision off.
int16_t MarketingModel::launch_new_product_dialog(const std::string& product_name) {
    if (m_screens) return m_screens->new_product();
    std::string text = translate_text("Introduce the new product") + " " + product_name + "?";
    int answer = marketing_question_box(text, "New Product");
    if (answer == plat::IDCANCEL) return NEW_PRODUCT_HOLD;
    return answer == plat::IDYES ? NEW_PRODUCT_ACCEPT : NEW_PRODUCT_DECLINE;
}

void MarketingModel::dlg_summary_selection(int16_t choice, int16_t family, int16_t product_index,
                                           const std::string& caller_title, SalesSummarySeries& out) const {
    // Cleared first, so a cancelled choice hands back an empty series and not the previous one.
    out = SalesSummarySeries{};
    if (choice == SUMMARY_CANCELLED) return;
    // A caller title starting with S selects the sales wording. Only the heading depends on it;
    // the same five series are added up either way.
    bool sales = !caller_title.empty() && caller_title[0] == 'S';
    auto add_product = [&](const MrkProduct& p) {
        add_series(out.client_sales, p.client_sales_series);
        add_series(out.customer_sales, p.customer_sales_series);
        add_series(out.month_sales, p.month_sales_series);
        add_series(out.units, p.units_series);
        add_series(out.throughput, p.throughput_series);
    };
    char title[80];
    if (choice == SUMMARY_PRODUCT) {
        add_product(product(family, product_index));
        std::snprintf(title, sizeof title, "%s - %c%c", sales ? "Product Sales" : "Product Throughput",
                      families[family].letter, product(family, product_index).letter);
    } else if (choice == SUMMARY_FAMILY) {
        // A family adds all its products by index, whereas the total below goes through the active
        // ones only, so the family sums need not add up to it.
        for (int16_t pi = 0; pi < families[family].product_count; ++pi) add_product(product(family, pi));
        std::snprintf(title, sizeof title, "%s - %c", sales ? "Family Sales" : "Family Throughput",
                      families[family].letter);
    } else {
        for_each_active_product([&](int16_t, int16_t, const MrkProduct& p) { add_product(p); });
        std::snprintf(title, sizeof title, "%s", sales ? "Total sales" : "Total Throughput");
    }
    out.title = title;
    // Months before the session started hold no figures of this run.
    if (month_counter < 12) {
        // The newest month sits at the end of each series. With month_counter at 3 the first nine
        // entries are cleared and entries 9 to 11 stay; from 12 on nothing is cleared.
        for (int i = 0; i < 12 - month_counter; ++i) {
            out.client_sales[i] = out.customer_sales[i] = out.month_sales[i] = 0;
            out.units[i] = out.throughput[i] = 0;
        }
    }
}

// Entry 0 adds up all products, and any other number picks one product, counted from 1 through the
// families in order. If the first family has three products, entry 4 is the first product of the
// second. A number past the last product leaves the three series at zero.
void MarketingModel::sales_graph_series(int16_t entry, float client[12], float customer[12], float total[12]) const {
    for (int i = 0; i < 12; ++i) client[i] = customer[i] = total[i] = 0;
    int16_t ordinal = 0;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            // Counted before the test, so skipped products still use up their number.
            ++ordinal;
            if (entry != 0 && entry != ordinal) continue;
            const MrkProduct& p = product(f, pi);
            for (int i = 0; i < 12; ++i) {
                client[i] += p.client_sales_series[i];
                customer[i] += p.customer_sales_series[i];
                total[i] += p.month_sales_series[i];
            }
        }
    }
}
