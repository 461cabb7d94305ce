// The department's calendar: what each step of the year, month, week, day, hour and minute
// runs, in its order; the extra-shift period and the purchase of a machine unit.
#include "core/calendar.h"
#include "production/allocation.h"
#include "production/product_statistics.h"
#include "production/production_model.h"
#include "production/transport.h"

namespace {

bool period_set(const SimTime& t) { return t.year != 0; }

}  // namespace

void ProductionModel::set_hooks(CycleHooks* hooks) { m_hooks = hooks ? hooks : &m_no_hooks; }

void ProductionModel::add_utilisation(float fraction) {
    utilisation_sum += fraction;
    utilisation_count = static_cast<uint16_t>(utilisation_count + 1);
}

void ProductionModel::on_new_year() {
    for (int16_t m = 0; m < machine_list.count(); ++m) machine_list.Get(m)->on_new_year();
}

void ProductionModel::on_new_month() {
    if (wo_planning_frequency == WO_PLAN_DAY_OF_MONTH) wo_planning_interval = 1;
    for (int16_t m = 0; m < machine_list.count(); ++m) machine_list.Get(m)->on_new_month();
    for (int16_t p = 0; p < product_list.count(); ++p) product_on_new_month(*product_list.Get(p));
    if (m_clock.now().month == 1) {
        // A year without a machine-month leaves the empty mean's mark.
        average_utilisation =
            utilisation_count == 0 ? 2147483648.0f : utilisation_sum / static_cast<float>(utilisation_count);
        utilisation_sum = 0.0f;
        utilisation_count = 0;
    }
    week_of_month = 0;
    extra_shift_days = 0;
}

void ProductionModel::on_new_week() { week_of_month = static_cast<int16_t>(week_of_month + 1); }

int16_t ProductionModel::on_new_day() {
    // The forecast planning keeps its own gates; its monthly period acts only on a new month.
    if (m_marketing.link_mode() == LINK_FORECAST && (m_clock.is_new_week() || m_clock.is_new_month()))
        m_hooks->create_forecast_orders();
    m_transport->on_new_day();
    create_work_orders(0);
    for (int16_t w = 0; w < work_order_list.count(); ++w) update_priority(*work_order_list.Get(w));
    switch (m_release_policy) {
    case RELEASE_MRP_SCHEDULE: m_hooks->do_MRP(); break;
    case RELEASE_DBR_NO_CONSTRAINT: m_hooks->release_dbr_no_constraint(); break;
    case RELEASE_DBR_CONSTRAINT: m_hooks->do_DBR_constraint(); break;
    default: break;
    }
    for (int16_t m = 0; m < machine_list.count(); ++m) machine_list.Get(m)->on_new_day();
    m_hooks->report_late_items();
    check_extra_shift();
    return 1;
}

void ProductionModel::on_minute() {
    if (m_clock.now().minute == 0) on_new_hour();
    m_transport->on_minute();
    for (int16_t m = 0; m < machine_list.count(); ++m) machine_list.Get(m)->on_minute();
    if (m_clock.is_new_day() && total_load_view) m_hooks->redraw_total_load();
}

void ProductionModel::on_new_hour() {
    if (m_clock.now().hour == 9 && m_hooks->check_reorder_points()) create_work_orders(0);
    check_late_wip(nullptr);
    for (int16_t w = 0; w < work_order_list.count(); ++w) update_priority(*work_order_list.Get(w));
    if (m_release_policy == RELEASE_DBR_CONSTRAINT) m_hooks->check_late_constraint_wos();
    for (int16_t m = 0; m < machine_list.count(); ++m) machine_list.Get(m)->on_new_hour();
}

void ProductionModel::check_extra_shift() {
    if (!period_set(extra_shift_from)) return;
    const SimTime now = m_clock.now();
    if (scenario_shift_mode != SHIFT_8_HOURS) {
        // A scenario that already runs longer days keeps its mode: the period only runs out.
        if (compare_dates(extra_shift_to, now) == 0) extra_shift_from = extra_shift_to = SimTime{};
        return;
    }
    const int16_t mode = m_clock.shift_mode();
    if (mode != SHIFT_8_HOURS) extra_shift_days = static_cast<int16_t>(extra_shift_days + 1);
    if (compare_dates(extra_shift_from, now) != 2 && mode != SHIFT_16_HOURS) {
        m_clock.set_shift_mode(SHIFT_16_HOURS);
        return;
    }
    if (compare_dates(extra_shift_to, now) == 0 && mode == SHIFT_16_HOURS) {
        m_clock.set_shift_mode(SHIFT_8_HOURS);
        extra_shift_from = extra_shift_to = SimTime{};
    }
}

bool ProductionModel::buy_machine_unit(int16_t machine_index) {
    if (machine_index < 0 || machine_index >= machine_list.count()) return false;
    RMachine* machine = machine_list.Get(machine_index);
    // Every job keeps four unit slots.
    const int32_t most = machine->max_units < max_machine_units ? machine->max_units : max_machine_units;
    if (machine->units.count() >= most) return false;
    // Finance books the purchase first: a full list of units waiting for service refuses it.
    if (!m_finance.schedule_machine_purchase(-machine->unit_price, static_cast<int16_t>(machine->delivery_months)))
        return false;
    RUnit* unit = new_or_check_mem<RUnit>();
    unit->machine = machine;
    unit->state = UNIT_ON_ORDER;
    unit->slot = machine->active_units;
    // Set up like the machine's first unit; a machine without units has no job to copy.
    unit->last_job = unit_no_job;
    if (machine->units.count() > 0) {
        const RUnit* first = machine->units.Get(0);
        unit->job = first->job;
        unit->last_job = first->last_job;
    }
    unit->countdown = machine->delivery_months;
    machine->units.Append(unit);
    return true;
}
