#pragma once
// What the shop floor reads of, and calls in, the production department. The department
// implements it; tests implement it with a fake. The floor keeps no other way out.
#include <cstdint>
#include <string>

#include "core/named_list.h"

class RMachine;
class RJob;
struct RProduct;
struct RWork_Order;

// Raw-material release policies the dispatch rules look at.
enum : int16_t {
    RELEASE_IMMEDIATE = 0,
    RELEASE_MRP = 1,
    RELEASE_MRP_SCHEDULE = 2,
    RELEASE_DBR_NO_CONSTRAINT = 3,
    RELEASE_DBR_CONSTRAINT = 4,
    RELEASE_MANUAL = 5,
};

// How often machine boxes are redrawn while the production view is shown.
enum : int16_t {
    DISPLAY_DAILY = 0,
    DISPLAY_HOURLY = 1,
    DISPLAY_EVERY_MINUTE = 2,
};

class FloorSeam {
public:
    // Policies and settings of the department.
    virtual int16_t release_policy() const = 0;
    virtual int16_t red_line_level_policy() const = 0;
    virtual int16_t product_priority_policy() const = 0;
    virtual int16_t display_frequency() const = 0;
    virtual int16_t route_position_tracking() const = 0;
    // The production view is the active department view.
    virtual bool production_view_active() const = 0;

    // The clock: shift mode (0 eight hours, 1 twenty-four, 2 sixteen) and minute counter.
    virtual int16_t shift_mode() const = 0;
    virtual int32_t minute_counter() const = 0;

    // The department's lists. "Jobs" may hold empty slots (jobs of products not yet on sale).
    virtual NamedListOf<RMachine>& machines() = 0;
    virtual NamedListOf<RJob>& jobs() = 0;
    virtual NamedListOf<RProduct>& products() = 0;
    virtual NamedListOf<RWork_Order>& work_orders() = 0;

    // The two-letter code of a raw material by its index.
    virtual std::string raw_material_code(int16_t index) const = 0;

    // Refreshes every work order's buffer penetration (the BUFFER rule asks first).
    virtual void compute_buffer_penetration() = 0;
    // Completes a work order that ended at a job, takes it off every store and list, and
    // deletes it. The floor holds no reference to it afterwards.
    virtual void retire_work_order(RWork_Order* work_order) = 0;
    // A machine under the Schedule rule ran out of schedule.
    virtual void on_schedule_end(int16_t machine_index) = 0;
    // Adds one machine-month's utilisation (a fraction) to the department's sum.
    virtual void add_utilisation(float fraction) = 0;

    // Redraw requests: the changed unit rows of a machine box, or the whole box.
    virtual void redraw_unit_rows(RMachine& machine) = 0;
    virtual void redraw_machine_box(RMachine& machine) = 0;

protected:
    ~FloorSeam() = default;
};
