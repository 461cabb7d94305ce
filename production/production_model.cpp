/*
 * Ties the shop floor's lists together: it builds and tears them down, answers stock and unit
 * counts from them, and creates and deletes work orders. Jobs, work orders, products and
 * transports refer to each other by pointer or index, so deletion first undoes the references and
 * only then frees the object. Redraw requests pass to the display when one is set. Shift mode and
 * minutes come from the clock link.
 */
#include "production/allocation.h"
#include "production/production_model.h"

#include "core/format_text.h"
#include "production/list_lookup.h"
#include "production/planning/machine_load.h"
#include "production/planning/release_policies.h"
#include "production/product_statistics.h"
#include "production/transport.h"

// The manager receives a reference to this model while it is still being constructed. The lists
// and links are declared before m_transport, so they already exist by then. The pool starts with 0
// units until set_transport_units replaces it.
ProductionModel::ProductionModel(ShellClock& clock, MarketingLink& marketing, PurchasingLink& purchasing,
                                 FinanceLink& finance)
    : m_clock(clock),
      m_marketing(marketing),
      m_purchasing(purchasing),
      m_finance(finance),
      m_transport(std::make_unique<RTransport_Manager>(*this, 0)) {}

ProductionModel::~ProductionModel() {
    m_transport.reset();
    // Units and entries point at jobs and records: machines go first, then jobs, then the
    // work orders their records name. Introduced products and their jobs are owned by the
    // "New_" lists only.
    machine_list.RemoveAll();
    // Going backwards keeps the indices still to visit valid after a removal; an empty list starts
    // at -1 and skips the loop. Null slots are dropped too.
    for (int16_t i = job_list.count() - 1; i >= 0; --i)
        if (!job_list.Get(i) || is_new_job(job_list.Get(i))) job_list.RemoveAt(i);
    job_list.RemoveAll();
    new_job_list.RemoveAll();
    for (int16_t i = product_list.count() - 1; i >= 0; --i)
        if (is_new_product(product_list.Get(i))) product_list.RemoveAt(i);
    product_list.RemoveAll();
    new_product_list.RemoveAll();
    for (int16_t i = 0; i < work_order_list.count(); ++i) {
        RWork_Order* wo = work_order_list.Get(i);
        // The orders must be let go here, since "prd_orders" owns them and frees them last.
        clear_requests(*wo);
    }
    work_order_list.RemoveAll();
    orders.RemoveAll();
}

bool ProductionModel::is_new_product(const RProduct* product) const {
    return new_product_list.IndexOf(product) >= 0;
}

bool ProductionModel::is_new_job(const RJob* job) const { return new_job_list.IndexOf(job) >= 0; }

// The negative test comes before the cast, which would turn -1 into a huge index. An index out of
// range gives an empty string.
std::string ProductionModel::raw_material_code(int16_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= raw_materials.size()) return std::string();
    return raw_materials[static_cast<size_t>(index)];
}

void ProductionModel::redraw_unit_rows(RMachine& machine) {
    if (m_display) m_display->redraw_unit_rows(machine);
}

void ProductionModel::redraw_machine_box(RMachine& machine) {
    if (m_display) m_display->redraw_machine_box(machine);
}

// The old manager is destroyed, so a reference taken earlier from transport() is no longer valid.
void ProductionModel::set_transport_units(int16_t units) {
    m_transport = std::make_unique<RTransport_Manager>(*this, units);
}

int32_t ProductionModel::counter_hours_per_day() const {
    // The minute counter stops at 16:00 in the 16-hour mode: it counts 8 working hours a day.
    return m_clock.shift_mode() == SHIFT_24_HOURS ? 24 : 8;
}

uint16_t ProductionModel::product_stock(const RProduct& product) const {
    const RJob* last = item_or_null(job_list, product.last_job);
    return last ? last->output_quantity(nullptr, RoutePos{}) : 0;
}

bool ProductionModel::is_bought_common_part(int16_t product_index) const {
    const RProduct* p = item_or_null(product_list, product_index);
    return p && p->product_class == PRODUCT_COMMON_PART && p->bought != 0;
}

// Wider than is_bought_common_part: with bought and stocked both 0, a common part still counts
// once common_part_work_orders is nonzero.
bool ProductionModel::is_common_part_material(int16_t product_index) const {
    const RProduct* p = item_or_null(product_list, product_index);
    if (!p || p->product_class != PRODUCT_COMMON_PART) return false;
    return p->bought != 0 || p->stocked != 0 || common_part_work_orders != 0;
}

uint16_t ProductionModel::count_unassigned_units(int16_t product_index) const {
    const RProduct* p = item_or_null(product_list, product_index);
    return p ? product_stock(*p) : 0;
}

int16_t ProductionModel::count_active_units() const {
    int16_t n = 0;
    for (int16_t m = 0; m < machine_list.count(); ++m) {
        const RMachine* machine = machine_list.Get(m);
        // Both limits apply: with active_units 3 but two units listed, one of them shut down, the
        // machine adds 1.
        for (int16_t u = 0; u < machine->active_units && u < machine->units.count(); ++u)
            if (machine->units.Get(u)->state != UNIT_SHUT_DOWN) ++n;
    }
    return n;
}

// The caller must put the result into work_order_list. Number 999 is followed by 1, so a number
// can come round again.
RWork_Order* ProductionModel::make_work_order() {
    RWork_Order* wo = new_or_check_mem<RWork_Order>();
    wo->number = next_wo_number;
    wo->name = format_text("W%d", static_cast<int>(wo->number));
    next_wo_number = static_cast<int16_t>(next_wo_number + 1);
    if (next_wo_number >= 1000) next_wo_number = 1;
    wo->start = m_clock.minute_counter();
    wo->child_orders_made = common_part_work_orders == 0 ? 1 : 0;
    return wo;
}

// The pointer must not be null and is dead afterwards. A work order absent from the list is still
// completed and freed.
void ProductionModel::delete_work_order(RWork_Order* wo) {
    complete_work_order(*this, *wo);
    remove_work_order_from_jobs(job_list, wo);
    m_transport->remove_jobs_of(wo);
    int16_t at = work_order_list.IndexOf(wo);
    if (at >= 0) work_order_list.RemoveAt(at);
    delete wo;
}

void ProductionModel::retire_work_order(RWork_Order* wo) { delete_work_order(wo); }

float ProductionModel::get_average_utilisation() const {
    if (average_utilisation <= 2.0f) return average_utilisation;
    return measured_utilisation(*this);
}

void ProductionModel::after_load_data() {
    // Nothing else marks the routes of a scenario that starts under drum-buffer-rope: without
    // the marks no raw material would ever leave the store.
    remark_dbr_routes();
}
