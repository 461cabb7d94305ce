// New products: proposed on their date, shown in place while the trainee decides, declined for
// good or accepted with a launch date, and launched on it. A product's code and box are those
// of the slot it takes when placed, so two new products of one family never share them.
#include "core/calendar.h"
#include "core/fatal.h"
#include "core/heap.h"
#include "core/number_casts.h"
#include "core/scaling.h"
#include "marketing/marketing_model.h"

namespace {

constexpr int16_t kBoxWidth = 120;
constexpr int16_t kBoxGap = 30;

// Whether the day of `date` has come by `today`, whatever the time of day.
bool day_reached(const SimTime& date, const SimTime& today) {
    return compare_dates(SimTime{date.year, date.month, date.day, 0, 0}, SimTime{today.year, today.month, today.day, 0, 0}) != 2;
}

}  // namespace

int16_t MarketingModel::due_new_product() const {
    const SimTime today = m_clock.now();
    for (int16_t i = 0; i < new_product_count; ++i) {
        const MrkNewProduct& n = new_products[i];
        if (!n.decided && day_reached(n.launch_date, today)) return i;
    }
    return -1;
}

int16_t MarketingModel::introduce_new_products() {
    for (int16_t i = 0; i < new_product_count; ++i) {
        MrkNewProduct& n = new_products[i];
        if (n.decided || !day_reached(n.launch_date, m_clock.now())) continue;
        if (families[n.family].product_count >= MAX_PRODUCTS) continue;
        // Resuming the Hold of this decision, the product stands in its slot already.
        if (hold_kind != HOLD_NEW_PRODUCT) {
            add_new_product_temporary(i);
            draw_all_boxes();
        }
        new_product_launch_choice = m_clock.now();
        const std::string name{families[n.family].letter, n.image.letter};
        // The decision screen reads the proposal it shows from here.
        dialog_new_product = i;
        switch (launch_new_product_dialog(name)) {
            case NEW_PRODUCT_ACCEPT:
                accept_new_product(i, new_product_launch_choice);
                break;
            case NEW_PRODUCT_HOLD:
                return hold_new_product();
            default:
                decline_new_product(i);
                break;
        }
    }
    return 1;
}

namespace {

// Steps shared by the temporary and the final placement; the slot is the family's next.
void place(MarketingModel& m, MrkNewProduct& n, const char* list_failure) {
    MrkFamily& family = m.families[n.family];
    const int16_t s = family.product_count;
    family.product_count = static_cast<int16_t>(s + 1);
    MrkProduct& p = family.products[s];
    p = n.image;
    p.code = static_cast<int16_t>(n.family * 1000 + s * 100);
    if (s > 0) {
        const MrkProduct& previous = family.products[s - 1];
        p.box_x = static_cast<int16_t>(previous.box_x + scale_x(kBoxWidth) + scale_x(kBoxGap));
        p.box_y = previous.box_y;
    }
    p.inventory_list.reset(heap_new<MrkLotList>(int16_t{5}, int16_t{1}, int32_t{1}, "inventory_list"));
    if (!p.inventory_list) fatal_error(list_failure);
}

}  // namespace

void MarketingModel::add_new_product_temporary(int16_t index) {
    MrkNewProduct& n = new_products[index];
    place(*this, n, "MAF add_new_product_temporary.product->inventory_list");
    finish_placement(n.family);
}

void MarketingModel::add_new_product(int16_t index) {
    MrkNewProduct& n = new_products[index];
    n.slot = families[n.family].product_count;
    place(*this, n, "MAF - add_new_product.inventory_list");
    create_supply_days_table();
    // The introduction is paid at once.
    m_finance.post_cash(-n.intro_cost, 0);
    m_finance.add_marketing_expense_year(n.intro_cost);
    m_finance.add_expenses_paid_total(n.intro_cost);
    tell_production_of_new_product(n.family);
}

void MarketingModel::finish_placement(int16_t family) {
    create_supply_days_table();
    tell_production_of_new_product(family);
}

void MarketingModel::tell_production_of_new_product(int16_t family) {
    const int16_t s = static_cast<int16_t>(families[family].product_count - 1);
    m_production.introduce_new_product(family, s);
    MrkProduct& p = families[family].products[s];
    p.material_cost = wrap_i16(truncate_to_i32(m_production.get_product_material_cost(family, s)));
    p.ddp_measure = get_delivery_measure(family, s);
}

void MarketingModel::remove_new_product(int16_t index) {
    MrkFamily& family = families[new_products[index].family];
    if (family.product_count < 1) return;
    const int16_t s = static_cast<int16_t>(family.product_count - 1);
    m_production.remove_product(new_products[index].family, s);
    family.products[s].inventory_list.reset();
    family.product_count = s;
}

void MarketingModel::accept_new_product(int16_t index, SimTime launch_date) {
    MrkNewProduct& n = new_products[index];
    n.launch_date = launch_date;
    n.launch_pending = 1;
    n.decided = 1;
    remove_new_product(index);
    add_new_product(index);
    draw_all_boxes();
    hold_kind = HOLD_NONE;
}

void MarketingModel::decline_new_product(int16_t index) {
    MrkNewProduct& n = new_products[index];
    n.decided = 1;
    remove_new_product(index);
    // The slot is empty again: nothing of the product stays in it.
    families[n.family].products[families[n.family].product_count] = MrkProduct{};
    draw_all_boxes();
    hold_kind = HOLD_NONE;
}

int16_t MarketingModel::hold_new_product() { return hold_decision(HOLD_NEW_PRODUCT); }

void MarketingModel::launch_new_products() {
    const SimTime today = m_clock.now();
    for (int16_t i = 0; i < new_product_count; ++i) {
        MrkNewProduct& n = new_products[i];
        if (!n.launch_pending || !day_reached(n.launch_date, today)) continue;
        n.launch_pending = 0;
        n.launched = 1;
        return;  // one a day
    }
}

int16_t MarketingModel::is_awaiting_launch(int16_t family, int16_t product_index) const {
    for (int16_t i = 0; i < new_product_count; ++i) {
        const MrkNewProduct& n = new_products[i];
        if (n.family == family && n.slot == product_index && !n.launched) return 1;
    }
    return 0;
}
