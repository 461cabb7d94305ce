// Job-shop mode: each day's client orders arrive as jobs, each priced with its own factor
// over the material cost, passed through the accept-orders policy, and made to order.
#include "core/fatal.h"
#include "core/heap.h"
#include "core/number_casts.h"
#include "core/random_tables.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"
#include "core/language.h"
#include "plat/msgbox.h"
#include "plat/random.h"

namespace {

constexpr int kArrivalDraws = 100;
constexpr float kWorkingDaysPerYear = 260.0f;
constexpr float kRandomScale = 32767.0f;
constexpr char kOrderSizeTable[] = "OPEN_ORDER_UNITS";
constexpr char kFactorTable[] = "JOBSHOP_FACTORS";
constexpr int16_t kJobshopItemClass = 2;

int16_t add_i16(int16_t a, int32_t b) { return wrap_i16(a + b); }

}  // namespace

// Both windows include their bounds: pair 0 and 1 limits the factor, pair 2 and 3 the units. An
// any_ flag switches its own test off, and the order passes only when neither test refuses it.
int16_t MarketingModel::accept_jobshop_order(int16_t factor, int16_t units) const {
    const MrkJobshopSettings& s = jobshop;
    if (!s.any_factor && (factor < s.window_bounds[0] || factor > s.window_bounds[1])) return 0;
    if (!s.any_qty && (units < s.window_bounds[2] || units > s.window_bounds[3])) return 0;
    return 1;
}

// The index is the job's place in jobshop_orders. A null entry reads as 0, which the booking and
// production loops treat as refused.
int16_t MarketingModel::get_jobshop_order_factor(int16_t index) const {
    const int16_t* factor = jobshop_factors.Get(index);
    return factor ? *factor : int16_t{0};
}

// Works in two passes. The first draws the day's jobs and gives each a factor that also carries
// its state: 0 is refused, a plain factor has no acceptance mark, and a factor raised by
// kJobshopAccepted has been accepted. The second pass runs after the open-orders dialog and books
// each job whose factor is neither 0 nor the bare mark.
void MarketingModel::load_jobshop_orders() {
    // The two lists run in parallel, a job and its factor sharing one index, so they are emptied
    // together and filled together.
    jobshop_orders.RemoveAll();
    jobshop_factors.RemoveAll();
    int32_t unaccepted = 0;
    const SimTime now = m_clock.now();
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            // Cleared ahead of the skip, so a withdrawn product doesn't keep an earlier day's
            // rejections.
            p.rejected_today = 0;
            if (p.withdrawn || is_awaiting_launch(f, pi)) continue;
            // Turns the yearly rate into a chance for each of the hundred draws. A rate of 2600
            // gives 10 orders a working day, 0.1 a draw and a threshold of 3276. However high the
            // rate, a day brings at most 100 orders per product.
            const int32_t threshold = truncate_to_i32(p.order_rate / kWorkingDaysPerYear / 100.0f * kRandomScale);
            int32_t orders = 0;
            for (int d = 0; d < kArrivalDraws; ++d)
                if (plat::rand() < threshold) ++orders;
            for (int32_t k = 0; k < orders; ++k) {
                const float outcome = static_cast<float>(draw_random_outcome(kOrderSizeTable));
                const float s = static_cast<float>(p.avg_order_size) / 10.0f * outcome;
                // Fractions carry over to the next order so that truncation loses no units in the
                // long run. An average size of 25 and an outcome of 7 make 17.5: the first order
                // is 17 units with 0.5 carried, and the same draw again makes 18.
                const int32_t size = truncate_to_i32(s + p.size_carry);
                p.size_carry = s + p.size_carry - static_cast<float>(size);
                // A size below one makes no job, but its whole amount is already in the carry.
                if (size < 1) continue;
                // With no lead time the goods must come from stock not yet promised. With 50 in
                // stock and 40 ordered, 10 more pass and 15 are rejected.
                if (p.qlt == 0 && link_mode == MODE_MAKE_TO_STOCK && size + p.num_units_ordered > p.stock) {
                    p.rejected_today = add_i16(p.rejected_today, size);
                    continue;
                }
                // An order larger than the remaining quota is dropped without counting as
                // rejected, and a smaller one later the same day can still fit.
                if (p.phasing_out) {
                    if (size > phase_out_quota[f][pi]) continue;
                    phase_out_quota[f][pi] = add_i16(phase_out_quota[f][pi], -size);
                }
                auto* job = heap_new<MrkOpenOrder>();
                if (!job) fatal_error("MAF load_jobshop_orders.jobshop_orders");
                job->ordered = now;
                job->ship_from = m_clock.add_working_days(now, 1);
                job->due_date = m_clock.add_working_days(now, static_cast<int16_t>(p.qlt - 1));
                job->family = f;
                job->product = pi;
                // With the switch off a job is one unit, whatever size was drawn.
                job->units = jobshop.qty_switch ? wrap_i16(size) : int16_t{1};
                job->order_price = p.price;
                job->lead_time = p.qlt;
                // One draw per job, after its size: a fixed price needs none.
                int16_t factor = jobshop.fixed_price
                                     ? int16_t{100}
                                     : wrap_i16(truncate_to_i32(static_cast<float>(draw_random_outcome(kFactorTable))));
                if (jobshop.accept_policy_on == 1) {
                    if (accept_jobshop_order(factor, wrap_i16(size)))
                        factor = add_i16(factor, kJobshopAccepted);
                    else if (jobshop.reject_unaccepted)
                        factor = 0;
                    else
                        ++unaccepted;
                }
                // The factor scales only the margin over material cost. At a price of 200 and a
                // material cost of 80, factor 150 gives 80 + 120 * 1.5 = 260, and factor 100 gives
                // back the 200. The two parts are truncated separately, so a fractional cost can
                // leave the result one lower. A refused job keeps the list price.
                if (factor > 0) {
                    // The acceptance mark has to come off before the factor is used as a
                    // percentage.
                    const int32_t plain = factor >= kJobshopAccepted ? factor - kJobshopAccepted : factor;
                    const float m = get_product_material_cost(f, pi);
                    job->order_price = wrap_i16(truncate_to_i32(m) +
                                                truncate_to_i32((static_cast<float>(p.price) - m) *
                                                                static_cast<float>(plain) / 100.0f));
                }
                auto* stored = heap_new<int16_t>(factor);
                if (!stored) fatal_error("MAF load_jobshop_orders.jobshop_factors");
                jobshop_factors.Append(stored);
                jobshop_orders.Append(job);
            }
        }
    }
    // A decision is needed when no policy is on, or when the policy left some jobs neither
    // accepted nor refused.
    if (jobshop_orders.count() > 0 && (jobshop.accept_policy_on == 0 || unaccepted > 0)) js_dlg_open_orders();
    for (int16_t i = 0; i < jobshop_orders.count(); ++i) {
        const int16_t factor = get_jobshop_order_factor(i);
        if (factor == 0 || factor == kJobshopAccepted) continue;
        const MrkOpenOrder& job = *jobshop_orders.Get(i);
        // The open order is a copy, because jobshop_orders must keep the day's jobs for
        // jobshop_orders_to_production and get_unaccepted_jobshop_units.
        auto* order = heap_new<MrkOpenOrder>(job);
        if (!order) fatal_error("MAF load_jobshop_orders.open_orders");
        order->days_late = 0;
        open_orders.Append(order);
        MrkProduct& p = product(job.family, job.product);
        // Slot 0 serves lead times of both 0 and 1; a lead time of 5 goes to slot 4. A lead time
        // past the table brings up the error box, but the order stays booked and is counted below.
        const int16_t index = job.lead_time > 0 ? static_cast<int16_t>(job.lead_time - 1) : 0;
        if (index < p.supply_days_length)
            p.supply_days[static_cast<size_t>(index)] = add_i16(p.supply_days[static_cast<size_t>(index)], job.units);
        else
            marketing_error_box("supply table index over flow in load open orders");
        p.num_units_ordered = add_i16(p.num_units_ordered, job.units);
        p.client_backlog = add_i16(p.client_backlog, job.units);
        p.day_ordered_units = add_i16(p.day_ordered_units, job.units);
        p.month_ordered_units = add_i16(p.month_ordered_units, job.units);
        draw_cell(job.family, job.product, CELL_FIRM_ORDERS);
    }
}

// Must run after load_jobshop_orders and before the next day's call empties the lists. It skips
// the same factors as the booking loop, so what is made matches what was booked. The lead time
// passed on is the product's present one, not the one stored in the job.
void MarketingModel::jobshop_orders_to_production() {
    for (int16_t i = 0; i < jobshop_orders.count(); ++i) {
        const int16_t factor = get_jobshop_order_factor(i);
        if (factor == 0 || factor == kJobshopAccepted) continue;
        const MrkOpenOrder& job = *jobshop_orders.Get(i);
        m_production.add_order(job.family, job.product, job.units, ORDER_FOR_STOCK, kJobshopItemClass,
                               product(job.family, job.product).qlt);
        draw_product_wip(job.family, job.product);
    }
}

int16_t MarketingModel::get_unaccepted_jobshop_units(int16_t family, int16_t product_index) const {
    // The last hold's kind outlives its decision: only the run itself says it is held now.
    if (!m_shell.in_hold()) return 0;
    int32_t units = 0;
    for (int16_t i = 0; i < jobshop_orders.count(); ++i) {
        const MrkOpenOrder& job = *jobshop_orders.Get(i);
        const int16_t factor = get_jobshop_order_factor(i);
        // Only plain factors count here: 0 is refused, and anything from kJobshopAccepted up is
        // accepted.
        if (job.family == family && job.product == product_index && factor > 0 && factor < kJobshopAccepted)
            units += job.units;
    }
    return wrap_i16(units);
}

void MarketingModel::js_dlg_open_orders() { not_implemented("js_dlg_open_orders"); }

void MarketingModel::js_dlg_accept_orders_policy() {
    if (jobshop.fixed_price) {
        message_box_tr(0, "     Not available    ", "Accept orders", plat::MB_OK);
        return;
    }
    not_implemented("js_dlg_accept_orders_policy");
}
