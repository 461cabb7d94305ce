#pragma once
// The production department's model: the shop floor's lists, the production orders, the work
// orders and their transport, the products and the structure questions the other departments
// ask. The production view owns one and draws it; the model reaches the clock and the other
// departments only through their links.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_list.h"
#include "production/cycle_hooks.h"
#include "production/department_links.h"
#include "production/floor/floor_seam.h"
#include "production/floor/production_order.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"

class RTransport_Manager;
struct WarningItem;

// What the model asks of the view that shows it; absent while nothing shows it.
class ProductionDisplay {
public:
    virtual bool is_active() const = 0;
    virtual void redraw_unit_rows(RMachine& machine) = 0;
    virtual void redraw_machine_box(RMachine& machine) = 0;

    // What the planning shows; a display that shows none of it keeps these.
    // A message box with its caption; translate: the text goes through the language file.
    virtual void show_message(const std::string& text, const std::string& caption, bool translate) {
        (void)text, (void)caption, (void)translate;
    }
    // A text drawn in black on silver at a point of the current drawing context.
    virtual void draw_text_box(const std::string& text, int32_t x, int32_t y) { (void)text, (void)x, (void)y; }
    // The Schedules Options dialog for the machine.
    virtual void run_schedules_options(int16_t machine_index) { (void)machine_index; }
    // A screen not built yet, by its key.
    virtual void not_implemented(const std::string& key) { (void)key; }
    // The MRP load profile of a machine: x the day buckets, y the load in percent.
    virtual void show_mrp_load_profile(const std::string& machine_name, const std::vector<float>& x,
                                       const std::vector<float>& y) {
        (void)machine_name, (void)x, (void)y;
    }
    // The Machine Times Graph: per machine its twelve-month production, idle, break and setup
    // shares, oldest first.
    struct MachineTimes {
        std::string name;
        float production[12] = {}, idle[12] = {}, breaks[12] = {}, setup[12] = {};
    };
    virtual void show_machine_times_graph(const std::vector<MachineTimes>& machines) { (void)machines; }
    // A machine under the Schedule rule has run out of its schedule: the trainee says what next.
    virtual void on_schedule_end(int16_t machine_index) { (void)machine_index; }
    // The Master Production Schedule, for Marketing's menu.
    virtual void open_master_production_schedule() {}

protected:
    ~ProductionDisplay() = default;
};

// Work-order planning frequencies.
enum : int16_t {
    WO_PLAN_FIXED_INTERVAL = 0,
    WO_PLAN_WEEKDAY = 1,
    WO_PLAN_DAY_OF_MONTH = 2,
};

// Kinds of a structure item; the same codes as a job's input kinds.
struct StructureItem {
    int16_t kind = ITEM_PRODUCT;
    uint8_t index = 0;
    uint16_t quantity = 1;
};

// Modes of the structure walk.
enum : int16_t {
    WALK_MATERIAL_PRICE = 0,
    WALK_MATERIAL_COST = 1,
    WALK_RAW_MATERIAL_UNITS = 2,
    WALK_PROCESS_TIME = 3,
    WALK_JOB_UNITS = 4,
    WALK_COMMON_PART_UNITS = 5,
    WALK_FIRST_JOB_ON_MACHINE = 6,
};

// One item of a product's route as the routing diagram lists it.
struct RouteItem {
    int16_t kind = ITEM_PRODUCT;
    uint8_t index = 0;
    uint16_t quantity = 1;  // units per unit of the product asked about
    // Its box and its consumer's box in design coordinates; the consumer is (-1, -1) for a
    // product's own box.
    int16_t x = 0;
    int16_t y = 0;
    int16_t consumer_x = -1;
    int16_t consumer_y = -1;
    // A palette index: 11 raw material, 14 job, 15 product, -1 a product's job; 12 and 13
    // mark jobs of a running work order.
    int16_t colour = -1;
};

// Routing modes of the diagrams.
enum : int16_t {
    ROUTE_PRODUCT = 0,
    ROUTE_WORK_ORDER = 1,
};

class ProductionModel : public FloorSeam {
public:
    ProductionModel(ShellClock& clock, MarketingLink& marketing, PurchasingLink& purchasing,
                    FinanceLink& finance);
    virtual ~ProductionModel();
    ProductionModel(const ProductionModel&) = delete;
    ProductionModel& operator=(const ProductionModel&) = delete;

    // ---- The floor's view of the department.
    int16_t release_policy() const override { return m_release_policy; }
    int16_t red_line_level_policy() const override { return red_line_policy; }
    int16_t product_priority_policy() const override { return priority_policy; }
    int16_t display_frequency() const override { return display_frequency_setting; }
    int16_t route_position_tracking() const override { return position_tracking; }
    bool production_view_active() const override { return m_display && m_display->is_active(); }
    int16_t shift_mode() const override { return m_clock.shift_mode(); }
    int32_t minute_counter() const override { return m_clock.minute_counter(); }
    NamedListOf<RMachine>& machines() override { return machine_list; }
    NamedListOf<RJob>& jobs() override { return job_list; }
    NamedListOf<RProduct>& products() override { return product_list; }
    NamedListOf<RWork_Order>& work_orders() override { return work_order_list; }
    std::string raw_material_code(int16_t index) const override;
    // Each product work order's penetration into its stock buffer, in percent.
    void compute_buffer_penetration() override;
    void retire_work_order(RWork_Order* work_order) override;
    // Asks the trainee through the display; the machine's state may differ afterwards.
    void on_schedule_end(int16_t machine_index) override {
        if (m_display) m_display->on_schedule_end(machine_index);
    }
    void add_utilisation(float fraction) override;
    void redraw_unit_rows(RMachine& machine) override;
    void redraw_machine_box(RMachine& machine) override;

    void set_display(ProductionDisplay* display) { m_display = display; }
    ProductionDisplay* display() const { return m_display; }
    // Null restores the hooks that do nothing.
    void set_hooks(CycleHooks* hooks);
    CycleHooks& hooks() const { return *m_hooks; }
    void set_release_policy(int16_t policy) { m_release_policy = policy; }

    ShellClock& clock() const { return m_clock; }
    MarketingLink& marketing() const { return m_marketing; }
    PurchasingLink& purchasing() const { return m_purchasing; }
    FinanceLink& finance() const { return m_finance; }
    RTransport_Manager& transport() const { return *m_transport; }
    // The scenario's transport units replace the pool.
    void set_transport_units(int16_t units);

    // ---- The department's calendar steps, each in its fixed order.
    void on_new_year();
    void on_new_month();
    void on_new_week();
    // Production never holds the day: always 1.
    int16_t on_new_day();
    // Every working minute; the hour's step first at minute 0.
    void on_minute();
    void on_new_hour();
    // Follows the extra-shift period: from the daily step and after the period is set.
    void check_extra_shift();
    // Orders a unit for the machine, paid on delivery; false, ordering nothing, for a machine
    // outside the list or at its most units.
    bool buy_machine_unit(int16_t machine_index);
    // The stored yearly mean; above 2.0 (no mean yet) the measured one of this month.
    float get_average_utilisation() const;
    int16_t get_display_frequency() const { return display_frequency_setting; }
    // Marketing's forecast reaches the planning.
    void update_planned_stock() { m_hooks->update_planned_stock(); }
    void spread_forecast() { m_hooks->spread_forecast(); }
    void apply_forecast_edit() { m_hooks->apply_forecast_edit(); }
    void reapply_release_policy() { m_hooks->reapply_release_policy(); }
    void report_late_items() { m_hooks->report_late_items(); }
    // Under drum-buffer-rope with a constraint the routes are marked for the loaded scenario.
    void after_load_data();

    // ---- Production orders.
    void add_order(int16_t market, int16_t item, int16_t quantity, int16_t type, int16_t item_class,
                   int16_t days);
    int16_t reduce_open_orders(int16_t market, int16_t product, int16_t quantity);
    int16_t find_product(int16_t market, int16_t product) const;
    void get_market_product(int16_t product_index, int16_t& market, int16_t& product) const;
    int16_t find_new_product(int16_t market, int16_t product) const;
    int16_t find_product_by_name(const std::string& name) const;
    uint16_t get_quantity_in_process(int16_t market, int16_t product) const;
    int16_t count_active_units() const;
    int16_t can_produce(int16_t, int16_t) const { return 1; }
    void on_market_product_changed(int16_t, int16_t) {}
    void on_forecast_update() {}
    void introduce_new_product(int16_t market, int16_t product);
    // The k-th of "New_Products" appended to "Products", its jobs put into their slots.
    void introduce_new_product_at(int16_t k);
    void remove_product(int16_t market, int16_t product);
    // Under drum-buffer-rope with a constraint: the routes marked again.
    void remark_dbr_routes();
    // Recomputes every order's priority; with a report, one warning per late order, naming
    // its work order.
    bool update_prioties(NamedListOf<WarningItem>* report = nullptr);
    bool check_late_wip(NamedListOf<WarningItem>* report = nullptr);
    // Stable: equal due times keep their list order.
    static void sort_orders_by_due(std::vector<ProductionOrder*>& orders);
    // The order's product in "Products", or null.
    RProduct* order_product(const ProductionOrder& order) const;
    // Working hours of one day on the minute counter's scale.
    int32_t counter_hours_per_day() const;

    // ---- Products.
    // Free finished units of the product's last job.
    uint16_t product_stock(const RProduct& product) const;
    bool is_bought_common_part(int16_t product_index) const;
    bool is_common_part_material(int16_t product_index) const;
    uint16_t count_unassigned_units(int16_t product_index) const;

    // ---- Structure queries.
    float sum_product_structure(const StructureItem& item, int16_t mode, int16_t argument) const;
    void add_raw_material_units(const StructureItem& item, std::vector<float>& units) const;
    int32_t compute_job_times(const StructureItem& item);
    void compute_all_job_times();
    uint16_t get_num_materials_in_product_ex(int16_t product_index, int16_t family, int16_t material) const;
    uint16_t count_material_in_product(int16_t market, int16_t product, int16_t family, int16_t material) const;
    int16_t get_product_material_price(int16_t market, int16_t product) const;
    int16_t get_product_process_time(int16_t market, int16_t product) const;
    float get_product_material_cost(int16_t market, int16_t product) const;
    // Units of each raw material (by index in "Raw_Ms") in one unit of the product.
    float material_units_in_product(int16_t market, int16_t product, int16_t raw_material) const;
    // The same for every raw material at once, indexed as "Raw_Ms", from one walk of the structure.
    std::vector<float> raw_material_units_in_product(int16_t market, int16_t product) const;
    void job_time_text(const StructureItem& item, NamedList& lines) const;
    std::string get_item_name(int16_t kind, int16_t index) const;
    int16_t find_raw_material(const std::string& code) const;
    // The route items of q units of the item, each job input once per occurrence; with stop
    // set, a bought common part ends its branch.
    void collect_route_info(const StructureItem& item, bool stop, std::vector<RouteItem>& out) const;
    // The same, placed for the routing diagram at the offset (x, y): a common part whose name
    // starts with U or V stands beside its consumer. A common part's own route is followed
    // unless every product is routed on its own, it is bought, or (stop off) it counts as a
    // material and the work order, when given, does not wait at its last job.
    void collect_route_info(const StructureItem& item, std::vector<RouteItem>& out, int16_t x, int16_t y, bool stop,
                            const RWork_Order* work_order) const;

    // ---- Work orders.
    // A new work order taking the next number.
    RWork_Order* make_work_order();
    // Deletes a work order the trainee removes, with everything that names it.
    void remove_work_order(RWork_Order* work_order);
    // Completes and deletes a work order: its lead time, its orders, its records and transports.
    void delete_work_order(RWork_Order* work_order);
    int32_t create_work_orders(int16_t mode);

    // ---- Settings (the view's policies).
    int16_t red_line_policy = 0;
    int16_t priority_policy = 0;
    int16_t display_frequency_setting = DISPLAY_DAILY;
    int16_t position_tracking = 1;
    int16_t transport_policy = 0;
    int16_t common_part_work_orders = 0;
    int16_t next_wo_number = 1;
    int16_t wo_planning_frequency = WO_PLAN_FIXED_INTERVAL;
    int16_t wo_planning_interval = 1;
    int16_t wo_planning_countdown = 1;
    uint16_t wo_min_quantity = 1;
    uint16_t wo_batch = 0;
    int16_t wo_batch_multiple = 0;
    int16_t mix_order_types = 0;
    // Machine-month utilisations since the last January, and their yearly mean.
    float utilisation_sum = 0.0f;
    uint16_t utilisation_count = 0;
    float average_utilisation = 0.75f;
    int16_t red_line_hours = 0;
    // The machine boxes show their load bars.
    int32_t total_load_view = 0;
    int16_t constraint_machine = -1;
    int16_t shipping_buffer = 0;
    int16_t constraint_buffer = 0;
    int16_t assembly_buffer = 0;
    int16_t routing_option = 0;
    int16_t forecast_period = 7;
    int16_t forecast_horizon = 1;
    int16_t default_mrp_lead_time = 0;
    float contract_factor = 1.0f;
    int16_t week_of_month = 1;
    SimTime forecast_date{};
    SimTime previous_forecast_date{};
    // The machine the production dialogs work on.
    int16_t selected_machine = -1;
    int16_t extra_shift_days = 0;
    // The routing diagrams: the pick list's entry, the product routed (-1 none), the mode,
    // and whether every product is routed on its own.
    int16_t picked_index = 0;
    int16_t routing_product = -1;
    int16_t route_mode = ROUTE_PRODUCT;
    int16_t reserved = 0;
    int16_t all_products_routing = 0;
    SimTime extra_shift_from{};
    SimTime extra_shift_to{};
    // The clock's shift mode when the scenario was loaded.
    int16_t scenario_shift_mode = SHIFT_8_HOURS;

    // ---- Lists. A product introduced later sits in "Products" and "New_Products", a job of
    // it in "Jobs" and "New_Jobs"; the "New_" lists own those.
    NamedListOf<ProductionOrder> orders{10, 5, 1, "prd_orders"};
    NamedListOf<RMachine> machine_list{4, 2, 1, "Machines"};
    NamedListOf<RJob> job_list{4, 2, 1, "Jobs"};
    NamedListOf<RJob> new_job_list{2, 2, 1, "New_Jobs"};
    NamedListOf<RProduct> product_list{4, 2, 1, "Products"};
    NamedListOf<RProduct> new_product_list{2, 2, 1, "New_Products"};
    NamedListOf<RWork_Order> work_order_list{10, 5, 1, "Work_Orders"};
    std::vector<std::string> raw_materials;  // "Raw_Ms": Purchasing's codes in its order
    // Each job's cumulated minutes from the last structure walk that reached it.
    std::vector<int32_t> job_minutes;

private:
    void walk_route(const StructureItem& item, std::vector<RouteItem>& out, int16_t x, int16_t y, bool stop,
                    const RWork_Order* work_order, bool diagram) const;
    bool common_part_ends_route(int16_t product_index, bool stop, const RWork_Order* work_order, bool diagram) const;
    bool is_new_product(const RProduct* product) const;
    bool is_new_job(const RJob* job) const;
    void take_from_order(ProductionOrder& order, RProduct& product, int16_t taken);
    bool planning_due();

    ShellClock& m_clock;
    MarketingLink& m_marketing;
    PurchasingLink& m_purchasing;
    FinanceLink& m_finance;
    ProductionDisplay* m_display = nullptr;
    CycleHooks m_no_hooks;
    CycleHooks* m_hooks = &m_no_hooks;
    std::unique_ptr<RTransport_Manager> m_transport;
    int16_t m_release_policy = RELEASE_IMMEDIATE;
};

// Work-order operations that need the department.
void add_request(ProductionModel& model, RWork_Order& wo, ProductionOrder& order);
void update_priority(RWork_Order& wo);
// The type of its first order; -1 without orders.
int16_t work_order_type(const RWork_Order& wo);
// Records the lead time, deletes its orders from "prd_orders" and frees its tables.
void complete_work_order(ProductionModel& model, RWork_Order& wo);
// Lets go of its orders (owned by "prd_orders") and frees its delivery table.
void clear_requests(RWork_Order& wo);
void split_delivered(ProductionModel& model, RWork_Order& wo);
uint16_t waiting_at_last_job(ProductionModel& model, const RWork_Order& wo);
// Enters the work into the floor; answers what is still to make.
int32_t add_into_system(ProductionModel& model, RWork_Order& wo, int16_t item_class, int16_t item,
                        int32_t quantity, int16_t x, int16_t y);
// Routing-diagram offsets of a column letter and a row.
int16_t route_col_x(int32_t column);
int16_t route_row_y(int32_t row);
