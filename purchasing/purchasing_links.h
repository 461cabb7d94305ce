#pragma once
// What the purchasing department needs of its neighbours: the shell's clock and step, Finance's
// cash and figures, Marketing's finished goods and Production's bills of materials. Each is a
// narrow interface; the real departments answer them, tests use recording doubles.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sim_time.h"

class MaterialNeedList;

class PurchasingClock {
public:
    virtual SimTime now() const = 0;
    virtual int32_t minute_counter() const = 0;
    // The date n working days later, the time of day kept.
    virtual SimTime add_working_days(SimTime date, int16_t days) const = 0;
    virtual bool is_working_weekday(int16_t weekday) const = 0;  // 1 Sunday .. 7 Saturday
    virtual bool is_new_week() const = 0;
    virtual bool is_new_month() const = 0;
    // 8 in the 16-hour mode too: minute counters grow 480 a working day there.
    virtual int16_t working_hours_per_day() const = 0;
    // This month's working days so far, today included.
    virtual int16_t working_days_this_month() const = 0;
    // What the purchasing screens read; a clock that shows no screen may keep the defaults.
    virtual int16_t date_order() const { return 0; }  // 0 day/month/year, 1 month/day/year
    virtual bool is_new_year() const { return false; }
    virtual int16_t working_days_per_month() const { return 21; }
    // The month numbers (1 to 12) of the last twelve months, oldest first.
    virtual void last_12_months(float months[12]) const {
        for (int i = 0; i < 12; ++i) months[i] = static_cast<float>(i + 1);
    }

protected:
    ~PurchasingClock() = default;
};

// The session's step and Hold.
class PurchasingShell {
public:
    virtual void enter_hold(int16_t department_code) = 0;
    // Runs the day step again with the kind given (3: the rest of Purchasing's held day).
    virtual void step(int16_t kind) = 0;

protected:
    ~PurchasingShell() = default;
};

class PurchasingFinance {
public:
    virtual int16_t supplier_credit_days() const = 0;
    // deferred 0 moves the money now; any other value leaves it pending for the credit days.
    virtual void post_cash(int32_t amount, int16_t deferred) = 0;
    // A payment made at once counts in the year's and the run's payments.
    virtual void add_payment(int32_t amount) = 0;
    // An issue to production at its cost, into the year's and the run's raw materials consumed.
    // The two are reckoned apart and may differ by the fraction of the unit cost.
    virtual void add_raw_materials_consumed(int32_t year_amount, int32_t total_amount) = 0;
    // The two raw-material figures are copied at the start of each working day.
    virtual void keep_raw_materials_at_day_start() = 0;

protected:
    ~PurchasingFinance() = default;
};

class PurchasingMarketing {
public:
    virtual int16_t family_count() const = 0;
    virtual int16_t product_count(int16_t family) const = 0;
    virtual int16_t finished_stock(int16_t family, int16_t product) const = 0;
    // What the purchasing forecast reads; a marketing that offers no forecast keeps the defaults.
    virtual std::string product_code(int16_t family, int16_t product) const {
        (void)family, (void)product;
        return {};
    }
    virtual bool is_product_withdrawn(int16_t family, int16_t product) const {
        (void)family, (void)product;
        return false;
    }
    // The product's demand over the next `days` days in all markets, the held contracts left out.
    virtual float net_demand(int16_t family, int16_t product, int16_t days) const {
        (void)family, (void)product, (void)days;
        return 0;
    }

protected:
    ~PurchasingMarketing() = default;
};

class PurchasingProduction {
public:
    // Units of the raw material inside one finished unit of the marketing product.
    virtual int32_t material_units_in_product(int16_t product_family, int16_t product, int16_t family,
                                              int16_t material) const = 0;
    // Empties the list and fills it with the dated raw-material needs of the planned work.
    // Until Production plans, it has no needs to give.
    virtual void plan_material_requirements(MaterialNeedList& needs) { (void)needs; }
    // How Production releases raw materials (kReleaseByMrp by MRP); 0 until Production answers.
    static constexpr int16_t kReleaseByMrp = 1;
    virtual int16_t release_policy() const { return 0; }
    // Every made product (common parts left out) whose route uses the material, with the
    // number of times it does.
    struct MaterialUse {
        std::string product;
        int32_t count = 0;
    };
    virtual std::vector<MaterialUse> material_uses(int16_t family, int16_t material) const {
        (void)family, (void)material;
        return {};
    }

protected:
    ~PurchasingProduction() = default;
};

// The parts of a material's box that are drawn again on their own.
enum MaterialBoxPart : int16_t { BOX_PART_STOCK = 0, BOX_PART_ON_ORDER = 2, BOX_PART_MRP_FLAG = 3 };

// The view that shows the model; absent while nothing shows it (the model then draws nothing).
// The view draws only while it is the current department.
class PurchasingDisplay {
public:
    virtual void update_material_box(int16_t part, int16_t family, int16_t material) = 0;
    virtual void draw_all_materials() = 0;

protected:
    ~PurchasingDisplay() = default;
};
