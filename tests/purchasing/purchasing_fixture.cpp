/*
 * Turns small rows of test data into scenario text for a purchasing model, and holds the longer
 * methods of the test doubles. The text is built bottom up: fields are joined into records, and a
 * count goes ahead of the rows it covers. The scale and random-table helpers change state that
 * lives outside the fixture object, so they must run before the model work that depends on them.
 */
#include "purchasing_fixture.h"

#include "core/random_tables.h"
#include "core/scaling.h"

SimTime TestClock::add_working_days(SimTime from, int16_t days) const {
    if (seven_days) return add_days(from, days);
    int16_t weekday = day_of_week(from);
    int16_t count = 0;
    for (int16_t i = 0; i < days; ++i) {
        // Weekday 6 is Friday and 2 is Monday, so a step from Friday adds three calendar days.
        // Friday plus 2 working days takes count to 3, then 4, which is Tuesday.
        if (weekday == 6) {
            count = static_cast<int16_t>(count + 3);
            weekday = 2;
        } else {
            ++count;
            weekday = static_cast<int16_t>(weekday + 1);
        }
    }
    return add_days(from, count);
}

int16_t RecordingModel::check_contract_ends() {
    log.push_back("contract ends");
    // With holds_left at 2, two calls enter a hold and return 0, and the third returns 1; all
    // three are logged.
    if (holds_left <= 0) return 1;
    --holds_left;
    shell().enter_hold(kPurchasingHoldCode);
    return 0;
}

std::string record(const Items& items) {
    std::string s;
    for (const std::string& item : items) s += "^" + item;
    return s + "^@\n";
}

namespace {
std::string number(int32_t v) { return std::to_string(v); }
}  // namespace

std::string materials_text(const std::vector<FamilyRow>& families) {
    std::string s = record({number(static_cast<int32_t>(families.size()))});
    for (const FamilyRow& f : families) {
        s += "$\n" + record({std::string(1, f.letter), "4", number(static_cast<int32_t>(f.materials.size()))});
        for (const MaterialRow& m : f.materials) {
            // The order is that of the text, not of MaterialRow: x and y precede stock. A default
            // row gives 8 + 6 + 12 = 26 fields.
            Items items = {std::string(1, m.letter), number(m.x), number(m.y), number(m.stock), number(m.max_level),
                           number(m.order_level), number(m.red_line_level), number(m.supplier)};
            items.insert(items.end(), m.history.begin(), m.history.end());
            items.insert(items.end(), m.consumption.begin(), m.consumption.end());
            s += record(items);
        }
    }
    return s;
}

std::string suppliers_text(const std::vector<SupplierRow>& suppliers) {
    std::string s = record({number(static_cast<int32_t>(suppliers.size()))});
    for (const SupplierRow& r : suppliers) {
        // A default row gives ^Supplier^5^4^0^1^0^7^@, where 1 and 0 count the price and package
        // records that follow.
        s += "$\n" + record({r.name, number(r.qlt), number(r.lead), number(r.shipping),
                             number(static_cast<int32_t>(r.prices.size())),
                             number(static_cast<int32_t>(r.packages.size())), r.item7});
        for (const auto& p : r.prices) s += record({number(p[0]), number(p[1]), number(p[2])});
        for (const PackageRow& p : r.packages) {
            s += record({number(p.day), number(p.code), number(p.minimum), number(static_cast<int32_t>(p.items.size()))});
            for (const auto& i : p.items) s += record({number(i[0]), number(i[1]), number(i[2])});
        }
    }
    return s;
}

void set_unit_scale() { set_scale_factors(1.0f, 1.0f); }

void clear_lead_factor() { clear_random_tables(); }

void load_sections(PurchasingModel& model, const std::vector<FamilyRow>& families,
                   const std::vector<SupplierRow>& suppliers) {
    model.load_purchasing(materials_text(families));
    model.load_purchasing_suppliers(suppliers_text(suppliers));
    model.apply_default_suppliers();
}

void fixed_lead_factor(int16_t factor) {
    clear_random_tables();
    // The one threshold is the largest int16_t, so a single outcome covers the whole range of
    // draws.
    const int16_t thresholds[] = {32767};
    const int16_t outcomes[] = {factor};
    store_random_table("SUPPLIER_PLT", thresholds, outcomes);
}
