// Contract deliveries: blanket quantities drawn ahead of their dates, deliveries loaded for
// shipping a lead time before they are due, shipped from stock from the day after their date,
// and the whole contract cancelled once a delivery is later than its customer allows.
#include <algorithm>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/number_casts.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"
#include "plat/random.h"

namespace {

bool is_after(SimTime a, SimTime b) { return compare_dates(a, b) == 2; }
// Only the calendar date counts, so load_contracts runs once a day whatever the time of day.
bool same_day(SimTime a, SimTime b) { return a.year == b.year && a.month == b.month && a.day == b.day; }
// The sum is formed in 32 bits before wrap_i16 narrows it.
int16_t add_i16(int16_t a, int32_t b) { return wrap_i16(a + b); }

}  // namespace

// ---- Blanket draws --------------------------------------------------------------------------

void MarketingModel::ship_blanket_contracts() {
    // Draws quantities for active blanket contracts and leaves stock and loaded deliveries alone.
    // The draws wait in each line's drawn array until load_next_delivery takes them, and
    // blanket_draws_today lists only what this call drew.
    blanket_draws_today.clear();
    const SimTime now = m_clock.now();
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            MrkContract& contract = customers[c].contracts[k];
            if (contract.kind != CONTRACT_BLANKET || !is_contract_active(c, k)) continue;
            // Today counts as the first day of the lead: a draw_lead_days of 10 looks 9 working
            // days ahead, while 0 and 1 both look no further than now.
            const SimTime horizon =
                m_clock.add_working_days(now, static_cast<int16_t>(std::max(0, contract.draw_lead_days - 1)));
            // Several dates can fall inside the horizon at once. Each pass draws one and moves
            // next_to_draw on, so no date is drawn twice, and a date refused for want of room is
            // tried again at the next call.
            while (contract.next_to_draw < contract.delivery_count &&
                   !is_after(contract.delivery_dates[static_cast<size_t>(contract.next_to_draw)], horizon)) {
                // Two draws already wait: this date is drawn once one of them has loaded.
                if (!check_room(contract.drawn_count, MAX_BLANKET_SHIPMENTS, "MAX_BLANKET_SHIPMENTS",
                                "ship_blanket_contracts"))
                    break;
                // This raises drawn_count, so the quantities just drawn are read below at
                // drawn_count - 1.
                draw_blanket_quantities(c, k);
                BlanketDraw draw;
                draw.contract = {c, k};
                draw.delivery_date = contract.delivery_dates[static_cast<size_t>(contract.next_to_draw)];
                draw.line_count = contract.line_count;
                for (int16_t l = 0; l < contract.line_count; ++l)
                    draw.lines[l] = {contract.lines[l].family, contract.lines[l].product,
                                     contract.lines[l].drawn[contract.drawn_count - 1]};
                blanket_draws_today.push_back(draw);
                ++contract.next_to_draw;
            }
        }
    }
    if (!blanket_draws_today.empty()) not_implemented("dlg_blanket_shipment");
}

// Spreads a random number evenly between the line's limits: with 100 to 200, a rand of 16384 gives
// just over 150, cut to 150. The caller must have checked that the drawn array has room.
void MarketingModel::draw_blanket_quantities(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    for (int16_t l = 0; l < k.line_count; ++l) {
        MrkContractLine& line = k.lines[l];
        const float step = static_cast<float>(line.blanket_max - line.blanket_min) / 32767.0f;
        const float drawn = static_cast<float>(plat::rand()) * step + static_cast<float>(line.blanket_min);
        line.drawn[k.drawn_count] = wrap_i16(truncate_to_i32(drawn));
    }
    // Raised once after all lines, so that every line's quantity for this date lies at the same
    // index.
    ++k.drawn_count;
}

// Quantity of the n-th outstanding delivery, counted from 0: first the loaded ones in list order,
// then the draws still waiting, then the line's regular quantity. With two loaded and one drawn, n
// = 1 reads the second loaded, n = 2 reads drawn[0] and n = 3 falls back to quantity.
int16_t MarketingModel::get_blanket_quantity(int16_t customer, int16_t contract, int16_t family,
                                             int16_t product_index, int16_t n) const {
    const MrkContract& k = customers[customer].contracts[contract];
    const int16_t l = k.line_of(family, product_index);
    if (l < 0) {
        marketing_error_box("Invalid Blanket qty");
        return 0;
    }
    int16_t loaded = 0;
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (d.customer != customer || d.contract != contract) continue;
        // Loaded lines are copied in contract order, so the contract's line index fits here too.
        if (loaded == n) return d.lines[l].units;
        ++loaded;
    }
    const int16_t waiting = static_cast<int16_t>(n - loaded);
    if (waiting < k.drawn_count) return k.lines[l].drawn[waiting];
    return k.lines[l].quantity;
}

// The same three sources as get_blanket_quantity, but found by delivery date.
int16_t MarketingModel::get_blanket_quantity_on(int16_t customer, int16_t contract, int16_t family,
                                                int16_t product_index, SimTime date) const {
    const MrkContract& k = customers[customer].contracts[contract];
    const int16_t l = k.line_of(family, product_index);
    if (l < 0) {
        marketing_error_box("Invalid Blanket qty");
        return 0;
    }
    // Loading sets due_date one working day after the delivery date, so the date is moved the same
    // way before comparing.
    const SimTime due = m_clock.add_working_days(date, 1);
    for (const MrkLoadedDelivery& d : loaded_deliveries)
        if (d.customer == customer && d.contract == contract && d.due_date == due) return d.lines[l].units;
    const SimTime today = m_clock.now();
    // Waiting draws are picked by calendar month: seen from March, a date in April gives 0 and
    // reads drawn[0], and one in May gives 1. A date in the current month gives -1 and takes the
    // regular quantity.
    const int32_t ahead = (due.month + 12 * due.year) - (today.month + 12 * today.year) - 1;
    if (ahead >= 0 && ahead < k.drawn_count) return k.lines[l].drawn[ahead];
    return k.lines[l].quantity;
}

// ---- Loading --------------------------------------------------------------------------------

void MarketingModel::load_contracts() {
    // Runs at most once per calendar day, since a second run could load a further delivery of the
    // same contract. A contract whose loading fails is left for another day, and the pass goes on
    // with the next one.
    const SimTime now = m_clock.now();
    if (same_day(m_last_load_day, now)) return;
    m_last_load_day = now;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            // Counted once before the loop, because counting clears dates_built and loading moves
            // next_to_load.
            const int16_t n = count_deliveries_to_load(c, k);
            for (int16_t i = 0; i < n; ++i)
                if (!load_next_delivery(c, k)) break;
        }
    }
}

// How many deliveries fall inside the lead time, today counted as its first day. Right after the
// dates are built, all that are already close enough count; on other days at most one does. This
// changes the contract by clearing dates_built, so it is not a plain query.
int16_t MarketingModel::count_deliveries_to_load(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    int16_t ahead = static_cast<int16_t>(get_contract_lead_time(customer, contract) - 1);
    // A blanket contract looks no further ahead than its draws reach.
    if (k.kind == CONTRACT_BLANKET) ahead = std::min(ahead, static_cast<int16_t>(k.draw_lead_days - 1));
    const SimTime horizon = m_clock.add_working_days(m_clock.now(), ahead);
    int16_t n = 0;
    if (k.dates_built == 1) {
        k.dates_built = 0;
        for (int16_t d = k.next_to_load; d < k.delivery_count; ++d)
            if (!is_after(k.delivery_dates[static_cast<size_t>(d)], horizon)) ++n;
    } else if (k.next_to_load < k.delivery_count) {
        n = is_after(k.delivery_dates[static_cast<size_t>(k.next_to_load)], horizon) ? 0 : 1;
    }
    // A blanket delivery is loaded only once its quantities are drawn.
    if (k.kind == CONTRACT_BLANKET) n = std::min(n, k.drawn_count);
    // With three dates in reach but two draws waiting, the answer is 2. This also guarantees
    // load_next_delivery a draw to take for each blanket delivery counted.
    return n;
}

// Turns the contract's next date into a loaded delivery and enters its units in the supply days
// and order totals. It answers false, with the contract and its products unchanged, when no date
// is left or the list is full.
bool MarketingModel::load_next_delivery(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    if (k.next_to_load >= k.delivery_count) return false;
    if (!check_room(loaded_count(), MAX_LOADED_CONTRACTS, "MAX_LOADED_CONTRACTS", "load_contracts")) return false;
    MrkLoadedDelivery d;
    d.customer = customer;
    d.contract = contract;
    d.days_late = 0;
    d.delivery_date = k.delivery_dates[static_cast<size_t>(k.next_to_load)];
    // Shipping is tried from this day on, one working day after the contract's date.
    d.due_date = m_clock.add_working_days(d.delivery_date, 1);
    d.line_count = k.line_count;
    // Working days left until the due date; the units go one entry lower. A delivery due in 5
    // working days goes into entry 4, where remove_contract_deliveries finds it the next day,
    // before the shift, with 4 days left.
    const int16_t v = m_clock.working_days_until(d.due_date, m_clock.now());
    for (int16_t l = 0; l < k.line_count; ++l) {
        const MrkContractLine& line = k.lines[l];
        // Entry 0 holds the oldest draw, which belongs to the earliest date not yet loaded.
        const int16_t units = k.kind == CONTRACT_BLANKET ? line.drawn[0] : line.quantity;
        d.lines[l] = {line.family, line.product, units};
        MrkProduct& p = product(line.family, line.product);
        if (v > 0 && v - 1 < p.supply_days_length)
            p.supply_days[static_cast<size_t>(v - 1)] = add_i16(p.supply_days[static_cast<size_t>(v - 1)], units);
        else
            marketing_error_box("sypply days index overflow on 'load_contracts'");
    }
    loaded_deliveries.push_back(d);
    ++k.next_to_load;
    for (int16_t l = 0; l < k.line_count; ++l) {
        MrkProduct& p = product(d.lines[l].family, d.lines[l].product);
        p.num_units_ordered = add_i16(p.num_units_ordered, d.lines[l].units);
        p.month_ordered_units = add_i16(p.month_ordered_units, d.lines[l].units);
        draw_cell(d.lines[l].family, d.lines[l].product, CELL_FIRM_ORDERS);
    }
    // The used draw leaves the front and the others move down, so that drawn[0] again fits
    // next_to_load. This comes after the units were copied into the delivery.
    if (k.kind == CONTRACT_BLANKET) {
        for (int16_t l = 0; l < k.line_count; ++l) {
            int16_t* drawn = k.lines[l].drawn;
            drawn[0] = drawn[1];
            drawn[1] = drawn[2];
            drawn[2] = 0;
        }
        --k.drawn_count;
    }
    return true;
}

// ---- Shipping -------------------------------------------------------------------------------

void MarketingModel::supply_contracts() {
    // Tries each delivery that has come due, in list order. Booking takes the units out of stock
    // at once, so an earlier delivery can leave too little for a later one. One that cannot ship
    // in full gains a day of lateness and may bring its whole contract down.
    const SimTime now = m_clock.now();
    int16_t i = 0;
    while (i < loaded_count()) {
        MrkLoadedDelivery& d = loaded_deliveries[static_cast<size_t>(i)];
        if (is_after(d.due_date, now)) {
            ++i;
            continue;
        }
        // A delivery ships whole or not at all. It is booked before it is removed, because booking
        // reads it by its index.
        if (is_delivery_in_stock(i)) {
            book_contract_shipment(i);
            remove_loaded_delivery(i);
            continue;  // the delivery that moved into place i is examined next
        }
        // The first failed attempt already counts as one day late, and each further pass adds one.
        d.days_late = add_i16(d.days_late, 1);
        // Copied now, because a cancellation erases list entries and d would no longer refer to
        // this delivery.
        const int16_t c = d.customer, k = d.contract;
        // A cancellation removes every delivery of the contract, some of them examined already:
        // the pass goes on with the first delivery it has not examined.
        int16_t removed_before = 0;
        for (int16_t j = 0; j < i; ++j)
            if (loaded_deliveries[static_cast<size_t>(j)].customer == c &&
                loaded_deliveries[static_cast<size_t>(j)].contract == k)
                ++removed_before;
        const bool cancelled = cancel_overdue_contract(i);
        mark_contract_short(c, k);
        // With i at 4 and two examined deliveries of the contract at 1 and 3, their removal brings
        // the old entry 5 down to 2, which is 4 - 2.
        i = cancelled ? static_cast<int16_t>(i - removed_before) : static_cast<int16_t>(i + 1);
    }
}

// Books the sale, the cash and the lateness once for the delivery, then stock and units line by
// line. The delivery stays in the list; the caller removes it afterwards.
void MarketingModel::book_contract_shipment(int16_t index) {
    const MrkLoadedDelivery d = loaded_deliveries[static_cast<size_t>(index)];
    MrkCustomer& customer = customers[d.customer];
    const MrkContract& k = customer.contracts[d.contract];
    const int32_t value = get_delivery_value(index);
    const int16_t late = d.days_late;
    customer.month_delivered_value += value;
    sales_total += value;
    month_sales += value;
    m_finance.add_sales_year(value);
    // Receipts are added here only when clients get no credit days.
    if (m_finance.client_credit_days() != 0) {
        m_finance.post_cash(value, 1);
    } else {
        m_finance.post_cash(value, 0);
        m_finance.add_receipts(value);
    }
    // Lateness is weighed by days: a delivery worth 2000 that ships 3 days late adds 6000.
    if (late > 0) customer.month_late_value += late * value;
    for (int16_t l = 0; l < d.line_count; ++l) {
        const int16_t f = d.lines[l].family, pi = d.lines[l].product, u = d.lines[l].units;
        // Delivery and contract lines share their index, so the price comes from the same place l.
        const int32_t line_value = static_cast<int32_t>(u) * k.lines[l].line_price;
        MrkProduct& p = product(f, pi);
        // A delivery that ships is due today or overdue, so its units come off entry 0 whatever
        // entry they were loaded into.
        if (p.supply_days_length > 0) p.supply_days[0] = add_i16(p.supply_days[0], -u);
        p.num_units_ordered = add_i16(p.num_units_ordered, -u);
        update_stock(f, pi, static_cast<int16_t>(-u), 0);
        p.units_shipped = add_i16(p.units_shipped, u);
        p.year_units_shipped = add_i16(p.year_units_shipped, u);
        p.month_units_shipped = add_i16(p.month_units_shipped, u);
        p.month_customer_units = add_i16(p.month_customer_units, u);
        const float cost = static_cast<float>(u) * m_production.get_product_material_cost(f, pi);
        p.material_cost_shipped += cost;
        p.year_material_cost += cost;
        month_material_cost[f][pi] += cost;
        p.sales_value += line_value;
        p.month_sales_value += line_value;
        p.year_sales_value += line_value;
        p.month_customer_sales += line_value;
        today_sales_value[f][pi] += line_value;
        today_sales_units[f][pi] += u;
        // The product's late value uses its own price, while the customer's above uses the
        // contract's line prices, so the two need not agree. Units count as on time only when the
        // delivery has no late day.
        if (late > 0) {
            const int32_t late_value = static_cast<int32_t>(u) * late * p.price;
            p.month_late_value += late_value;
            late_cost += late_value;
        } else {
            p.month_on_time_units = add_i16(p.month_on_time_units, u);
            p.on_time_units = add_i16(p.on_time_units, u);
        }
        draw_cell(f, pi, CELL_FIRM_ORDERS);
        draw_cell(f, pi, CELL_FINISHED_GOODS);
        // A negative total is reported but not corrected.
        if (p.num_units_ordered < 0) {
            beep(500, 1000);
            marketing_error_box("negative 'num_units_ordered' from contracts");
        }
    }
}

// Answers 1 only if stock covers the whole delivery. Lines of 30 and 40 of one product need 70
// together, so a stock of 50 fails although it would cover either line alone.
int16_t MarketingModel::is_delivery_in_stock(int16_t index) const {
    const MrkLoadedDelivery& d = loaded_deliveries[static_cast<size_t>(index)];
    // Two lines of one product draw on the same stock.
    int32_t wanted[MAX_FAMILYS][MAX_PRODUCTS] = {};
    for (int16_t l = 0; l < d.line_count; ++l) wanted[d.lines[l].family][d.lines[l].product] += d.lines[l].units;
    for (int16_t l = 0; l < d.line_count; ++l)
        if (product(d.lines[l].family, d.lines[l].product).stock < wanted[d.lines[l].family][d.lines[l].product])
            return 0;
    return 1;
}

// ---- Lateness and cancellation --------------------------------------------------------------

bool MarketingModel::cancel_overdue_contract(int16_t index) {
    // A copy, since the delivery itself is erased below while its customer and contract are still
    // needed.
    const MrkLoadedDelivery overdue = loaded_deliveries[static_cast<size_t>(index)];
    MrkCustomer& customer = customers[overdue.customer];
    // Lateness equal to the limit is still allowed: with max_delay 5, the contract falls on day 6.
    if (overdue.days_late <= customer.max_delay) return false;
    for (int16_t j = 0; j < loaded_count(); ++j) {
        const MrkLoadedDelivery& d = loaded_deliveries[static_cast<size_t>(j)];
        // Only the contract's late deliveries are charged and counted as lost units, the overdue
        // one among them; those not yet late are removed without a charge.
        if (d.customer != overdue.customer || d.contract != overdue.contract || d.days_late <= 0) continue;
        const int16_t g = d.days_late;
        customer.month_late_value += g * get_delivery_value(j);
        for (int16_t l = 0; l < d.line_count; ++l) {
            const int16_t f = d.lines[l].family, pi = d.lines[l].product;
            MrkProduct& p = product(f, pi);
            const int32_t late_value = static_cast<int32_t>(g) * d.lines[l].units * p.price;
            p.month_late_value += late_value;
            late_cost += late_value;
            month_lost_units[f][pi] = add_i16(month_lost_units[f][pi], d.lines[l].units);
        }
    }
    // Must follow the loop above, which reads values and lines from the deliveries erased here.
    remove_contract_deliveries(overdue.customer, overdue.contract);
    // Set before the dialog is launched, so that they name the cancelled contract by then.
    dialog_customer = overdue.customer;
    dialog_contract = overdue.contract;
    launch_contract_canceled_dialog("Contract Cancled - Pass Max Period");
    customer.contracts[overdue.contract].status = CONTRACT_CLOSED;
    // True tells supply_contracts that entries have gone and its index must be worked out again.
    return true;
}

// Later deliveries move down one place and keep their order, so a caller walking the list must
// look at the same index again. References to this entry or later ones no longer hold.
void MarketingModel::remove_loaded_delivery(int16_t index) {
    loaded_deliveries.erase(loaded_deliveries.begin() + index);
}

// Takes all loaded deliveries of one contract off the list, with their units out of the order
// total, the supply days and production's open orders. It answers how many went; the contract's
// own counters and status stay as they are.
int16_t MarketingModel::remove_contract_deliveries(int16_t customer, int16_t contract) {
    const SimTime now = m_clock.now();
    int16_t removed = 0;
    int16_t i = 0;
    while (i < loaded_count()) {
        // Copied because the entry is erased at the end of this pass.
        const MrkLoadedDelivery d = loaded_deliveries[static_cast<size_t>(i)];
        if (d.customer != customer || d.contract != contract) {
            ++i;
            continue;
        }
        // Before the day's shift, a delivery not yet due still holds its units at the
        // working days left until its due date.
        const int16_t entry = is_after(d.due_date, now) ? m_clock.working_days_until(d.due_date, now) : 0;
        for (int16_t l = 0; l < d.line_count; ++l) {
            const int16_t f = d.lines[l].family, pi = d.lines[l].product, u = d.lines[l].units;
            MrkProduct& p = product(f, pi);
            p.num_units_ordered = add_i16(p.num_units_ordered, -u);
            // An entry beyond the product's supply days is passed over, while the order total is
            // still reduced.
            if (entry >= 0 && entry < p.supply_days_length)
                p.supply_days[static_cast<size_t>(entry)] = add_i16(p.supply_days[static_cast<size_t>(entry)], -u);
            draw_cell(f, pi, CELL_FIRM_ORDERS);
            m_production.reduce_open_orders(f, pi, u);
        }
        remove_loaded_delivery(i);
        ++removed;
    }
    return removed;
}

// Flags each product of the contract whose stock is below the line's regular quantity. The flag is
// only set here, so a product with enough stock keeps the one it had.
void MarketingModel::mark_contract_short(int16_t customer, int16_t contract) {
    const MrkContract& k = customers[customer].contracts[contract];
    for (int16_t l = 0; l < k.line_count; ++l) {
        MrkProduct& p = product(k.lines[l].family, k.lines[l].product);
        if (p.stock < k.lines[l].quantity) p.contract_short = 1;
    }
}

// ---- Queries --------------------------------------------------------------------------------

int16_t MarketingModel::get_delivery_days_late(int16_t index) const {
    return loaded_deliveries[static_cast<size_t>(index)].days_late;
}

int32_t MarketingModel::get_delivery_value(int16_t index) const {
    // The units loaded are billed, so a blanket delivery is worth what was drawn.
    const MrkLoadedDelivery& d = loaded_deliveries[static_cast<size_t>(index)];
    const MrkContract& k = customers[d.customer].contracts[d.contract];
    // Summed in 64 bits, since units times price over several lines can pass the 32-bit range;
    // hold_i32 then brings the sum to 32 bits. 100 units at 250 and 40 at 100 give 29000.
    int64_t value = 0;
    for (int16_t l = 0; l < d.line_count; ++l) value += int64_t{d.lines[l].units} * k.lines[l].line_price;
    return hold_i32(value);
}

// Value times days late over the customer's loaded deliveries; one not yet late has 0 days and
// adds nothing. Deliveries already shipped or cancelled are off the list, and their lateness was
// added to month_late_value instead.
int32_t MarketingModel::get_customer_late_value(int16_t customer) const {
    int32_t value = 0;
    for (int16_t i = 0; i < loaded_count(); ++i)
        if (loaded_deliveries[static_cast<size_t>(i)].customer == customer)
            value += get_delivery_days_late(i) * get_delivery_value(i);
    return value;
}

int32_t MarketingModel::get_product_contract_late_value(int16_t family, int16_t product_index) const {
    int32_t value = 0;
    for (int16_t i = 0; i < loaded_count(); ++i) {
        const MrkLoadedDelivery& d = loaded_deliveries[static_cast<size_t>(i)];
        if (d.days_late == 0) continue;
        const MrkContract& k = customers[d.customer].contracts[d.contract];
        for (int16_t l = 0; l < k.line_count; ++l)
            if (k.lines[l].family == family && k.lines[l].product == product_index)
                value += get_delivery_value(i) * d.days_late;
    }
    return value;
}

int32_t MarketingModel::get_total_contract_late_value() const {
    int32_t value = 0;
    for_each_active_product(
        [&](int16_t f, int16_t pi, const MrkProduct&) { value += get_product_contract_late_value(f, pi); });
    return value;
}

// Counts only deliveries at least one day late, so loaded units still waiting for their due date
// are left out.
int32_t MarketingModel::get_loaded_contract_units(int16_t family, int16_t product_index) const {
    int32_t units = 0;
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (d.days_late <= 0) continue;
        for (int16_t l = 0; l < d.line_count; ++l)
            if (d.lines[l].family == family && d.lines[l].product == product_index) units += d.lines[l].units;
    }
    return units;
}

// Units due up to and including the date, overdue ones among them. The test is on due_date, so a
// delivery whose contract date is this very day is due one working day later and does not count
// yet.
int32_t MarketingModel::get_loaded_line_units_until(SimTime date, int16_t family, int16_t product_index) const {
    int32_t units = 0;
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (is_after(d.due_date, date)) continue;
        for (int16_t l = 0; l < d.line_count; ++l)
            if (d.lines[l].family == family && d.lines[l].product == product_index) units += d.lines[l].units;
    }
    return units;
}
