// The department's day and month cycle, its Hold resume, the MRP step that ends Finance's day
// and the step after a policies file was loaded.
#include "core/calendar.h"
#include "purchasing/purchasing_model.h"

PurchasingModel::PurchasingModel(PurchasingClock& clock, PurchasingShell& shell, PurchasingFinance& finance,
                                 PurchasingMarketing& marketing, PurchasingProduction& production)
    : m_clock(clock), m_shell(shell), m_finance(finance), m_marketing(marketing), m_production(production) {}

PurchasingModel::~PurchasingModel() = default;

// Null when day_index lies outside the daily arrays, so callers must test the result. The slot
// follows day_index, which OnNewDay advances at its end: daily figures written after that go to
// the next day's slot.
int16_t* PurchasingModel::today_value(Material& material, int16_t array) const {
    if (day_index < 0 || day_index >= kDaysInDailyArrays) return nullptr;
    return &material.daily_value(array, day_index);
}

void PurchasingModel::clear_today(int16_t array) {
    for_each_material([&](int16_t, int16_t, Material& material) {
        if (int16_t* value = today_value(material, array)) *value = 0;
    });
}

// Points into the suppliers vector, so it holds only until that vector changes.
const SupplierInfo* PurchasingModel::current_supplier_of(const Material& material) const {
    if (material.current_supplier < 0 || material.current_supplier >= static_cast<int16_t>(suppliers.size()))
        return nullptr;
    return &suppliers[static_cast<size_t>(material.current_supplier)];
}

// Paid at once when the suppliers give no credit, else left pending for the credit days.
void PurchasingModel::pay_receipt(int32_t amount, int16_t shipping) {
    // The amount handed in already includes shipping; shipping is passed separately only for the
    // three running totals below.
    if (m_finance.supplier_credit_days() <= 0) {
        m_finance.post_cash(-amount, 0);
        m_finance.add_payment(amount);
    } else {
        m_finance.post_cash(-amount, 1);
    }
    shipping_cost_total += shipping;
    shipping_cost_this_year += shipping;
    shipping_cost_this_month = static_cast<int16_t>(shipping_cost_this_month + shipping);
}

void PurchasingModel::draw_material_part(int16_t part, int16_t family, int16_t material) {
    // m_display may be null, in which case nothing is drawn and the figures still change.
    if (m_display && material_at(family, material)) m_display->update_material_box(part, family, material);
}

void PurchasingModel::draw_material_figures(int16_t family, int16_t material) {
    draw_material_part(BOX_PART_STOCK, family, material);
    draw_material_part(BOX_PART_ON_ORDER, family, material);
}

void PurchasingModel::draw_all_material_boxes() {
    if (m_display) m_display->draw_all_materials();
}

void PurchasingModel::reset_department_tables() {
    orders.clear();
    contracts.clear();
    loaded_shipments.clear();
    requirements.RemoveAll();
    // Walks the full array sizes rather than the live counts, so entries beyond the present
    // materials are cleared too.
    for (int16_t f = 0; f < kMaxMaterialFamilies; ++f) {
        for (int16_t m = 0; m < kMaxMaterials; ++m) {
            on_order[f][m] = 0;
            issued_since_build[f][m] = 0;
            unsupplied_today[f][m] = unsupplied_this_month[f][m] = unsupplied_last_month[f][m] = 0;
            unsupplied_this_year[f][m] = unsupplied_last_year[f][m] = 0;
            for (auto& month : unsupplied_history) month[f][m] = 0;
            safety_stock[f][m] = 0;
            mrp_red_flag[f][m] = 0;
            red_line_time[f][m] = 0;
        }
    }
    shipping_cost_total = shipping_cost_this_year = shipping_cost_last_year = 0;
    shipping_cost_this_month = shipping_cost_last_month = 0;
    policy = POLICY_PURCHASE_TO_STOCK;
    according_to_qlt = 1;
    days_before_qlt = 0;
    minimum_to_order = 0;
    mrp_period = MRP_PERIOD_WEEKLY;
    colour_mode = 1;
}

void PurchasingModel::OnNewMonth() {
    roll_month();
    day_index = 0;
}

int16_t PurchasingModel::OnNewDay(int16_t kind) {
    // A resumed day skips the morning steps, which ran before the hold; running them again would
    // order and load twice.
    if (kind != kResumePurchasingDay) {
        m_finance.keep_raw_materials_at_day_start();
        for (int16_t f = 0; f < family_count; ++f) {
            for (int16_t m = 0; m < families[f].material_count; ++m) {
                Material& material = families[f].materials[m];
                // Recorded before any receipt, so it is the opening stock.
                if (int16_t* at_8 = today_value(material, DAILY_STOCK_AT_8)) *at_8 = material.stock;
            }
        }
        // The first morning of a run has nothing on its way yet.
        if (m_clock.minute_counter() > 0) receive_due_orders();
        if (policy != POLICY_MRP) do_ordering_policy();
        // Loading comes before receiving, so a shipment that is due today and was not yet loaded
        // is put on order and received in the same morning. Contract ends come last, so that a
        // cancelled contract still delivers today's shipment.
        load_contract_shipments();
        receive_contract_shipments();
        // A hold leaves the day unfinished: the steps below run when OnNewDay is called with
        // kResumePurchasingDay.
        if (check_contract_ends() == 0) return 0;
    }
    update_red_line_status();
    count_days_in_red();
    if (day_index >= 0 && day_index < kDaysInDailyArrays) day_list[day_index] = m_clock.now();
    ++day_index;
    for (auto& row : unsupplied_today)
        for (int32_t& units : row) units = 0;
    return 1;
}

void PurchasingModel::ResumeFromHold() {
    if (check_contract_ends() == 1) m_shell.step(kResumePurchasingDay);
}

void PurchasingModel::run_mrp_step() {
    if (policy != POLICY_MRP) return;
    // The list is rebuilt only at the start of a week or month; between rebuilds ordering works
    // from the same list, corrected by issued_since_build. The red flags read the list too, so
    // they follow the rebuild.
    if ((mrp_period == MRP_PERIOD_WEEKLY && m_clock.is_new_week()) ||
        (mrp_period == MRP_PERIOD_MONTHLY && m_clock.is_new_month()))
        build_mrp_requirements();
    do_ordering_policy();
    update_mrp_red_flags();
}

// With weekends free, Monday the 3rd passes because the 2nd is not worked, while Tuesday the 3rd
// fails. The weekday of date itself is not checked.
bool PurchasingModel::is_first_working_day_of_month(SimTime date) const {
    if (date.day == 1) return true;
    if (date.day != 2 && date.day != 3) return false;
    SimTime day_before = date;
    day_before.day = static_cast<int16_t>(date.day - 1);
    return !m_clock.is_working_weekday(day_of_week(day_before));
}

void PurchasingModel::apply_loaded_policy() {
    if (policy == POLICY_MRP) {
        colour_mode = 0;
        // On other days no rebuild or order happens here; run_mrp_step does both in its turn.
        if (is_first_working_day_of_month(m_clock.now())) {
            build_mrp_requirements();
            order_by_mrp();
        }
    } else {
        colour_mode = 1;
    }
    draw_all_material_boxes();
}
