/*
 * Writes the department's running state to a file as marker-opened blocks and restores it into a
 * model the scenario has already filled. Blocks whose fields are listed one by one go through
 * shared layout tables, in which a field can carry the version that first held it, so that writing
 * and reading follow the same order. Saving gathers bytes in memory and lets jobs and machines
 * write themselves straight to the file. Reading runs the blocks strictly in file order, because
 * later ones refer to objects restored by earlier ones, and stops at the first thing that does not
 * fit. rebuild_after_state_load then recomputes derived values, and it needs a model that was read
 * without failure.
 */
#include "production/production_state_file.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/byte_codec.h"
#include "core/state_codec.h"
#include "core/state_version.h"
#include "production/list_lookup.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"
#include "production/production_records.h"
#include "production/transport.h"

namespace {

// Each id marks a change of format and is compared through state_version_at_least or attached to a
// field in layouts(). kForecastVersion adds no field: header() converts the forecast values of
// files before it. kPairsVersion covers both the market and product pair before each product and
// the presence flag before each job.
constexpr char kBatchVersion[] = "QX_1020";
constexpr char kForecastVersion[] = "QX_1023";
constexpr char kPairsVersion[] = "QX_1024";
constexpr char kPriorityVersion[] = "QX_1026";
constexpr char kExtraShiftVersion[] = "QX_1033";
constexpr char kExtraShiftDaysVersion[] = "QX_1034";
constexpr char kTrackingVersion[] = "QX_1035";
constexpr char kContractFactorVersion[] = "QX_1036";
constexpr char kRedLineHoursVersion[] = "QX_1037";

// The message of the block that a marker closes.
const char* const kBlockMessages[8] = {"bad production file", "bad production 1 data", "bad work orders data",
                                       "bad products data",   "bad jobs data",         "bad machines file",
                                       "bad transport file",  "bad production 2 data"};

// Block 1 before the production orders.
struct Head {
    int16_t release_policy = 0;
    int16_t display_frequency = 0;
    int16_t halt_each_minute = 0;  // nothing sets it: written 0, read without effect
    int16_t routing_option = 0;    // the scenario's value stays
    int16_t red_line_level_policy = 0;
    int16_t picked_index = 0;
    // Index into product_list, or -1 for none. The header may hold an index past the scenario's
    // products, which products() checks later.
    int16_t routing_product = -1;
    int16_t route_mode = 0;
    int16_t reserved = 0;
    int16_t wo_planning_frequency = 0;
    int16_t transport_policy = 0;
    int16_t wo_planning_interval = 0, wo_planning_countdown = 0;
    // After header() the period is 7, 14 or 30 and the horizon lies from 1 to 3.
    int16_t forecast_period = 7, forecast_horizon = 1;
    int16_t week_of_month = 1;
    SimTime forecast_date{}, previous_forecast_date{};
};

// Block 1 after the production orders.
struct Tail {
    int16_t default_mrp_lead_time = 0;
    int16_t common_part_work_orders = 0;
    int16_t route_position_tracking = 0;
};

// Block 7.
struct Parameters {
    // A file's value must lie from 1 to 999.
    int16_t next_wo_number = 1;
    // Index into machine_list, or -1 for none.
    int16_t constraint_machine = -1;
    int16_t shipping_buffer = 0, constraint_buffer = 0, assembly_buffer = 0;
    uint16_t wo_min_quantity = 1, wo_batch = 0;
    float average_utilisation = 0.0f, utilisation_sum = 0.0f;
    uint16_t utilisation_count = 0;
    int16_t wo_batch_multiple = 0, mix_order_types = 0;
    int16_t product_priority_policy = 0;
    SimTime extra_shift_from{}, extra_shift_to{};
    int16_t extra_shift_days = 0;
};

// Block 8.
struct Late {
    float contract_factor = 1.0f;
    int16_t red_line_hours = 0;
};

// The tables of the blocks written field by field, built once.
struct BlockLayouts {
    // The order of the field calls is the order in the file, so inserting or moving one makes
    // existing files unreadable. No field here carries a version, so this part is laid out the
    // same for every id.
    StateLayout<Head> head = StateLayout<Head>()
                                 .field(&Head::release_policy)
                                 .field(&Head::display_frequency)
                                 .field(&Head::halt_each_minute)
                                 .field(&Head::routing_option)
                                 .field(&Head::red_line_level_policy)
                                 .field(&Head::picked_index)
                                 .field(&Head::routing_product)
                                 .field(&Head::route_mode)
                                 .field(&Head::reserved)
                                 .field(&Head::wo_planning_frequency)
                                 .field(&Head::transport_policy)
                                 .field(&Head::wo_planning_interval)
                                 .field(&Head::wo_planning_countdown)
                                 .field(&Head::forecast_period)
                                 .field(&Head::forecast_horizon)
                                 .field(&Head::week_of_month)
                                 .field(&Head::forecast_date)
                                 .field(&Head::previous_forecast_date);
    // A file older than kTrackingVersion holds only the lead time here; header() decides what the
    // other two become.
    StateLayout<Tail> tail = StateLayout<Tail>()
                                 .field(&Tail::default_mrp_lead_time)
                                 .field(&Tail::common_part_work_orders, kTrackingVersion)
                                 .field(&Tail::route_position_tracking, kTrackingVersion);
    // The fields that carry a version stand at the end, in rising order of version. An older file
    // therefore simply stops earlier, and the next marker follows at once.
    StateLayout<Parameters> parameters = StateLayout<Parameters>()
                                             .field(&Parameters::next_wo_number)
                                             .field(&Parameters::constraint_machine)
                                             .field(&Parameters::shipping_buffer)
                                             .field(&Parameters::constraint_buffer)
                                             .field(&Parameters::assembly_buffer)
                                             .field(&Parameters::wo_min_quantity)
                                             .field(&Parameters::wo_batch)
                                             .field(&Parameters::average_utilisation)
                                             .field(&Parameters::utilisation_sum)
                                             .field(&Parameters::utilisation_count)
                                             .field(&Parameters::wo_batch_multiple, kBatchVersion)
                                             .field(&Parameters::mix_order_types, kBatchVersion)
                                             .field(&Parameters::product_priority_policy, kPriorityVersion)
                                             .field(&Parameters::extra_shift_from, kExtraShiftVersion)
                                             .field(&Parameters::extra_shift_to, kExtraShiftVersion)
                                             .field(&Parameters::extra_shift_days, kExtraShiftDaysVersion);
    // Both fields carry a version. A file before kContractFactorVersion has nothing but the marker
    // in this block, and a QX_1036 file holds the factor without the hours.
    StateLayout<Late> late = StateLayout<Late>()
                                 .field(&Late::contract_factor, kContractFactorVersion)
                                 .field(&Late::red_line_hours, kRedLineHoursVersion);
};

// Built at the first call and kept until the program ends. Writer and reader both come here, which
// keeps their layouts from drifting apart.
const BlockLayouts& layouts() {
    static const BlockLayouts built;
    return built;
}

// The model's members the header and the parameters carry, each beside its block's field: one
// list serves the writing (model to block) and the reading (block to model, once the block is
// checked); a block not given is passed over.
template <class Model, class Copy>
void model_pairs(Model& m, Head* h, Parameters* p, Copy copy) {
    // The order of these lines is free, since layouts() sets the order in the file. A new field
    // needs a line here as well as one in its table; without it the field is written at its
    // default and what is read never reaches the model. release_policy and routing_option are left
    // out on purpose: head_of fills them by hand, and on reading only the policy is taken, through
    // set_release_policy.
    copy(m.display_frequency_setting, h, &Head::display_frequency);
    copy(m.red_line_policy, h, &Head::red_line_level_policy);
    copy(m.picked_index, h, &Head::picked_index);
    copy(m.routing_product, h, &Head::routing_product);
    copy(m.route_mode, h, &Head::route_mode);
    copy(m.reserved, h, &Head::reserved);
    copy(m.wo_planning_frequency, h, &Head::wo_planning_frequency);
    copy(m.transport_policy, h, &Head::transport_policy);
    copy(m.wo_planning_interval, h, &Head::wo_planning_interval);
    copy(m.wo_planning_countdown, h, &Head::wo_planning_countdown);
    copy(m.forecast_period, h, &Head::forecast_period);
    copy(m.forecast_horizon, h, &Head::forecast_horizon);
    copy(m.week_of_month, h, &Head::week_of_month);
    copy(m.forecast_date, h, &Head::forecast_date);
    copy(m.previous_forecast_date, h, &Head::previous_forecast_date);
    copy(m.next_wo_number, p, &Parameters::next_wo_number);
    copy(m.constraint_machine, p, &Parameters::constraint_machine);
    copy(m.shipping_buffer, p, &Parameters::shipping_buffer);
    copy(m.constraint_buffer, p, &Parameters::constraint_buffer);
    copy(m.assembly_buffer, p, &Parameters::assembly_buffer);
    copy(m.wo_min_quantity, p, &Parameters::wo_min_quantity);
    copy(m.wo_batch, p, &Parameters::wo_batch);
    copy(m.average_utilisation, p, &Parameters::average_utilisation);
    copy(m.utilisation_sum, p, &Parameters::utilisation_sum);
    copy(m.utilisation_count, p, &Parameters::utilisation_count);
    copy(m.wo_batch_multiple, p, &Parameters::wo_batch_multiple);
    copy(m.mix_order_types, p, &Parameters::mix_order_types);
    copy(m.priority_policy, p, &Parameters::product_priority_policy);
    copy(m.extra_shift_from, p, &Parameters::extra_shift_from);
    copy(m.extra_shift_to, p, &Parameters::extra_shift_to);
    copy(m.extra_shift_days, p, &Parameters::extra_shift_days);
}

// The null test lets model_pairs run its whole list when only one block is given: the lines of the
// other block do nothing.
constexpr auto kToBlock = [](const auto& model, auto* block, auto field) {
    if (block) block->*field = model;
};
constexpr auto kToModel = [](auto& model, const auto* block, auto field) {
    if (block) model = block->*field;
};

// halt_each_minute is not filled here, so it goes out with the struct's default of 0.
Head head_of(const ProductionModel& m) {
    Head h;
    h.release_policy = m.release_policy();
    h.routing_option = m.routing_option;
    model_pairs(m, &h, nullptr, kToBlock);
    return h;
}

// Serves the save, and also parameters(), which uses the model's present values as the starting
// point for fields an older file lacks.
Parameters parameters_of(const ProductionModel& m) {
    Parameters p;
    model_pairs(m, nullptr, &p, kToBlock);
    return p;
}

// ---- reading --------------------------------------------------------------------------------

class StateReader {
public:
    // Keeps references to the model, the file and the error text, and only a view of the version,
    // so all of them must outlive the reader.
    StateReader(ProductionModel& model, BinFile& file, std::string_view version, std::string& error,
                MarketingState marketing)
        : m(model), file(file), version(version), error(error), marketing(marketing) {}

    bool read();

private:
    // Keeps the first reason: text already in error is not replaced. The file is marked failed in
    // any case, and the result is returned as the caller's own false.
    bool refuse(const std::string& reason) {
        if (error.empty()) error = reason;
        return file.Fail(reason);
    }
    // The block number counts from 0 here, while the comments count blocks from 1. A wrong marker
    // usually means the block before it was not read to its exact end, so the message names that
    // one: jobs() calls marker(3), which reports "bad products data".
    bool marker(int block) {
        int32_t value = 0;
        if (!file.ReadI32(value) || value != PRODUCTION_STATE_MARKER) return refuse(kBlockMessages[block]);
        return true;
    }
    // The number of bytes left is a cheap upper bound for the count, since a stored item takes at
    // least one byte. With 40 bytes left a count of 41 is refused before anything is allocated for
    // it.
    bool count(int16_t& n, const char* what) {
        if (!file.ReadI16(n)) return refuse(std::string("production file ends in the ") + what);
        if (n < 0 || n > file.Length() - file.Tell()) return refuse(std::string("bad count of ") + what);
        return true;
    }
    // A block that opens with its marker and a count of what it holds.
    bool counted_block(int block, int16_t& n, const char* what) { return marker(block) && count(n, what); }
    // Hands the rest of the file, in memory, to `body` for the records coded over bytes, and
    // moves the file past what it took.
    template <class Body>
    bool over_bytes(Body body) {
        // The position is kept because reading the rest moves the file to its end. The final seek
        // goes back to just after what the body used: from a start at 1000 with 500 bytes left, a
        // body that leaves 120 unread puts the file at 1380. If the body fails, the file is not
        // moved back, as the read is over anyway.
        const int64_t start = file.Tell();
        const int64_t left = file.Length() - start;
        if (start < 0 || left < 0) return refuse("production file cannot be read");
        std::string bytes(static_cast<size_t>(left), '\0');
        if (left > 0 && !file.Read(bytes.data(), bytes.size())) return refuse("production file cannot be read");
        ByteReader in(bytes);
        if (!body(in)) return false;
        if (!file.Seek(start + static_cast<int64_t>(bytes.size() - in.remaining())))
            return refuse("production file cannot be read");
        return true;
    }

    bool header();
    bool work_orders();
    bool work_orders(ByteReader& in, int16_t n);
    bool products();
    bool products(ByteReader& in, int16_t n);
    bool jobs();
    bool machines();
    bool transport();
    bool parameters();
    bool late();

    ProductionModel& m;
    BinFile& file;
    std::string_view version;
    std::string& error;
    MarketingState marketing;
};

// The new product a pair of the file names, while Marketing has not read its own file yet:
// the one of the record's name, in the family of the pair's market.
int16_t new_product_named(const ProductionModel& m, int16_t market, ByteReader record) {
    // The reader comes in by value, so the name is read ahead on a copy and the caller's reader
    // still stands at the start of the record for read_product. The result is a place in
    // new_product_list, or -1 when the name is empty, has another family's letter or is not in the
    // list.
    std::string name;
    if (!record.get_text(name, 3)) return -1;
    if (name.empty() || m.marketing().family_letter(market) != name[0]) return -1;
    for (int16_t k = 0; k < m.new_product_list.count(); ++k)
        if (m.new_product_list.Get(k)->name == name) return k;
    return -1;
}

// A default SimTime counts as no date set and passes. Otherwise each part is held to its own
// range.
bool real_date(const SimTime& t) {
    if (t == SimTime{}) return true;
    return t.year >= 0 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 &&
           t.hour <= 23 && t.minute >= 0 && t.minute <= 59;
}

bool StateReader::header() {
    if (!marker(0)) return false;
    Head h;
    if (!read_state(file, layouts().head, h, version)) return refuse("production file ends in its header");
    // Older files are brought to the present form before the checks below, which would otherwise
    // refuse them. A period of 45 becomes 30, and a horizon of 60 becomes 60 / 30 = 2. The week
    // comes from the model's clock, which must already stand at the right day: day 15 gives 15 / 7
    // + 1 = 3.
    if (!state_version_at_least(version, kForecastVersion)) {
        if (h.forecast_period > 30) h.forecast_period = 30;
        if (h.forecast_horizon > 3) h.forecast_horizon = static_cast<int16_t>(h.forecast_horizon / 30);
        h.week_of_month = static_cast<int16_t>(m.clock().now().day / 7 + 1);
    }
    // Applied to files of every version, and corrected rather than refused. An old horizon of 10
    // becomes 0 in the division above and 1 here; 365 becomes 12 and then 3.
    if (h.forecast_horizon < 1) h.forecast_horizon = 1;
    if (h.forecast_horizon > 3) h.forecast_horizon = 3;
    if (h.release_policy < RELEASE_IMMEDIATE || h.release_policy > RELEASE_MANUAL) return refuse("bad release_policy");
    if (h.display_frequency < 0 || h.display_frequency > 2) return refuse("bad display_frequency");
    if (h.wo_planning_frequency < 0 || h.wo_planning_frequency > 2) return refuse("bad wo_planning_frequency");
    if (h.transport_policy < 0 || h.transport_policy > 1) return refuse("bad transport_policy");
    if (h.route_mode < ROUTE_PRODUCT || h.route_mode > ROUTE_WORK_ORDER) return refuse("bad route_mode");
    if (h.routing_product < -1 || h.routing_product >= m.product_list.count()) {
        // Products re-introduced later in the file may be the one routed: checked after block 3.
        if (h.routing_product < -1) return refuse("bad routing_product");
    }
    if (h.forecast_period != 7 && h.forecast_period != 14 && h.forecast_period != 30)
        return refuse("bad forecast_period");
    if (!real_date(h.forecast_date) || !real_date(h.previous_forecast_date)) return refuse("bad forecast date");

    int16_t n = 0;
    if (!count(n, "production orders")) return false;
    // Orders have a fixed record size, so they are read one at a time through a single reused
    // buffer.
    std::string record(kOrderRecordBytes, '\0');
    for (int16_t i = 0; i < n; ++i) {
        if (!file.Read(record.data(), record.size())) return refuse("production file ends in the production orders");
        auto* order = new ProductionOrder;
        ByteReader in(record);
        // Until Append the local pointer is the only one to the order, so a failed read has to
        // delete it here.
        if (!read_order(in, *order)) {
            delete order;
            return refuse("bad production order");
        }
        m.orders.Append(order);
    }
    // These are the values for files without the two later fields: common_part_work_orders keeps
    // the scenario's setting and tracking is off.
    Tail t{0, m.common_part_work_orders, 0};
    if (!read_state(file, layouts().tail, t, version)) return refuse("production file ends in its header");

    // The header's values reach the model only once both of its parts have been read and the
    // header's own checks have passed. routing_product must be in the model before products()
    // runs, which checks it again.
    m.set_release_policy(h.release_policy);
    model_pairs(m, &h, nullptr, kToModel);
    m.default_mrp_lead_time = t.default_mrp_lead_time;
    m.common_part_work_orders = t.common_part_work_orders;
    m.position_tracking = t.route_position_tracking;
    return true;
}

bool StateReader::work_orders() {
    int16_t n = 0;
    return counted_block(1, n, "work orders") && over_bytes([&](ByteReader& in) { return work_orders(in, n); });
}

// Needs the orders from header(), as work orders name their orders by way of m.orders. After the
// work orders the file holds one link for each order, which is read in the second half.
bool StateReader::work_orders(ByteReader& in, int16_t n) {
    for (int16_t i = 0; i < n; ++i) {
        auto* wo = new RWork_Order;
        if (!read_work_order(in, *wo, m.orders)) {
            delete wo;
            return refuse("bad work order");
        }
        m.work_order_list.Append(wo);
    }
    // Each order's work order, and the orders each work order names, must agree.
    std::vector<int16_t> named_by(static_cast<size_t>(m.orders.count()), -1);
    for (int16_t w = 0; w < n; ++w) {
        const RWork_Order* wo = m.work_order_list.Get(w);
        for (int16_t k = 0; k < wo->requests.count(); ++k) {
            // Relies on each request being a member of m.orders. An order listed by work orders 0
            // and 2 is caught at the second, where its entry already holds 0; one listed twice in
            // the same work order is caught in the same way.
            int16_t& at = named_by[static_cast<size_t>(m.orders.IndexOf(wo->requests.Get(k)))];
            if (at != -1) return refuse("an order in two work orders");
            at = w;
        }
    }
    // The same relation is stored three times: in the work order's list, in this link and in the
    // order's assigned flag. All three must agree before the pointer is set. If work order 0 names
    // orders 0 and 2 of three, the links must be 0, -1, 0 and the flags set, clear, set.
    for (int16_t i = 0; i < m.orders.count(); ++i) {
        int16_t link = -1;
        if (!in.get_i16(link)) return refuse("production file ends in the work-order links");
        if (link < -1 || link >= n) return refuse("bad work-order link");
        if (link != named_by[static_cast<size_t>(i)]) return refuse("work-order link disagrees with its work order");
        ProductionOrder* order = m.orders.Get(i);
        if ((order->assigned != 0) != (link != -1)) return refuse("assigned flag disagrees with its work order");
        order->work_order = link == -1 ? nullptr : m.work_order_list.Get(link);
    }
    return true;
}

bool StateReader::products() {
    int16_t n = 0;
    return counted_block(2, n, "products") && over_bytes([&](ByteReader& in) { return products(in, n); });
}

bool StateReader::products(ByteReader& in, int16_t n) {
    const bool pairs = state_version_at_least(version, kPairsVersion);
    for (int16_t i = 0; i < n; ++i) {
        int16_t market = -1, product = -1;
        if (pairs && !(in.get_i16(market) && in.get_i16(product))) return refuse("production file ends in the products");
        // A market of -1 marks a product that the scenario itself supplies; the second number of
        // the pair is then ignored.
        if (market != -1) {
            // A product Marketing introduced during the run comes back at its old place.
            const int16_t k = marketing == MarketingState::kRead ? m.find_new_product(market, product)
                                                                 : new_product_named(m, market, in);
            if (k < 0) return refuse("product pair names no new product");
            // Other records refer to products by index, so a product may only come back at the end
            // of the list as it now stands. With five scenario products, record 5 can introduce
            // one and the list must then hold exactly six.
            if (i != m.product_list.count()) return refuse("new product out of its place");
            m.introduce_new_product_at(k);
            if (m.product_list.count() != i + 1) return refuse("new product cannot be introduced");
        }
        RProduct* p = item_or_null(m.product_list, i);
        if (!p) return refuse("bad product count");
        // Copied first because read_product overwrites the product, name included. The comparison
        // then shows whether the record belongs to the product at this place.
        const std::string name = p->name;
        if (!read_product(in, *p, version)) return refuse("bad product record");
        if (p->name != name) return refuse("product name differs from the scenario's");
    }
    // Too many records are stopped inside the loop by the null item; this catches too few, such as
    // 4 records for a list of 5.
    if (n != m.product_list.count()) return refuse("bad product count");
    // The header let an index past the scenario's products through. By now the re-introduced ones
    // are in the list, so the index has to fit.
    if (m.routing_product >= m.product_list.count()) return refuse("bad routing_product");
    return true;
}

bool StateReader::jobs() {
    int16_t n = 0;
    if (!counted_block(3, n, "jobs")) return false;
    if (n != m.job_list.count()) return refuse("bad job count");
    const bool flags = state_version_at_least(version, kPairsVersion);
    for (int16_t i = 0; i < n; ++i) {
        RJob* job = m.job_list.Get(i);
        // Files before kPairsVersion have no flag, so each slot is taken as filled. job_list can
        // hold null slots, and a slot must be empty or filled in the file just as it is in the
        // model.
        int16_t present = 1;
        if (flags && !file.ReadI16(present)) return refuse("production file ends in the jobs");
        if (present != 0 && present != 1) return refuse("bad job slot flag");
        if ((present == 1) != (job != nullptr)) return refuse("job slot flag disagrees with Jobs");
        if (job && !job->load_state(file, version)) return refuse("bad job record");
    }
    return true;
}

// The machines themselves come from the scenario and only their state is restored, in list order,
// so the counts must be equal.
bool StateReader::machines() {
    int16_t n = 0;
    if (!counted_block(4, n, "machines")) return false;
    if (n != m.machine_list.count()) return refuse("bad machine count");
    for (int16_t i = 0; i < n; ++i)
        if (!m.machine_list.Get(i)->load_state(file, version)) return refuse("bad machine record");
    return true;
}

// Comes after work_orders(), as the transport records are resolved against work_order_list.
bool StateReader::transport() {
    return marker(5) && over_bytes([&](ByteReader& in) {
               return read_transport(in, m.transport(), m.work_order_list, version) || refuse("bad transport record");
           });
}

bool StateReader::parameters() {
    if (!marker(6)) return false;
    // Fields a file is too old to hold keep what they start with here. The extra shift values stay
    // as the scenario set them, while the three set to 0 below are switched off instead of
    // inherited.
    Parameters p = parameters_of(m);
    p.wo_batch_multiple = 0;
    p.mix_order_types = 0;
    p.product_priority_policy = 0;
    if (!read_state(file, layouts().parameters, p, version)) return refuse("production file ends in its parameters");
    if (p.next_wo_number < 1 || p.next_wo_number > 999) return refuse("bad next_wo_number");
    if (p.constraint_machine < -1 || p.constraint_machine >= m.machine_list.count()) return refuse("bad constraint_machine");
    if (!real_date(p.extra_shift_from) || !real_date(p.extra_shift_to)) return refuse("bad extra shift date");
    model_pairs(m, nullptr, &p, kToModel);
    return true;
}

bool StateReader::late() {
    if (!marker(7)) return false;
    // An older file leaves the scenario's factor and hours standing.
    Late l{m.contract_factor, m.red_line_hours};
    if (!read_state(file, layouts().late, l, version)) return refuse("production file ends in its late parameters");
    // The finite test is needed besides the comparison: NaN < 0 is false, so NaN would otherwise
    // pass.
    if (!std::isfinite(l.contract_factor) || l.contract_factor < 0.0f) return refuse("bad contract_factor");
    m.contract_factor = l.contract_factor;
    m.red_line_hours = l.red_line_hours;
    return true;
}

bool StateReader::read() {
    // What the scenario load left of the run goes first.
    m.raw_materials.clear();
    // Products, jobs and machines are not cleared, because their blocks fill the scenario's
    // objects in place. raw_materials stays empty until rebuild_after_state_load.
    m.work_order_list.RemoveAll();
    m.transport().jobs.RemoveAll();
    m.orders.RemoveAll();
    // The && chain fixes the order and ends at the first refusal. Work orders need the orders,
    // transport needs the work orders, and each block starts where the one before it ended.
    return header() && work_orders() && products() && jobs() && machines() && transport() && parameters() && late();
}

}  // namespace

// Must mirror StateReader step by step: a value added, dropped or moved here needs the same change
// there, under a version if existing files are to stay readable.
void save_production_state(const ProductionModel& m, BinFile& file, std::string_view version) {
    const bool pairs = state_version_at_least(version, kPairsVersion);
    ByteWriter out;
    out.put_i32(PRODUCTION_STATE_MARKER);
    layouts().head.encode(head_of(m), out, version);
    out.put_i16(m.orders.count());
    for (int16_t i = 0; i < m.orders.count(); ++i) write_order(out, *m.orders.Get(i));
    layouts().tail.encode(Tail{m.default_mrp_lead_time, m.common_part_work_orders, m.position_tracking}, out, version);

    out.put_i32(PRODUCTION_STATE_MARKER);
    out.put_i16(m.work_order_list.count());
    for (int16_t i = 0; i < m.work_order_list.count(); ++i) write_work_order(out, *m.work_order_list.Get(i), m.orders);
    // One link per order, in the order of m.orders: the index of its work order, which the reader
    // compares with the lists just written.
    for (int16_t i = 0; i < m.orders.count(); ++i)
        out.put_i16(m.work_order_list.IndexOf(m.orders.Get(i)->work_order));

    out.put_i32(PRODUCTION_STATE_MARKER);
    out.put_i16(m.product_list.count());
    for (int16_t i = 0; i < m.product_list.count(); ++i) {
        // A scenario product goes out with market -1. The pair is written only for versions that
        // know it, but the market is worked out in either case.
        int16_t market = -1, product = i;
        m.get_market_product(i, market, product);
        // Only a product Marketing introduced during the run is named by its pair.
        if (market < 0 || m.find_new_product(market, product) < 0) market = -1;
        if (pairs) {
            out.put_i16(market);
            out.put_i16(product);
        }
        write_product(out, *m.product_list.Get(i), version);
    }

    out.put_i32(PRODUCTION_STATE_MARKER);
    out.put_i16(m.job_list.count());
    // Everything gathered so far has to reach the file now, since the jobs write to it directly
    // and would otherwise land ahead of the earlier blocks. The machines' marker and count are
    // flushed for the same reason.
    file.WriteBytes(out);
    for (int16_t i = 0; i < m.job_list.count(); ++i) {
        const RJob* job = m.job_list.Get(i);
        // An empty slot leaves only its 0 flag, with no record after it.
        if (pairs) file.WriteI16(job ? 1 : 0);
        if (job) job->save_state(file, version);
    }

    ByteWriter machines;
    machines.put_i32(PRODUCTION_STATE_MARKER);
    machines.put_i16(m.machine_list.count());
    file.WriteBytes(machines);
    for (int16_t i = 0; i < m.machine_list.count(); ++i) m.machine_list.Get(i)->save_state(file, version);

    ByteWriter rest;
    rest.put_i32(PRODUCTION_STATE_MARKER);
    write_transport(rest, m.transport(), m.work_order_list, version);
    rest.put_i32(PRODUCTION_STATE_MARKER);
    layouts().parameters.encode(parameters_of(m), rest, version);
    rest.put_i32(PRODUCTION_STATE_MARKER);
    layouts().late.encode(Late{m.contract_factor, m.red_line_hours}, rest, version);
    file.WriteBytes(rest);
}

// Pass an empty error text: one that already holds something is not replaced by this read's
// reason.
bool read_production_state(ProductionModel& model, BinFile& file, std::string_view version, std::string& error,
                           MarketingState marketing) {
    StateReader reader(model, file, version, error, marketing);
    return reader.read();
}

void rebuild_after_state_load(ProductionModel& m) {
    // The read emptied this list, and the file does not hold it. It is taken from Purchasing,
    // whose materials must therefore be loaded by now.
    m.raw_materials = m.purchasing().material_codes();
    m.compute_all_job_times();
    for (int16_t i = 0; i < m.job_list.count(); ++i)
        if (RJob* job = m.job_list.Get(i)) job->compute_minutes_per_unit();
    // Under policy 0 the priorities are reset, whatever the product records held; under any other
    // policy they stay as read.
    if (m.priority_policy == 0)
        for (int16_t i = 0; i < m.product_list.count(); ++i) m.product_list.Get(i)->priority = 0;
    // Three release policies have planning to run again; for the rest nothing more is done. Under
    // the constraint policy the jobs are marked and the chain numbered before the hook is called.
    switch (m.release_policy()) {
    case RELEASE_DBR_CONSTRAINT:
        mark_dbr_jobs(m);
        number_constraint_chain(m);
        m.hooks().do_DBR_constraint();
        break;
    case RELEASE_DBR_NO_CONSTRAINT: m.hooks().release_dbr_no_constraint(); break;
    case RELEASE_MRP_SCHEDULE: m.hooks().do_MRP(); break;
    default: break;
    }
}
