// Package contracts: a supplier's package bought for a year, its shipments put on order a
// quoted lead time ahead, received and paid on their dates, and the question at its end.
#include <algorithm>
#include <string>

#include "core/calendar.h"
#include "core/fatal.h"
#include "purchasing/purchasing_model.h"

namespace {

// The same calendar date a year later; 29 February, which the next year lacks, becomes the
// 28th.
SimTime a_year_later(SimTime date) {
    SimTime later = date;
    later.year = static_cast<int16_t>(date.year + 1);
    if (later.month == 2 && later.day == 29) later.day = 28;
    return later;
}

int16_t month_length(int16_t year, int16_t month) {
    return static_cast<int16_t>(days_in_month(month) + (month == 2 && is_leap_year(year) ? 1 : 0));
}

SimTime at_eight(SimTime date) {
    date.hour = 8;
    date.minute = 0;
    return date;
}

}  // namespace

// Rebuilds the whole schedule from the contract's start to its end, both days included, and
// rewinds next_shipment. Shipments already loaded are unaffected, as each holds its own copy of
// the date.
int16_t PurchasingModel::make_shipment_dates(int16_t contract) {
    PackageContract& c = contracts.at(static_cast<size_t>(contract));
    const SupplierPackage& package = c.contract_package;
    c.dates.clear();
    for (SimTime d = c.start_date; compare_dates(d, c.end_date) != 2; d = add_days(d, 1)) {
        if (package.frequency == PACKAGE_WEEKLY) {
            if (day_of_week(d) == package.day) c.dates.push_back(d);
            continue;
        }
        // A month without the start's day ships on its last day.
        const int16_t month_day = std::min(c.start_date.day, month_length(d.year, d.month));
        // A start on the 31st ships on 30 April; if that is a Saturday and weekends are free, the
        // loop below moves it to Monday 2 May, and the scan goes on from there.
        if (d.day != month_day) continue;
        while (!m_clock.is_working_weekday(day_of_week(d))) d = add_days(d, 1);
        c.dates.push_back(d);
    }
    c.first_loading = 1;
    c.next_shipment = 0;
    return static_cast<int16_t>(c.dates.size());
}

// Every date not yet on order up to a QLT from now: at the first loading all that fall within
// it, later each as it comes within reach, weekend dates included.
int16_t PurchasingModel::count_shipments_to_load(int16_t contract) {
    PackageContract& c = contracts.at(static_cast<size_t>(contract));
    const int16_t qlt = c.supplier >= 0 && c.supplier < static_cast<int16_t>(suppliers.size())
                            ? suppliers[static_cast<size_t>(c.supplier)].qlt
                            : 0;
    const SimTime horizon = m_clock.add_working_days(m_clock.now(), qlt);
    c.first_loading = 0;
    int16_t n = 0;
    // Counts from next_shipment, so dates loaded earlier are not counted again; the dates ascend,
    // so the first one beyond the horizon ends the count.
    for (size_t i = static_cast<size_t>(std::max<int16_t>(c.next_shipment, 0)); i < c.dates.size(); ++i, ++n)
        if (compare_dates(c.dates[i], horizon) == 2) break;
    return n;
}

// Turns scheduled dates into shipments under way: each is appended to loaded_shipments with its
// contract's index, and its units are added to on_order, which receive_contract_shipments or
// remove_contract later takes off again.
void PurchasingModel::load_contract_shipments() {
    clear_today(DAILY_CONTRACT_ON_ORDER);
    for (int16_t i = 0; i < static_cast<int16_t>(contracts.size()); ++i) {
        // Taken before the loop moves next_shipment, which the count starts from.
        const int16_t n = count_shipments_to_load(i);
        PackageContract& c = contracts[static_cast<size_t>(i)];
        for (int16_t k = 0; k < n; ++k) {
            loaded_shipments.push_back({c.dates[static_cast<size_t>(c.next_shipment)], i});
            ++c.next_shipment;
            for (int16_t j = 0; j < c.contract_package.item_count && j < kMaxPackageItems; ++j) {
                const PackageItem& item = c.contract_package.items[j];
                Material* m = material_at(item.family, item.material);
                if (!m) continue;
                on_order[item.family][item.material] =
                    static_cast<int16_t>(on_order[item.family][item.material] + item.quantity);
                // Adds up, as more than one shipment or contract may load the same material on one
                // day.
                if (int16_t* loaded = today_value(*m, DAILY_CONTRACT_ON_ORDER))
                    *loaded = static_cast<int16_t>(*loaded + item.quantity);
                draw_material_part(BOX_PART_ON_ORDER, item.family, item.material);
            }
        }
    }
}

// A shipment whose date has come, or passed while it waited, arrives today.
void PurchasingModel::receive_contract_shipments() {
    clear_today(DAILY_RECEIVED_CONTRACTS);
    const SimTime now = m_clock.now();
    for (size_t i = 0; i < loaded_shipments.size();) {
        const LoadedShipment shipment = loaded_shipments[i];
        // Shipments dated later than now wait, as do those whose contract index is out of range.
        if (compare_dates(shipment.date, now) == 2 || shipment.contract < 0 ||
            shipment.contract >= static_cast<int16_t>(contracts.size())) {
            ++i;
            continue;
        }
        const PackageContract& c = contracts[static_cast<size_t>(shipment.contract)];
        const SupplierPackage& package = c.contract_package;
        const int16_t shipping = suppliers.at(static_cast<size_t>(c.supplier)).shipping_cost;
        int32_t units = 0;
        for (int16_t j = 0; j < package.item_count && j < kMaxPackageItems; ++j) units += package.items[j].quantity;
        // The shipping cost is spread over the shipment's units: a shipment of none brings nothing.
        if (units > 0) {
            float total = 0.0f;
            for (int16_t j = 0; j < package.item_count && j < kMaxPackageItems; ++j) {
                const PackageItem& item = package.items[j];
                Material* m = material_at(item.family, item.material);
                if (item.quantity == 0 || !m) continue;
                // The average must be worked out first, as it weighs the units held before
                // move_stock adds these.
                update_average_cost(item.family, item.material, item.quantity, item.price, c.supplier);
                move_stock(item.family, item.material, item.quantity, STOCK_RECEIPT);
                if (int16_t* received = today_value(*m, DAILY_RECEIVED_CONTRACTS))
                    *received = static_cast<int16_t>(*received + item.quantity);
                on_order[item.family][item.material] =
                    static_cast<int16_t>(on_order[item.family][item.material] - item.quantity);
                draw_material_part(BOX_PART_ON_ORDER, item.family, item.material);
                // Each item carries its share of the shipping. With 10 units at 4, 30 at 2 and
                // shipping 20, the shares are 5 and 15, so the total is 45 + 75 = 120.
                total += static_cast<float>(item.price * item.quantity) +
                         static_cast<float>(item.quantity) * static_cast<float>(shipping) / static_cast<float>(units);
            }
            pay_receipt(static_cast<int32_t>(total), shipping);
        }
        remove_loaded_shipment(static_cast<int16_t>(i));  // the next shipment moves up into place i
    }
}

// Asks about each contract whose end date has come and returns 1 when the day may go on, 0 when
// the answer was to hold. OnNewDay and ResumeFromHold both depend on this result.
int16_t PurchasingModel::check_contract_ends() {
    const SimTime now = m_clock.now();
    for (size_t i = 0; i < contracts.size();) {
        PackageContract& c = contracts[i];
        if (c.end_asked == 1 || compare_dates(c.end_date, now) == 2) {
            ++i;
            continue;
        }
        // Marked before the dialog opens, so the contract is not asked about again, also when the
        // answer falls to the default case.
        c.end_asked = 1;
        switch (launch_contract_end_dialog(static_cast<int16_t>(i))) {
        case CONTRACT_RENEW: {
            // Looked up again by index: c would dangle if the vector were reallocated while the
            // dialog ran.
            PackageContract& renewed = contracts[i];
            renewed.start_date = now;
            renewed.end_date = a_year_later(now);
            const int16_t n = make_shipment_dates(static_cast<int16_t>(i));
            check_limit(n - 1, kMaxShipmentDates, "MAX_SUPPLY_LIST");
            renewed.end_asked = 0;
            ++i;
            break;
        }
        case CONTRACT_CANCEL:
            remove_contract(static_cast<int16_t>(i));
            // Removal shifts the later contracts down, so the scan restarts; those already
            // answered are passed over by end_asked or by their new end date.
            i = 0;
            break;
        case CONTRACT_HOLD:
            // Cleared so that ResumeFromHold asks the same question again.
            contracts[i].end_asked = 0;
            m_shell.enter_hold(kPurchasingHoldCode);
            return 0;
        default:
            ++i;
            break;
        }
    }
    return 1;
}

// Works on a copy of the supplier's package, whose quantities are replaced by the given ones;
// slots beyond the end of quantities become 0. The start lies lead_time working days ahead, but
// the year runs from today: signed on 10 March with a lead time of 5, it still ends on 10 March
// next year.
void PurchasingModel::add_package_contract(int16_t supplier, int16_t package, const std::vector<int16_t>& quantities) {
    if (supplier < 0 || supplier >= static_cast<int16_t>(suppliers.size())) return;
    const SupplierInfo& s = suppliers[static_cast<size_t>(supplier)];
    if (package < 0 || package >= s.package_count || package >= kMaxPackages) return;
    PackageContract c;
    c.supplier = supplier;
    c.package = package;
    c.contract_package = s.packages[package];
    for (int16_t j = 0; j < kMaxPackageItems; ++j)
        c.contract_package.items[j].quantity =
            static_cast<size_t>(j) < quantities.size() ? quantities[static_cast<size_t>(j)] : int16_t{0};
    const SimTime today = at_eight(m_clock.now());
    c.start_date = m_clock.add_working_days(today, s.lead_time);
    c.end_date = a_year_later(today);
    // Must be in the list first, as make_shipment_dates finds it by index.
    contracts.push_back(c);
    make_shipment_dates(static_cast<int16_t>(contracts.size() - 1));
}

// Loaded shipments refer to contracts by position, so removal also repairs them: after contract 1
// goes, shipments of contracts 2 and 3 point to 1 and 2.
void PurchasingModel::remove_contract(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(contracts.size())) return;
    const SupplierPackage& package = contracts[static_cast<size_t>(index)].contract_package;
    for (size_t i = 0; i < loaded_shipments.size();) {
        LoadedShipment& shipment = loaded_shipments[i];
        if (shipment.contract != index) {
            if (shipment.contract > index) --shipment.contract;
            ++i;
            continue;
        }
        // Its units will not come.
        for (int16_t j = 0; j < package.item_count && j < kMaxPackageItems; ++j) {
            const PackageItem& item = package.items[j];
            if (!material_at(item.family, item.material)) continue;
            on_order[item.family][item.material] =
                static_cast<int16_t>(on_order[item.family][item.material] - item.quantity);
            draw_material_part(BOX_PART_ON_ORDER, item.family, item.material);
        }
        remove_loaded_shipment(static_cast<int16_t>(i));
    }
    // Comes last, because package refers into this element and is read in the loop above.
    contracts.erase(contracts.begin() + index);
}

void PurchasingModel::remove_loaded_shipment(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(loaded_shipments.size())) return;
    loaded_shipments.erase(loaded_shipments.begin() + index);
}

// Compares the id in the contract's own package copy; the first match wins and -1 means none.
int16_t PurchasingModel::find_contract_by_package(int16_t package_id) const {
    for (size_t i = 0; i < contracts.size(); ++i)
        if (contracts[i].contract_package.id == package_id) return static_cast<int16_t>(i);
    return -1;
}
