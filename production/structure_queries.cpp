// Questions about a product's structure: price, cost, time and material content of one unit,
// the jobs' cumulated minutes, and the route items a routing diagram shows.
#include "core/number_helpers.h"

#include "core/fatal.h"
#include "core/format_text.h"
#include "core/number_casts.h"
#include "production/list_lookup.h"
#include "production/production_model.h"

namespace {

// The result keeps the low 16 bits, so 300 x 300 = 90000 comes out as 24464. The quantity walks
// below use it to carry a quantity down one level.
uint16_t times(uint16_t per_unit, uint16_t q) { return static_cast<uint16_t>(per_unit * q); }

}  // namespace

int16_t ProductionModel::find_raw_material(const std::string& code) const {
    for (size_t i = 0; i < raw_materials.size(); ++i)
        if (raw_materials[i] == code) return static_cast<int16_t>(i);
    return -1;
}

// An index that finds no job or product, or a kind not handled here, gives an empty name.
std::string ProductionModel::get_item_name(int16_t kind, int16_t index) const {
    if (kind == ITEM_RAW_MATERIAL) return raw_material_code(index);
    if (kind == ITEM_JOB_OUTPUT) {
        const RJob* job = item_or_null(job_list, index);
        return job ? job->name : std::string();
    }
    if (kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(product_list, index);
        return p ? p->name : std::string();
    }
    return std::string();
}

// Recursive walk from consumer to inputs. A product hands its quantity to its last job, a job
// multiplies it by each input's quantity per unit, and the leaves return what the mode asks for.
// For 2 units of a product whose last job takes 3 of another job's output, which takes 2 of a
// material, the material is reached with 2 x 3 x 2 = 12. The argument is a material, job, product
// or machine index, depending on the mode.
float ProductionModel::sum_product_structure(const StructureItem& item, int16_t mode, int16_t argument) const {
    const float q = static_cast<float>(item.quantity);
    if (item.kind == ITEM_RAW_MATERIAL) {
        // Counting units needs no purchasing record; only price and cost look the material up.
        if (mode == WALK_RAW_MATERIAL_UNITS) return item.index == argument ? q : 0.0f;
        if (mode != WALK_MATERIAL_PRICE && mode != WALK_MATERIAL_COST) return 0.0f;
        int16_t family = -1, material = -1;
        m_purchasing.find_material(raw_material_code(item.index), family, material);
        if (family < 0 || material < 0) return 0.0f;
        return mode == WALK_MATERIAL_PRICE ? q * static_cast<float>(m_purchasing.material_price(family, material))
                                           : q * m_purchasing.material_average_cost(family, material);
    }
    if (item.kind == ITEM_JOB_OUTPUT) {
        const RJob* job = item_or_null(job_list, item.index);
        if (!job) return 0.0f;
        float sum = 0.0f;
        // The minutes are added once per occurrence of the job, without the quantity: a 5 minute
        // job fed by a 4 minute job gives 9, however many of the input it takes.
        if (mode == WALK_PROCESS_TIME) sum += job->minutes_per_unit;
        if (mode == WALK_JOB_UNITS && item.index == argument) sum += q;
        // One is added so that job 0 differs from the 0 that means nothing was found. The loop
        // below returns the first positive result unchanged, so results of several branches are
        // not added together in this mode.
        if (mode == WALK_FIRST_JOB_ON_MACHINE && job->machine_index == argument) return static_cast<float>(job->index + 1);
        for (int16_t n = 0; n < job->inputs.count(); ++n) {
            const RInp& in = *job->inputs.Get(n);
            // A bought common part is passed over as an input, so neither its jobs nor its
            // materials enter the sum.
            if (in.kind == ITEM_PRODUCT && is_bought_common_part(in.index)) continue;
            sum += sum_product_structure(StructureItem{in.kind, in.index, times(in.quantity_per_unit, item.quantity)},
                                         mode, argument);
            if (mode == WALK_FIRST_JOB_ON_MACHINE && sum > 0.0f) return sum;
        }
        return sum;
    }
    if (item.kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(product_list, item.index);
        if (!p) return 0.0f;
        // The part itself counts with its quantity, and the walk goes on into its structure, where
        // it can be met again.
        float sum = mode == WALK_COMMON_PART_UNITS && item.index == argument ? q : 0.0f;
        return sum + sum_product_structure(StructureItem{ITEM_JOB_OUTPUT, static_cast<uint8_t>(p->last_job), item.quantity},
                                           mode, argument);
    }
    return 0.0f;
}

// Returns the minutes for the item's quantity including everything below it, and stores that
// figure for each job it reaches. A 5 minute job at quantity 1 that takes 2 of a 3 minute job's
// output stores 2 x 3 = 6 for the input job and 5 + 6 = 11 for itself.
int32_t ProductionModel::compute_job_times(const StructureItem& item) {
    if (item.kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(product_list, item.index);
        return p ? compute_job_times(StructureItem{ITEM_JOB_OUTPUT, static_cast<uint8_t>(p->last_job), item.quantity}) : 0;
    }
    if (item.kind != ITEM_JOB_OUTPUT) return 0;
    const RJob* job = item_or_null(job_list, item.index);
    if (!job) return 0;
    int32_t minutes = truncate_to_i32(static_cast<float>(item.quantity) * job->minutes_per_unit);
    for (int16_t n = 0; n < job->inputs.count(); ++n) {
        const RInp& in = *job->inputs.Get(n);
        minutes += compute_job_times(StructureItem{in.kind, in.index, times(in.quantity_per_unit, item.quantity)});
    }
    // The table grows on demand, so the store below has a slot for each job in the list. The index
    // is within range because the job was found in that list above.
    if (job_minutes.size() < job_list.count() + 0u) job_minutes.resize(static_cast<size_t>(job_list.count()), 0);
    // A later visit overwrites an earlier one, so a job reached along several branches or from
    // several products keeps the figure of the last visit, at that visit's quantity.
    job_minutes[item.index] = minutes;
    return minutes;
}

void ProductionModel::compute_all_job_times() {
    for (int16_t i = 0; i < product_list.count(); ++i) compute_job_times(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(i), 1});
}

// The structure queries walk every made common part whatever the diagrams' setting.
void ProductionModel::collect_route_info(const StructureItem& item, bool stop, std::vector<RouteItem>& out) const {
    walk_route(item, out, 0, 0, stop, nullptr, false);
}

void ProductionModel::collect_route_info(const StructureItem& item, std::vector<RouteItem>& out, int16_t x, int16_t y,
                                         bool stop, const RWork_Order* work_order) const {
    walk_route(item, out, x, y, stop, work_order, true);
}

// Appends items depth first: each input's box is followed by its whole branch before the next
// input comes. x and y are the origin of the current product's layout; they pass unchanged from
// job to job and move only when a part is laid out beside its consumer. The list is not cleared,
// and its last element matters to the product branch.
void ProductionModel::walk_route(const StructureItem& item, std::vector<RouteItem>& out, int16_t x, int16_t y,
                                 bool stop, const RWork_Order* work_order, bool diagram) const {
    auto add = [&out](const RouteItem& it) { out.push_back(it); };
    if (item.kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(product_list, item.index);
        const RJob* last = p ? item_or_null(job_list, p->last_job) : nullptr;
        if (!last) return;
        // When the job branch leads here, the last element is the box it has just added for this
        // part, so the part needs no second box. With an empty list the product is the root and
        // gets a box of its own.
        const bool beside_consumer = !out.empty() && !p->name.empty() && (p->name[0] == 'U' || p->name[0] == 'V');
        if (beside_consumer) {
            // Its last job lands one column left of the input it feeds, at the same height.
            const RouteItem& consumer = out.back();
            // The origin is worked back from where the last job must land. With the consumer at x
            // 300 and a column offset of 110, x becomes 300 - 55 - 110 = 135, and adding the
            // offset again below puts the job at 245.
            x = static_cast<int16_t>(consumer.x - 55 - route_col_x(last->column));
            y = static_cast<int16_t>(consumer.y - route_row_y(last->row));
        } else {
            // The box shares the row of the last job. The pair of -1 fills the place where other
            // items carry their consumer's position, as this box has no consumer.
            add(RouteItem{ITEM_PRODUCT, item.index, item.quantity, static_cast<int16_t>(x + route_col_x('i')),
                          static_cast<int16_t>(y + route_row_y(last->row)), -1, -1, 15});
        }
        // Read again after the branch above, because the last element is now either the product's
        // own box or the part's input box. Its position is copied into the new item before the
        // append can move the list's storage.
        const RouteItem& consumer = out.back();
        add(RouteItem{ITEM_JOB_OUTPUT, last->index, 1, static_cast<int16_t>(x + route_col_x(last->column)),
                      static_cast<int16_t>(y + route_row_y(last->row)), consumer.x, consumer.y, -1});
        // Quantities restart at 1 below a product. A part used 4 times shows 4 in its input box,
        // but a material its last job takes twice shows 2, not 8.
        walk_route(StructureItem{ITEM_JOB_OUTPUT, last->index, 1}, out, x, y, stop, work_order, diagram);
        return;
    }
    if (item.kind != ITEM_JOB_OUTPUT) return;
    const RJob* job = item_or_null(job_list, item.index);
    if (!job) return;
    const int16_t job_x = static_cast<int16_t>(x + route_col_x(job->column));
    const int16_t job_y = static_cast<int16_t>(y + route_row_y(job->row));
    for (int16_t n = 0; n < job->inputs.count(); ++n) {
        const RInp& in = *job->inputs.Get(n);
        // Positions are matched to inputs by number; an input without one is placed at column 0,
        // row 0.
        const RInp_Pos* place = item_or_null(job->input_positions, n);
        const uint16_t q = times(in.quantity_per_unit, item.quantity);
        static constexpr int16_t colours[] = {11, 14, 15};
        // The kind is used as the index into the table, so the range test has to come first; other
        // kinds get 14.
        const int16_t colour = in.kind >= ITEM_RAW_MATERIAL && in.kind <= ITEM_PRODUCT ? colours[in.kind] : int16_t{14};
        add(RouteItem{in.kind, in.index, q, static_cast<int16_t>(x + route_col_x(place ? place->column : 0)),
                      static_cast<int16_t>(y + route_row_y(place ? place->row : 0)), job_x, job_y, colour});
        // The part's box is already in the list, so ending here leaves it as a leaf of the route.
        if (in.kind == ITEM_PRODUCT && common_part_ends_route(in.index, stop, work_order, diagram)) continue;
        walk_route(StructureItem{in.kind, in.index, q}, out, x, y, stop, work_order, diagram);
    }
}

// Decides whether the walk halts at a product used as an input. A bought part always halts it, and
// so does any product in a diagram while all_products_routing is set. Otherwise a set stop flag
// makes the walk go on into the part; only without it can a common part that counts as material
// end the route.
bool ProductionModel::common_part_ends_route(int16_t product_index, bool stop, const RWork_Order* work_order,
                                             bool diagram) const {
    if ((diagram && all_products_routing) || is_bought_common_part(product_index)) return true;
    if (stop || !is_common_part_material(product_index)) return false;
    if (!work_order) return true;
    const RProduct* part = item_or_null(product_list, product_index);
    const RJob* last = part ? item_or_null(job_list, part->last_job) : nullptr;
    if (!last) return true;
    // Given a work order, the part is opened up only if that same order waits at the part's last
    // job.
    for (int16_t i = 0; i < last->waiting.count(); ++i)
        if (last->waiting.Get(i)->work_order == work_order) return false;
    return true;
}

// Counts places of use, not units: a material taken by two jobs, 5 and 3 per unit, gives 2. The
// stop flag is set, so made common parts are opened and their materials counted too. A bought
// common part is looked up in purchasing under its product name.
uint16_t ProductionModel::get_num_materials_in_product_ex(int16_t product_index, int16_t family, int16_t material) const {
    std::vector<RouteItem> items;
    collect_route_info(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(product_index), 1}, true, items);
    uint16_t count = 0;
    for (const RouteItem& it : items) {
        std::string code;
        if (it.kind == ITEM_RAW_MATERIAL) code = raw_material_code(it.index);
        else if (it.kind == ITEM_PRODUCT && is_bought_common_part(it.index)) code = get_item_name(ITEM_PRODUCT, it.index);
        else continue;
        int16_t f = -1, m = -1;
        m_purchasing.find_material(code, f, m);
        // The sign tests keep a query for family -1 and material -1 from matching every code that
        // purchasing does not know.
        if (f == family && m == material && f >= 0 && m >= 0) ++count;
    }
    return count;
}

uint16_t ProductionModel::count_material_in_product(int16_t market, int16_t product, int16_t family,
                                                   int16_t material) const {
    int16_t index = find_product(market, product);
    return index < 0 ? 0 : get_num_materials_in_product_ex(index, family, material);
}

int16_t ProductionModel::get_product_material_price(int16_t market, int16_t product) const {
    int16_t index = find_product(market, product);
    if (index < 0) return 0;
    // The fraction is dropped before the sum is narrowed to 16 bits, so 12.9 gives 12.
    return wrap_i16(truncate_to_i32(sum_product_structure(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(index), 1},
                                                          WALK_MATERIAL_PRICE, 0)));
}

int16_t ProductionModel::get_product_process_time(int16_t market, int16_t product) const {
    int16_t index = find_product(market, product);
    if (index < 0) return 0;
    return wrap_i16(truncate_to_i32(sum_product_structure(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(index), 1},
                                                          WALK_PROCESS_TIME, 0)));
}

float ProductionModel::get_product_material_cost(int16_t market, int16_t product) const {
    int16_t index = find_product(market, product);
    if (index < 0) return 0.0f;
    std::vector<RouteItem> items;
    items.reserve(32);   // a route's items, without growing the list step by step
    // The stop flag is off, so the route ends at a common part that counts as material. Its cost
    // is added by the recursive call below; walking into it here as well would count its materials
    // twice.
    collect_route_info(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(index), 1}, false, items);
    float cost = 0.0f;
    // Each occurrence counts once, whatever its quantity.
    for (const RouteItem& it : items) {
        int16_t f = -1, m = -1;
        if (it.kind == ITEM_RAW_MATERIAL) {
            m_purchasing.find_material(raw_material_code(it.index), f, m);
            if (f >= 0 && m >= 0) cost += m_purchasing.material_average_cost(f, m);
        } else if (it.kind == ITEM_PRODUCT && it.index != index) {
            if (is_bought_common_part(it.index)) {
                m_purchasing.find_material(get_item_name(ITEM_PRODUCT, it.index), f, m);
                // A bought part has its average cost in purchasing under its product name. A part
                // that is neither bought nor material adds nothing itself, because the walk has
                // already listed what it contains.
                if (f >= 0 && m >= 0) cost += m_purchasing.material_average_cost(f, m);
            } else if (is_common_part_material(it.index)) {
                int16_t pm = -1, pp = -1;
                get_market_product(it.index, pm, pp);
                cost += get_product_material_cost(pm, pp);
            }
        }
    }
    return cost;
}

float ProductionModel::material_units_in_product(int16_t market, int16_t product, int16_t raw_material) const {
    int16_t index = find_product(market, product);
    if (index < 0) return 0.0f;
    return sum_product_structure(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(index), 1}, WALK_RAW_MATERIAL_UNITS,
                                 raw_material);
}

// One walk fills the totals of all materials, with slot i belonging to raw_materials[i]. A product
// that is not found leaves every slot at zero.
std::vector<float> ProductionModel::raw_material_units_in_product(int16_t market, int16_t product) const {
    std::vector<float> units(raw_materials.size(), 0.0f);
    const int16_t index = find_product(market, product);
    if (index >= 0) add_raw_material_units(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(index), 1}, units);
    return units;
}

// Follows the units walk of sum_product_structure, so each material's total is the one it gives.
void ProductionModel::add_raw_material_units(const StructureItem& item, std::vector<float>& units) const {
    if (item.kind == ITEM_RAW_MATERIAL) {
        // Adds to the slot, since a material may occur in several branches. An index past the end
        // of the vector is ignored.
        if (item.index < units.size()) units[item.index] += static_cast<float>(item.quantity);
        return;
    }
    if (item.kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(product_list, item.index);
        if (p) add_raw_material_units(StructureItem{ITEM_JOB_OUTPUT, static_cast<uint8_t>(p->last_job), item.quantity}, units);
        return;
    }
    if (item.kind != ITEM_JOB_OUTPUT) return;
    const RJob* job = item_or_null(job_list, item.index);
    if (!job) return;
    for (int16_t n = 0; n < job->inputs.count(); ++n) {
        const RInp& in = *job->inputs.Get(n);
        if (in.kind == ITEM_PRODUCT && is_bought_common_part(in.index)) continue;
        add_raw_material_units(StructureItem{in.kind, in.index, times(in.quantity_per_unit, item.quantity)}, units);
    }
}

// Writes a job's line before those of its inputs, multiplying quantities on the way down. A job
// used in two branches gets two lines, each with its own quantity.
void ProductionModel::job_time_text(const StructureItem& item, NamedList& lines) const {
    if (item.kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(product_list, item.index);
        if (p) job_time_text(StructureItem{ITEM_JOB_OUTPUT, static_cast<uint8_t>(p->last_job), item.quantity}, lines);
        return;
    }
    if (item.kind != ITEM_JOB_OUTPUT) return;
    const RJob* job = item_or_null(job_list, item.index);
    if (!job) return;
    long minutes = round_float(static_cast<float>(item.quantity) * job->minutes_per_unit);
    // The total comes from the unrounded minutes, while the minutes per unit are shown cut to a
    // whole number: 4 units at 2.5 minutes read as 4 x 2 Min = 10.
    make_line(lines, format_text("Job %3s : %3d x %2d Min = %5ld", job->name.c_str(), static_cast<int>(item.quantity),
                                 static_cast<int>(truncate_to_i32(job->minutes_per_unit)), minutes));
    for (int16_t n = 0; n < job->inputs.count(); ++n) {
        const RInp& in = *job->inputs.Get(n);
        if (in.kind == ITEM_PRODUCT && is_bought_common_part(in.index)) continue;
        job_time_text(StructureItem{in.kind, in.index, times(in.quantity_per_unit, item.quantity)}, lines);
    }
}
