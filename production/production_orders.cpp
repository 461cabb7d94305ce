// Production orders: making, reducing and prioritising them, and the product lookups that
// Marketing and the other departments call.
#include <algorithm>
#include <map>
#include <utility>

#include "core/format_text.h"
#include "core/trace.h"
#include "department/view_lists.h"
#include "production/allocation.h"
#include "production/list_lookup.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"

namespace {

bool is_demand_type(int16_t type) { return type == ORDER_DEMAND || type == ORDER_CONTRACT || type == ORDER_FORECAST; }

// The line of a late order: its work order's name and number, blank for an order without one.
WarningItem* late_warning(const RWork_Order* wo, int32_t kind) {
    auto* item = new WarningItem;
    item->kind = kind;
    if (wo) {
        item->text = wo->name;
        item->work_order = static_cast<uint16_t>(wo->number);
    }
    return item;
}

}  // namespace

// With a negative market, product is already an index into product_list and is accepted only for a
// common part. Otherwise Marketing's code for the pair is looked up by name. The answer is -1 when
// nothing matches; an empty code is refused first, so it cannot match a product without a name.
int16_t ProductionModel::find_product(int16_t market, int16_t product) const {
    if (market < 0) {
        const RProduct* p = item_or_null(product_list, product);
        return p && p->product_class == PRODUCT_COMMON_PART ? product : -1;
    }
    std::string code = m_marketing.product_code(market, product);
    return code.empty() ? -1 : find_product_by_name(code);
}

// Goes the other way from find_product, by the product's name. The defaults, market -1 and the
// index itself, stand unless Marketing finds the name, and that is the form add_order takes for an
// item without a market.
void ProductionModel::get_market_product(int16_t product_index, int16_t& market, int16_t& product) const {
    market = -1;
    product = product_index;
    const RProduct* p = item_or_null(product_list, product_index);
    int16_t f = -1, q = -1;
    if (p && m_marketing.find_product(p->name, f, q)) {
        market = f;
        product = q;
    }
}

int16_t ProductionModel::find_product_by_name(const std::string& name) const {
    for (int16_t i = 0; i < product_list.count(); ++i)
        if (product_list.Get(i)->name == name) return i;
    return -1;
}

// The index answered belongs to new_product_list, not to product_list.
int16_t ProductionModel::find_new_product(int16_t market, int16_t product) const {
    std::string code = m_marketing.product_code(market, product);
    for (int16_t i = 0; i < new_product_list.count(); ++i)
        if (!code.empty() && new_product_list.Get(i)->name == code) return i;
    trace("find_new_product: no new product for market %d product %d\n", market, product);
    return -1;
}

uint16_t ProductionModel::get_quantity_in_process(int16_t market, int16_t product) const {
    const RProduct* p = item_or_null(product_list, find_product(market, product));
    return p ? static_cast<uint16_t>(p->in_process) : 0;
}

// With a negative market the item is used as the index directly, whatever the product's class,
// where find_product would accept only common parts.
RProduct* ProductionModel::order_product(const ProductionOrder& order) const {
    if (order.item_class != WO_CLASS_PRODUCT) return nullptr;
    int16_t index = order.market < 0 ? order.item : find_product(order.market, order.item);
    return item_or_null(product_list, index);
}

// Makes an order and counts it in its product's in_process, which reduce_open_orders lowers again.
// A quantity of zero or less makes no order. When no product is found the order is still appended,
// but no counter moves.
void ProductionModel::add_order(int16_t market, int16_t item, int16_t quantity, int16_t type, int16_t item_class,
                                int16_t days) {
    if (quantity <= 0) return;
    int16_t index = market < 0 ? item : find_product(market, item);
    RProduct* product = item_class == WO_CLASS_PRODUCT ? item_or_null(product_list, index) : nullptr;
    // The product's own days_to_due replaces the caller's days unless it is 0, the order is a
    // look-ahead one or the link is make-to-order. The due time below depends on the result.
    if (product && product->days_to_due != 0 && type != ORDER_LOOK_AHEAD &&
        m_marketing.link_mode() != LINK_MAKE_TO_ORDER)
        days = product->days_to_due;

    ProductionOrder* order = new_or_stop<ProductionOrder>("VAR:new_order , add_order(...)");
    order->created = m_clock.now();
    order->market = market;
    order->item = item;
    order->quantity = quantity;
    order->type = type;
    order->item_class = item_class;
    order->days = days;
    // Due is in counter minutes: 3 days of 8 counter hours add 3 * 8 * 60 = 1440. The sum is made
    // unsigned so that a large counter wraps instead of overflowing.
    order->due = static_cast<int32_t>(static_cast<uint32_t>(m_clock.minute_counter()) +
                                      static_cast<uint32_t>(days * counter_hours_per_day() * 60));

    if (product) {
        product->in_process = static_cast<int16_t>(product->in_process + quantity);
        if (type == ORDER_CONTRACT)
            product->contract_in_process = static_cast<int16_t>(product->contract_in_process + quantity);
        if (type != ORDER_LOOK_AHEAD && product->product_class == PRODUCT_END && market >= 0)
            m_marketing.draw_product_wip(market, item);
    }
    orders.Append(order);
}

// Lowers the contract count only; reduce_open_orders changes the order's quantity and in_process
// itself.
void ProductionModel::take_from_order(ProductionOrder& order, RProduct& product, int16_t taken) {
    if (order.type == ORDER_CONTRACT || order.origin == 2)
        product.contract_in_process = static_cast<int16_t>(product.contract_in_process - taken);
}

// Cancels up to quantity units of the product's unassigned orders, from the front of the list, and
// answers the units taken, which may be fewer. Asked for 25 with open orders of 10, 10 and 10, it
// removes two, cuts the third to 5 and answers 25.
int16_t ProductionModel::reduce_open_orders(int16_t market, int16_t product_in_market, int16_t quantity) {
    RProduct* product = item_or_null(product_list, find_product(market, product_in_market));
    if (!product) return 0;
    int32_t left = quantity;
    int32_t taken = 0;
    // The index moves on only past an order that stays; after DeleteAt the next order stands in
    // the same place.
    for (int16_t i = 0; i < orders.count() && left > 0;) {
        ProductionOrder* o = orders.Get(i);
        if (o->assigned || order_product(*o) != product) {
            ++i;
            continue;
        }
        if (left < o->quantity) {
            o->quantity = static_cast<int16_t>(o->quantity - left);
            take_from_order(*o, *product, static_cast<int16_t>(left));
            taken += left;
            left = 0;
            break;
        }
        // What is needed from the order is read before DeleteAt; o must not be used after it.
        take_from_order(*o, *product, o->quantity);
        taken += o->quantity;
        left -= o->quantity;
        orders.DeleteAt(i);
    }
    product->in_process = static_cast<int16_t>(product->in_process - taken);
    m_marketing.draw_product_wip(market, product_in_market);
    return static_cast<int16_t>(taken);
}

// Stable, so orders due at the same minute keep their list order. Due times compare as unsigned to
// match the sum in add_order: one past the signed limit is stored negative but still sorts last.
void ProductionModel::sort_orders_by_due(std::vector<ProductionOrder*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const ProductionOrder* a, const ProductionOrder* b) {
        return static_cast<uint32_t>(a->due) < static_cast<uint32_t>(b->due);
    });
}

// Works on copies sorted by due time and writes only the priorities back, so the order list keeps
// its sequence. Answers true only when a report was given and at least one line was added to it
// here.
bool ProductionModel::update_prioties(NamedListOf<WarningItem>* report) {
    std::vector<ProductionOrder> copies;
    copies.reserve(static_cast<size_t>(orders.count()));
    for (int16_t i = 0; i < orders.count(); ++i) {
        copies.push_back(*orders.Get(i));
        // In the copy, scratch holds the order's place in the list, which leads back to it after
        // sorting.
        copies.back().scratch = i;
    }
    std::vector<ProductionOrder*> sorted;
    for (ProductionOrder& c : copies) sorted.push_back(&c);
    sort_orders_by_due(sorted);

    if (m_marketing.link_mode() != LINK_MAKE_TO_ORDER) {
        std::map<std::pair<int16_t, int16_t>, int32_t> running;
        for (ProductionOrder* c : sorted) {
            c->priority = 0;
            if (!is_demand_type(c->type) || c->market < 0) continue;
            int32_t& sum = running[{c->market, c->item}];
            // Day 0 of the supply table is taken off the stock first. With a red line of 20, stock
            // 12 and 5 due on day 0, 7 are left: a first order of 10 gets 20 - 7 = 13, a second 20
            // - 7 - 10 = 3, and a third would get -7, held at 0.
            int32_t stock = m_marketing.stock(c->market, c->item) - m_marketing.supply_days(c->market, c->item, 0);
            int32_t priority = m_marketing.red_line_level(c->market, c->item) - stock - sum;
            c->priority = static_cast<int16_t>(priority < 0 ? 0 : priority);
            sum += c->quantity;
        }
    } else {
        for (ProductionOrder* c : sorted) c->priority = 0;
        for (int16_t f = 0; f < m_marketing.family_count(); ++f) {
            for (int16_t p = 0; p < m_marketing.product_count(f); ++p) {
                int16_t horizon = m_marketing.supply_days_horizon(f, p);
                int16_t length = m_marketing.supply_days_length(f, p);
                if (horizon > length) {
                    trace("update_prioties: supply days horizon %d past its table of %d\n", horizon,
                                 length);
                    horizon = length;
                }
                int32_t stock = m_marketing.stock(f, p);
                // Units the horizon asks for beyond the stock. Stock 10 against 4 a day for 5 days
                // gives 20 - 10 = 10.
                int32_t shortage = -stock;
                for (int16_t k = 0; k < horizon; ++k) shortage += m_marketing.supply_days(f, p, k);
                if (shortage <= 0) continue;
                int32_t remaining = stock;
                for (int16_t k = 0; k < horizon; ++k) {
                    int32_t due = m_marketing.supply_days(f, p, k);
                    if (due <= remaining) {
                        remaining -= due;
                        continue;
                    }
                    // With those numbers the stock covers days 0 and 1 and leaves 2, so day 2 is
                    // the first one short. Orders of 6 then get priority 5 - 2 = 3, earliest due
                    // first, until the 10 are met: two are marked and a third stays at 0.
                    for (ProductionOrder* c : sorted) {
                        if (shortage <= 0) break;
                        if (c->market != f || c->item != p || !is_demand_type(c->type)) continue;
                        c->priority = static_cast<int16_t>(horizon - k);
                        shortage -= c->quantity;
                    }
                }
            }
        }
    }

    bool reported = false;
    for (const ProductionOrder& c : copies) {
        ProductionOrder* o = orders.Get(c.scratch);
        o->priority = c.priority;
        if (o->work_order) update_priority(*o->work_order);
        if (report && o->priority != 0) {
            report->Append(late_warning(o->work_order, WARNING_LATE_ORDER));
            reported = true;
        }
    }
    // The loop above has just written 0 to the replenishment orders, so their priorities are
    // worked out again here. Passing null keeps them out of this report.
    check_late_wip(nullptr);
    return reported;
}

bool ProductionModel::check_late_wip(NamedListOf<WarningItem>* report) {
    std::map<const RProduct*, int32_t> running;
    bool any_late = false;
    for (int16_t i = 0; i < orders.count(); ++i) {
        ProductionOrder* o = orders.Get(i);
        if (o->type != ORDER_REPLENISHMENT) continue;
        RProduct* product = order_product(*o);
        if (!product) continue;
        bool late = false;
        if (common_part_work_orders) {
            // Lateness counts 480-minute days whatever the shift mode.
            int32_t days = (o->due - m_clock.minute_counter()) / 480;
            // Whole days left, rounded toward zero: an order due in 479 minutes is late, one due
            // in 480 is not. With a red line of 10, an order 960 minutes overdue has days = -2 and
            // gets priority 12.
            late = days < 1;
            o->priority = static_cast<int16_t>(late ? product->red_line_level - days : 0);
        } else {
            // Each order counts the stock plus the replenishment orders before it in the list.
            // Stock 4, a red line of 10 and three orders of 5 give 4, 9 and 14, so priorities 6, 1
            // and 0.
            int32_t& sum = running[product];
            int16_t have = static_cast<int16_t>(product_stock(*product) + sum);
            late = have < product->red_line_level;
            o->priority = static_cast<int16_t>(late ? product->red_line_level - have : 0);
            sum += o->quantity;
        }
        if (!late) continue;
        any_late = true;
        if (o->work_order) update_priority(*o->work_order);
        if (report) report->Append(late_warning(o->work_order, WARNING_LATE_WIP_ORDER));
    }
    return any_late;
}

void ProductionModel::introduce_new_product(int16_t market, int16_t product) {
    int16_t k = find_new_product(market, product);
    if (k < 0) return;
    introduce_new_product_at(k);
}

// The product joins product_list but also stays in new_product_list, where remove_product looks it
// up. A product already introduced is left alone.
void ProductionModel::introduce_new_product_at(int16_t k) {
    RProduct* p = item_or_null(new_product_list, k);
    if (!p) return;
    if (product_list.IndexOf(p) >= 0) return;
    product_list.Append(p);
    int16_t index = static_cast<int16_t>(product_list.count() - 1);
    for (int16_t i = 0; i < new_job_list.count(); ++i) {
        RJob* job = new_job_list.Get(i);
        if (job->product != p) continue;
        // From here product_index counts in product_list instead of new_product_list, and the job
        // fills the slot of job_list that its own index names.
        job->product_index = index;
        if (job->index < job_list.count()) job_list.Set(job, job->index);
    }
    compute_job_times(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(index), 1});
    remark_dbr_routes();
}

void ProductionModel::remark_dbr_routes() {
    // A product's jobs reach the drum only once its routes are marked.
    if (m_release_policy != RELEASE_DBR_CONSTRAINT) return;
    mark_dbr_jobs(*this);
    number_constraint_chain(*this);
}

// Takes back an introduction: the jobs' product_index returns to the place in new_product_list,
// and their slots in job_list are emptied rather than removed, so other jobs keep their indexes.
void ProductionModel::remove_product(int16_t market, int16_t product) {
    int16_t k = find_new_product(market, product);
    if (k < 0) return;
    RProduct* p = new_product_list.Get(k);
    int16_t at = product_list.IndexOf(p);
    if (at < 0) return;
    product_list.RemoveAt(at);
    for (int16_t i = 0; i < new_job_list.count(); ++i) {
        RJob* job = new_job_list.Get(i);
        if (job->product != p) continue;
        job->product_index = k;
        if (job->index < job_list.count() && job_list.Get(job->index) == job) job_list.Set(nullptr, job->index);
    }
    remark_dbr_routes();
}
