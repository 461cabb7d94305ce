// The marketing day at 08:00, its Hold and resumption, and the month and year steps.
#include "core/fatal.h"
#include "marketing/marketing_model.h"

namespace {

// Runs the marketing day as a fixed chain of steps that a pending decision can interrupt. When a
// decision step answers 0, OnNewDay returns at once, and hold_decision keeps the kind of decision
// in hold_kind. ResumeFromHold puts that decision again and, once it is made, has the shell step
// on with the same kind, which lets OnNewDay skip what was already done. The month and year steps
// age products, demand and totals, and the day ends by recording its sales.
enum : int16_t { MARKETING_DEPARTMENT = 1 };
enum : int16_t { DAY_NORMAL = 0 };
constexpr int16_t kMonthDays = 31;

}  // namespace

// The kind is stored before the session check, and the answer is 0 either way, so the caller stops
// its day even when no Hold is entered.
int16_t MarketingModel::hold_decision(int16_t kind) {
    hold_kind = kind;
    if (m_screens && !m_screens->session_stands()) return 0;
    m_shell.enter_hold(MARKETING_DEPARTMENT);
    return 0;
}

// Returns 1 when the day is complete and 0 when a decision stopped it. The kind is the entry
// point: DAY_NORMAL runs everything, HOLD_NEW_CONTRACTS starts at end_contracts, HOLD_CONTRACT_END
// starts at the blanket shipments, and HOLD_NEW_PRODUCT goes straight to the red line checks. A
// new step must sit in the right block, or a resumed day repeats or misses it.
int32_t MarketingModel::OnNewDay(int16_t kind) {
    int32_t minute = m_clock.minute_counter();
    if (kind == DAY_NORMAL) {
        for (int16_t f = 0; f < MAX_FAMILYS; ++f) {
            for (int16_t p = 0; p < MAX_PRODUCTS; ++p) {
                // Cleared for a normal start only, so a day resumed after a Hold keeps the sales
                // it made before.
                today_sales_value[f][p] = 0;
                today_sales_units[f][p] = 0;
            }
        }
        // The first step of a session has nothing to ship and no month behind it.
        if (minute > 0) {
            supply_contracts();
            ship_open_orders();
            report_lost_orders();
            refresh_product_boxes();
            exp_daily_start();
            if (m_clock.is_new_year()) roll_year_totals();
            if (m_clock.is_new_month()) {
                roll_marketing_month();
                refresh_product_boxes();
                exp_month_rolls();
            }
        }
        reset_daily_counters();
        shift_supply_days();
        if (!offer_new_contracts()) return 0;
    }
    if (kind == DAY_NORMAL || kind == HOLD_NEW_CONTRACTS) {
        if (!end_contracts()) return 0;
    }
    if (kind == DAY_NORMAL || kind == HOLD_NEW_CONTRACTS || kind == HOLD_CONTRACT_END) {
        ship_blanket_contracts();
        load_contracts();
        launch_new_products();
        load_open_orders();
        flash_rejected_products();
        expire_inventory();
        link_production();
        if (!introduce_new_products()) return 0;
    }
    check_red_line_to_order();
    check_red_line_levels();
    count_red_days();
    exp_daily_end();

    bool new_month = m_clock.is_new_month();
    // The first step of a session also needs a forecast, though no month has turned.
    if (new_month || minute == 0) {
        // Only forecast mode shows the dialog and passes the plan on to Production. Under an MRP
        // policy in another mode the forecast is computed and copied without asking.
        if (link_mode == MODE_FORECAST) {
            compute_forecast();
            dlg_forecast();
            copy_forecast();
            if (minute == 0) m_production.on_forecast_update();
            m_production.update_planned_stock();
            m_production.spread_forecast();
        } else if (m_purchasing.is_mrp_policy()) {
            compute_forecast();
            copy_forecast();
        }
        compute_expected_demand();
    }
    add_daily_sales_point();
    // The guard keeps a month to 31 entries; OnNewMonth sets the index back to 0.
    if (day_in_month < kMonthDays) month_days[day_in_month++] = m_clock.now();
    ++day_counter;
    return 1;
}

void MarketingModel::ResumeFromHold() {
    // Copied first, because a hold_decision call during the decision overwrites hold_kind while
    // the step below needs the kind being resumed.
    int16_t kind = hold_kind;
    int16_t decided = 0;
    switch (kind) {
        case HOLD_NEW_CONTRACTS:
            decided = dlg_select_new_contracts();
            break;
        case HOLD_CONTRACT_END:
            decided = end_contracts();
            break;
        case HOLD_NEW_PRODUCT:
            decided = introduce_new_products();
            break;
        default:
            return;
    }
    // Without a decision nothing is stepped, and the day stays where it stopped.
    if (decided) m_shell.step(kind);
}

void MarketingModel::OnNewMonth() {
    beep(0, 0);
    ++month_counter;
    day_in_month = 0;
    withdraw_unneeded_products();
    run_promotions();
    run_advertising();
    apply_monthly_demand_factors();
    exp_month_step();
}

void MarketingModel::OnNewYear() { apply_yearly_growth(); }

int16_t MarketingModel::CheckPolicies() const { return link_mode != 3 ? 1 : 0; }

void MarketingModel::withdraw_unneeded_products() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        if (!p.phasing_out) return;
        // A product is kept while a running contract or a loaded delivery still names it.
        bool needed = false;
        for (const MrkLoadedDelivery& d : loaded_deliveries)
            for (int16_t l = 0; l < d.line_count; ++l)
                needed |= d.lines[l].family == f && d.lines[l].product == pi;
        // Both loops end at the first running contract with a line for the product; they do not
        // start if a loaded delivery already needs it.
        for (int16_t c = 0; c < customer_count && !needed; ++c)
            for (int16_t k = 0; k < customers[c].contract_count && !needed; ++k)
                needed = is_contract_active(c, k) && customers[c].contracts[k].line_of(f, pi) >= 0;
        if (needed) return;
        p.withdrawn = 1;
        m_production.on_market_product_changed(f, pi);
        draw_cell(f, pi, CELL_FINISHED_GOODS);
    });
}

void MarketingModel::apply_yearly_growth() {
    int16_t n = m_clock.new_years_passed();
    // The year number indexes the family's growth table, so only years 1 to 4 have a rate and
    // later years leave demand unchanged.
    if (n < 1 || n > 4) return;
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        // Growth is stored as a percentage of the old level: 110 gives a factor of 1.1 and lifts
        // an order rate of 20 to 22, while 100 changes nothing.
        float g = families[f].growth[n] / 100.0f;
        p.order_rate *= g;
        scale_campaign_factor(f, pi, g);
        draw_cell(f, pi, CELL_DEMAND);
    });
}

void MarketingModel::roll_year_totals() {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            p.last_year_sales_value = p.year_sales_value;
            p.year_sales_value = 0;
        }
    }
}

void MarketingModel::roll_product_year() {
    day_counter = 0;
    for_each_active_product([&](int16_t, int16_t, MrkProduct& p) {
        // Last year's figure has to be saved before the next line replaces it with today's stock.
        p.last_year_opening_stock = p.year_opening_stock;
        p.year_opening_stock = p.stock;
        p.year_opening_stock_2 = p.stock;
        p.last_year_units_shipped = p.year_units_shipped;
        p.last_year_material_cost = p.year_material_cost;
        p.last_year_shelf_losses = p.year_shelf_losses;
        p.year_units_shipped = 0;
        p.year_material_cost = 0;
        p.year_shelf_losses = 0;
    });
    exp_year_roll();
}

void MarketingModel::add_daily_sales_point() {
    // Summed as a double, since the products' 32-bit values could together exceed a 32-bit total.
    double total = 0.0;
    for (const auto& family : today_sales_value)
        for (int32_t value : family) total += value;
    const DailySalesDay day = add_sales_day(daily_sales, total, m_clock.is_new_month(), m_clock.now());
    if (day.recorded && m_display) m_display->show_sales_day(daily_sales, day);
}
