// Small product queries for the screens and the reports.
#include <cstring>

#include "core/number_casts.h"
#include "marketing/marketing_model.h"

// Answers small questions about products and families by walking the family and product tables
// held in the model. The counting, name and order-value queries use the active-product walk, while
// the throughput and sales sums loop over the slots directly. Nothing is cached, so each answer
// reflects the tables at the moment of the call. after_product_parameters_edit is the exception:
// it changes state, refreshing what depends on the edited parameters.
int16_t MarketingModel::count_active_products() const {
    int16_t n = 0;
    for_each_active_product([&](int16_t, int16_t, const MrkProduct&) { ++n; });
    return n;
}

int16_t MarketingModel::family_letter_exists(char letter) const {
    for (int16_t f = 0; f < family_count; ++f)
        if (families[f].letter == letter) return 1;
    return 0;
}

int16_t MarketingModel::product_name_exists(char family_letter, char product_letter) const {
    int16_t found = 0;
    // The match goes into a flag because returning from the lambda ends only that product's turn.
    // A product left out of the active walk does not make its letters count as used.
    for_each_active_product([&](int16_t f, int16_t, const MrkProduct& p) {
        if (families[f].letter == family_letter && p.letter == product_letter) found = 1;
    });
    return found;
}

int16_t MarketingModel::get_max_level(int16_t family, int16_t product_index) const {
    return product(family, product_index).max_level;
}

int16_t MarketingModel::get_num_units_ordered(int16_t family, int16_t product_index) const {
    return product(family, product_index).num_units_ordered;
}

int32_t MarketingModel::get_late_units_value() const {
    // Money in 32 bits: a 16-bit sum wraps with a few hundred late units.
    int32_t value = 0;
    for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct& p) {
        value += p.price * (get_open_order_units(f, pi) + get_loaded_contract_units(f, pi));
    });
    return value;
}

float MarketingModel::get_last_month_throughput() const {
    float sum = 0;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) sum += product(f, pi).throughput_series[11];
    return sum;
}

float MarketingModel::get_earlier_month_sales() const {
    const int16_t month = m_clock.now().month;
    const int index = month >= 4 ? month - 3 : month + 8;
    if (index < 0 || index > 11) return 0.0f;
    float sum = 0;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) sum += product(f, pi).month_sales_series[index];
    return sum;
}

int32_t MarketingModel::get_today_throughput() const {
    int32_t sum = 0;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t pi = 0; pi < families[f].product_count; ++pi)
            sum += truncate_to_i32(static_cast<float>(today_sales_value[f][pi]) -
                                   get_product_material_cost(f, pi) * static_cast<float>(today_sales_units[f][pi]));
    return sum;
}

int16_t find_text_of_two(const char* text, const char* const table[2]) {
    // The match is exact, case included; if both entries are equal, index 0 wins.
    for (int16_t i = 0; i < 2; ++i)
        if (std::strcmp(text, table[i]) == 0) return i;
    return -1;
}

void MarketingModel::after_product_parameters_edit() {
    if (show_stock_state) check_red_line_levels();
    // The table's length depends on qlt and, in make-to-order, on mto_red_time, so an edit of
    // either needs a rebuild.
    create_supply_days_table();
    draw_all_boxes();
}
