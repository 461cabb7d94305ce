// The customers' section with their contracts, and the new products a scenario may introduce.
#include "core/fatal.h"
#include "core/params.h"
#include "core/scaling.h"
#include "marketing/marketing_model.h"
#include "marketing/scenario_items.h"

using namespace scenario_items;

namespace {

constexpr size_t kCustomerNameRoom = 29;
constexpr int16_t kHeaderWithRenewal = 9;
// Two codings of the same choice: the first is the scenario's, the second the one stored in the
// contract, where the delivery walk tests for 0 as weekly.
enum : int16_t { PERIOD_CODE_WEEKLY = 1 };
enum : int16_t { PERIOD_WEEKLY = 0, PERIOD_MONTHLY = 1 };
constexpr int16_t kNewProductBoxItems = 16;

}  // namespace

// Families and products must be loaded first: lines are checked against family_count, and building
// a schedule prices each line from its product's ref_price.
void MarketingModel::load_market_customers(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET_CUSTOMERS", 1, section);
    customer_count = read_count(section, MAX_CUSTOMERS, "MAX_CUSTOMERS");
    std::string record;
    int16_t next_id = 1;
    for (int16_t c = 0; c < customer_count; ++c) {
        MrkCustomer& customer = customers[c];
        // Customers start at topic 2, so customer 0 reads topic 2 and customer 3 reads topic 5.
        int16_t topic = static_cast<int16_t>(c + 2);
        get_record(topic, 1, section, record);
        copy_text(customer.name, sizeof customer.name, text_item(1, record, kCustomerNameRoom));
        int16_t contracts = count_item(2, record);
        // The limit passed is one above the maximum, so a customer with exactly the maximum number
        // of contracts is accepted.
        check_limit(contracts, MAX_CONTRACTS_PER_CUSTOMER + 1, "MAX_CONTRACTS_PER_CUSTOMER");
        customer.contract_count = contracts < 0 ? 0 : contracts;
        customer.renewal_probability = float_item(3, record);
        customer.max_delay = short_item(4, record);
        get_record(topic, 2, section, record);
        // The six ratios weigh 1 to 6, the latest most, and 21 is the sum of the weights. Six
        // equal ratios therefore give that same ratio, while a lone 2.1 in the last place gives 6
        // * 2.1 / 21 = 0.6.
        float weighted = 0;
        for (int16_t i = 0; i < 6; ++i) {
            customer.ratio_history[i] = float_item(static_cast<int16_t>(i + 1), record);
            weighted += static_cast<float>(i + 1) * customer.ratio_history[i];
        }
        customer.last_ratio = customer.ratio_history[5];
        customer.dissatisfaction = weighted / 21.0f;
        customer.month_delivered_value = 0;
        // Records 1 and 2 belong to the customer itself. Contracts follow with no fixed spacing,
        // so each one's start is known only after the one before it has been read.
        int16_t next_record = 3;
        for (int16_t k = 0; k < customer.contract_count; ++k) {
            MrkContract& contract = customer.contracts[k];
            next_record = load_contract(contract, topic, next_record, section);
            contract.id = next_id++;
            // Needs the contract complete, with kind, dates and lines, since it derives prices,
            // delivery dates and the decision date from them.
            build_contract_schedule(c, k);
            contract.id = 0;
        }
    }
    contract_id_counter = 0;
    // Has to wait until all customers are in, because it adds up the lines of every contract
    // sharing an offer date, across customers.
    finish_customer_section();
    create_supply_days_table();
}

// Reads one header record and then one record per line, and returns the number of the record after
// them. A contract at record 3 with two lines uses 3 to 5 and returns 6.
int16_t MarketingModel::load_contract(MrkContract& contract, int16_t topic, int16_t record_number,
                                      std::string_view section) {
    std::string record;
    contract = MrkContract{};
    int16_t items = get_record(topic, record_number, section, record);
    contract.kind = short_item(1, record);
    contract.forced_offer = short_item(2, record);
    contract.offer_date = date_item(3, record);
    // Monthly deliveries repeat on the start date's day of the month, so moving the start to a
    // working day moves the later ones too: a start shifted from the 1st to the 3rd delivers on
    // the 3rd.
    contract.start_date = m_clock.to_working_day(date_item(4, record));
    // The ninth header item is optional; without it the contract is not marked as always renewing.
    contract.always_renew = items == kHeaderWithRenewal ? get_item_long(kHeaderWithRenewal, record) : 0;
    int16_t lines = 0;
    switch (contract.kind) {
        case CONTRACT_PERIODIC:
            contract.end_date = date_item(5, record);
            contract.prev_end_date = contract.end_date;
            // Any code other than 1 is taken as monthly.
            contract.period = short_item(6, record) == PERIOD_CODE_WEEKLY ? PERIOD_WEEKLY : PERIOD_MONTHLY;
            contract.day = short_item(7, record);
            lines = count_item(8, record);
            break;
        case CONTRACT_ONE_TIME:
            lines = count_item(5, record);
            // The header gives no end date for this kind. The single delivery falls on the start
            // date, and the end is set one working day later.
            contract.end_date = m_clock.add_working_days(contract.start_date, 1);
            contract.period = PERIOD_MONTHLY;
            contract.day = -1;
            break;
        case CONTRACT_BLANKET:
            contract.end_date = date_item(5, record);
            contract.day = short_item(6, record);
            contract.draw_lead_days = short_item(7, record);
            lines = count_item(8, record);
            // Being monthly, the delivery walk follows the start date's day of the month and does
            // not consult contract.day.
            contract.period = PERIOD_MONTHLY;
            break;
        default:
            // A kind of its own would leave the line count, and so every later record, unread.
            get_item_long(1, record);
            refuse_item();
    }
    check_limit(lines, MAX_CONTRACT_ITEMS_PER_CONTRACT + 1, "MAX_CONTRACT_ITEMS_PER_CONTRACT");
    contract.line_count = lines < 0 ? 0 : lines;
    for (int16_t l = 0; l < contract.line_count; ++l) {
        get_record(topic, static_cast<int16_t>(record_number + 1 + l), section, record);
        MrkContractLine& line = contract.lines[l];
        line.family = index_item(1, record, family_count);
        // A line may name a slot that a new product fills later.
        line.product = index_item(2, record, MAX_PRODUCTS);
        if (contract.kind == CONTRACT_BLANKET) {
            line.blanket_min = short_item(3, record);
            line.blanket_max = short_item(4, record);
            // Planning needs one figure, so the midpoint stands for the agreed range, with any
            // half dropped: 100 to 201 gives 150.
            line.quantity = static_cast<int16_t>((line.blanket_min + line.blanket_max) / 2);
            line.discount = short_item(5, record);
        } else {
            line.quantity = short_item(3, record);
            line.discount = short_item(4, record);
        }
    }
    return static_cast<int16_t>(record_number + 1 + contract.line_count);
}

// Fills only the waiting list: the families keep their product counts, and each product stays an
// image inside its entry.
void MarketingModel::load_market_new_products(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET_NEW_PRODUCTS", 1, section);
    new_product_count = read_count(section, MAX_NEW_PRODUCTS, "MAX_NEW_PRODUCTS");
    std::string record;
    // Counts the entries already accepted per family in this section, so that several newcomers to
    // one family are checked against the slots together. With 3 products present, the first is
    // checked as slot 3 and the second as slot 4.
    int16_t waiting[MAX_FAMILYS] = {};
    for (int16_t n = 0; n < new_product_count; ++n) {
        int16_t items = get_record(2, static_cast<int16_t>(n + 1), section, record);
        MrkNewProduct& entry = new_products[n];
        entry = MrkNewProduct{};
        char letter = get_item_char(1, record);
        int16_t f = 0;
        while (f < family_count && families[f].letter != letter) ++f;
        // The search ran off the end, so no family has this letter.
        if (f == family_count) fatal_error("invalid family name in NEW_PRODUCTS");
        MrkFamily& family = families[f];
        // Its slot must exist once it is introduced.
        check_limit(family.product_count + waiting[f], MAX_PRODUCTS, "MAX_PRODUCTS");
        ++waiting[f];
        entry.family = f;
        MrkProduct& p = entry.image;
        p.letter = get_item_char(2, record);
        entry.launch_date = date_item(3, record);
        // The reference value and the current value start out equal; price and order rate are
        // paired the same way below.
        p.ref_qlt = p.qlt = short_item(4, record);
        p.max_level = short_item(5, record);
        p.order_level = short_item(6, record);
        p.red_level = short_item(7, record);
        p.safety_stock = short_item(8, record);
        p.ref_price = p.price = short_item(9, record);
        p.ref_order_rate = p.order_rate = float_item(10, record);
        p.avg_order_size = short_item(11, record);
        p.shelf_life = short_item(12, record);
        entry.intro_cost = get_item_long(13, record);
        // A twelfth of the year's sales is kept in 16 bits.
        entry.annual_sales = get_item_in(14, record, INT16_MIN * 12 - 11, INT16_MAX * 12 + 11);
        // The accepted range makes this cast fit: the largest value, 393215, divides to 32767.
        int16_t monthly = static_cast<int16_t>(entry.annual_sales / 12);
        p.prev_smoothed_demand = p.smoothed_demand = p.prev_expected_demand = monthly;
        p.demand_history[11] = monthly;
        p.on_time_percent = 100;
        p.code = static_cast<int16_t>(f * 1000 + family.product_count * 100);
        // A family without products has no neighbour to place the box beside, so the record may
        // supply the position. Shorter records leave the image's initial position.
        if (family.product_count == 0) {
            if (items >= kNewProductBoxItems) {
                p.box_x = static_cast<int16_t>(scale_x(short_item(15, record)));
                p.box_y = static_cast<int16_t>(scale_y(short_item(16, record)));
            }
        } else {
            const MrkProduct& last = family.products[family.product_count - 1];
            p.box_x = static_cast<int16_t>(last.box_x + scale_x(120) + scale_x(30));
            p.box_y = last.box_y;
        }
        entry.slot = NEW_PRODUCT_NOT_PLACED;
    }
}
