// The shop floor stepped without a window for a simulated month: the demo company's floor
// (4 machines, 7 units, 14 jobs) in the 8-hour mode, 22 working days of 480 minute steps with
// their hour and day steps and the month step, breakdowns on, kept busy by a day's new work
// orders with their inputs. Prints minutes stepped, wall time, simulated minutes per second
// and a checksum of the month's counters; the same seed prints the same checksum.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "plat/random.h"
#include "production/floor/floor_seam.h"
#include "production/floor/production_order.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"

namespace {

constexpr int working_days = 22;
constexpr int minutes_a_day = 480;
constexpr uint32_t demo_seed = 27183;

class BenchDepartment : public FloorSeam {
public:
    ~BenchDepartment() {
        machine_list.RemoveAll();
        job_list.RemoveAll();
        product_list.RemoveAll();
        while (work_order_list.count() > 0) drop(work_order_list.Get(static_cast<int16_t>(work_order_list.count() - 1)));
    }

    int16_t release_policy() const override { return RELEASE_IMMEDIATE; }
    int16_t red_line_level_policy() const override { return 0; }
    int16_t product_priority_policy() const override { return 0; }
    int16_t display_frequency() const override { return DISPLAY_DAILY; }
    int16_t route_position_tracking() const override { return 1; }
    bool production_view_active() const override { return false; }
    int16_t shift_mode() const override { return 0; }
    int32_t minute_counter() const override { return minute; }
    NamedListOf<RMachine>& machines() override { return machine_list; }
    NamedListOf<RJob>& jobs() override { return job_list; }
    NamedListOf<RProduct>& products() override { return product_list; }
    NamedListOf<RWork_Order>& work_orders() override { return work_order_list; }
    std::string raw_material_code(int16_t index) const override { return format_text("M%d", int(index)); }
    void compute_buffer_penetration() override {}
    void retire_work_order(RWork_Order* wo) override {
        ++retired;
        for (int16_t i = 0; i < job_list.count(); ++i) job_list.Get(i)->remove_work_order(wo);
        drop(wo);
    }
    void on_schedule_end(int16_t) override {}
    void add_utilisation(float) override {}
    void redraw_unit_rows(RMachine&) override {}
    void redraw_machine_box(RMachine&) override {}

    void drop(RWork_Order* wo) {
        work_order_list.Detach(wo);
        wo->requests.RemoveAll();
        delete wo;
    }

    int32_t minute = 0;
    int32_t retired = 0;
    NamedListOf<RWork_Order> work_order_list{10, 5, 1, "Work_Orders"};
    NamedListOf<RProduct> product_list{4, 2, 1, "Products"};
    NamedListOf<RJob> job_list{4, 2, 1, "Jobs"};
    NamedListOf<RMachine> machine_list{4, 2, 1, "Machines"};
};

struct MachineData {
    const char* name;
    std::vector<uint8_t> units;
    uint16_t batch, setup, breaks, break_minutes;
    int16_t rule, acceptance, option;
    int32_t wip_cap;
    std::vector<uint16_t> break_thresholds;
    std::vector<int16_t> break_values;
    std::vector<uint16_t> time_thresholds;
    std::vector<int16_t> time_values;
    float setup_share, break_share, idle_share;
};

struct JobData {
    uint8_t machine;
    int16_t batch;
    uint16_t minutes;
    std::vector<RInp> inputs;  // kind, index, quantity per unit
    uint16_t daily_quantity;   // the day's new work, sized to keep the machine busy
};

const MachineData machine_data[] = {
    {"CU", {0, 5}, 1, 40, 2, 45, DISPATCH_FIFO, ACCEPT_PARTIAL, SCHEDULE_AS_POSSIBLE, 2147483647, {9830, 26214},
     {50, 100, 200}, {8192, 27853}, {90, 100, 120}, 4, 2, 58},
    {"WE", {2}, 1, 30, 3, 30, DISPATCH_EDD, ACCEPT_COMPLETE, SCHEDULE_CRITICAL, 2147483647, {16384}, {60, 140},
     {6554, 29491}, {90, 100, 115}, 6, 4, 20},
    {"PA", {1}, 40, 20, 1, 60, DISPATCH_CURRENT_JOB, ACCEPT_PARTIAL, SCHEDULE_AS_POSSIBLE, 600, {}, {100}, {}, {100},
     3, 2, 33},
    {"AS", {4, 6, 8}, 1, 15, 1, 20, DISPATCH_EDD, ACCEPT_PARTIAL, SCHEDULE_AS_POSSIBLE, 2147483647, {22938},
     {50, 100}, {6554, 26214}, {80, 100, 130}, 5, 1, 46},
};

RInp in(int16_t kind, uint8_t index, uint16_t per_unit = 1) {
    RInp i;
    i.kind = kind;
    i.index = index;
    i.quantity_per_unit = per_unit;
    return i;
}

const JobData job_data[] = {
    {0, 0, 2, {in(0, 0)}, 100},
    {2, 1, 120, {in(1, 0)}, 80},
    {1, 0, 4, {in(0, 1, 2)}, 50},
    {1, 0, 4, {in(0, 1), in(0, 2)}, 50},
    {3, 0, 6, {in(1, 3), in(2, 5), in(0, 3), in(0, 5)}, 40},
    {0, 0, 3, {in(0, 1)}, 70},
    {3, 0, 7, {in(1, 5), in(2, 5), in(0, 2), in(0, 3), in(0, 4), in(0, 5)}, 34},
    {2, 1, 80, {in(2, 6)}, 80},
    {3, 0, 5, {in(1, 7), in(0, 4), in(0, 5)}, 48},
    {0, 0, 4, {in(0, 1)}, 50},
    {3, 0, 9, {in(1, 9), in(2, 6), in(0, 4), in(0, 3), in(0, 5)}, 26},
    {3, 0, 5, {in(2, 5), in(0, 2), in(0, 3), in(0, 5)}, 48},
    {0, 0, 2, {in(0, 1)}, 100},
    {3, 0, 5, {in(1, 12), in(2, 5), in(0, 3), in(0, 5)}, 48},
};

const char* const product_names[] = {"D1", "D2", "G1", "G2", "W1", "U1", "V1", "D3"};
const int16_t product_last_jobs[] = {4, 6, 8, 10, 11, 1, 2, 13};

void set_table(RRandom& table, std::vector<uint16_t> thresholds, std::vector<int16_t> values) {
    table.set_outcomes(static_cast<int32_t>(values.size()), thresholds.data(), values.data());
}

void build_demo_floor(BenchDepartment& dept) {
    for (const MachineData& d : machine_data) {
        RMachine* m = new RMachine(dept);
        m->name = d.name;
        m->index = static_cast<uint8_t>(dept.machine_list.count());
        m->batch_capacity = m->batch_size = d.batch;
        m->setup_minutes = d.setup;
        m->breaks_per_week = d.breaks;
        m->break_minutes = d.break_minutes;
        m->dispatch_rule = m->saved_rule = d.rule;
        m->acceptance = d.acceptance;
        m->schedule_option = d.option;
        m->wip_cap = d.wip_cap;
        set_table(m->break_table, d.break_thresholds, d.break_values);
        set_table(m->times_table, d.time_thresholds, d.time_values);
        for (int k = 0; k < 12; ++k) {
            m->setup_history[k] = d.setup_share;
            m->break_history[k] = d.break_share;
            m->idle_history[k] = d.idle_share;
        }
        m->complete_histories();
        for (uint8_t job : d.units) m->add_scenario_unit(new RUnit(job));
        dept.machine_list.Append(m);
    }
    for (int p = 0; p < 8; ++p) {
        RProduct* product = new RProduct;
        product->name = product_names[p];
        product->index = static_cast<int16_t>(p);
        product->last_job = product_last_jobs[p];
        dept.product_list.Append(product);
    }
    for (const JobData& d : job_data) {
        RJob* job = new RJob(dept);
        job->set_index(static_cast<uint8_t>(dept.job_list.count()));
        job->machine = dept.machine_list.Get(d.machine);
        job->machine_index = d.machine;
        job->batch = d.batch;
        job->minutes_per_load = d.minutes;
        for (const RInp& i : d.inputs) job->inputs.Append(new RInp(i));
        job->compute_minutes_per_unit();
        dept.job_list.Append(job);
    }
    // Linking: sources of job outputs feed their consumers, last jobs feed their products,
    // units know the job they are set up for.
    for (int16_t j = 0; j < dept.job_list.count(); ++j) {
        RJob* job = dept.job_list.Get(j);
        for (int16_t i = 0; i < job->inputs.count(); ++i) {
            const RInp* input = job->inputs.Get(i);
            if (input->kind != ITEM_JOB_OUTPUT) continue;
            RJob* source = dept.job_list.Get(input->index);
            source->successor_kind = SUCCESSOR_JOB;
            source->successor_index = job->index;
        }
    }
    for (int p = 0; p < 8; ++p) {
        RJob* last = dept.job_list.Get(product_last_jobs[p]);
        last->successor_kind = SUCCESSOR_PRODUCT;
        last->successor_index = static_cast<uint8_t>(p);
    }
    for (int16_t m = 0; m < dept.machine_list.count(); ++m) {
        RMachine* machine = dept.machine_list.Get(m);
        for (int16_t u = 0; u < machine->units.count(); ++u)
            machine->units.Get(u)->job = dept.job_list.Get(machine->units.Get(u)->last_job);
    }
}

// The day's work: one replenishment work order of each job's output, its inputs delivered;
// what the jobs finished the day before leaves their free stock.
void start_day(BenchDepartment& dept, int day) {
    for (int16_t j = 0; j < dept.job_list.count(); ++j) {
        RJob* job = dept.job_list.Get(j);
        job->add_material_to_output(nullptr, {}, -job->output_quantity(nullptr, {}));
        RWork_Order* wo = new RWork_Order;
        wo->number = static_cast<int16_t>(day * 14 + j + 1);
        wo->name = format_text("W%d", int(wo->number));
        wo->start = dept.minute;
        wo->due = dept.minute + minutes_a_day + 30 * j;
        wo->item_class = WO_CLASS_JOB_ITEM;
        wo->item = job->index;
        ProductionOrder* order = new ProductionOrder;
        order->type = ORDER_REPLENISHMENT;
        order->work_order = wo;
        wo->requests.Append(order);
        dept.work_order_list.Append(wo);

        RWaiting_WO* record = new RWaiting_WO;
        record->work_order = wo;
        record->remaining = job_data[j].daily_quantity;
        record->pos = {static_cast<int16_t>(day), static_cast<int16_t>(j)};
        job->waiting.Append(record);
        job->machine->Add_Waiting_WO_Data(record, job);
        for (int16_t i = 0; i < job->inputs.count(); ++i) {
            const RInp* input = job->inputs.Get(i);
            job->add_to_store(wo, input->kind, input->index, record->remaining * input->quantity_per_unit, record->pos);
        }
    }
}

uint32_t fnv(uint32_t hash, const void* data, size_t n) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

struct MonthResult {
    int32_t minutes = 0;
    uint32_t checksum = 2166136261u;
    int32_t retired = 0;
};

MonthResult run_month(uint32_t seed) {
    plat::srand(seed);
    BenchDepartment dept;
    build_demo_floor(dept);
    NamedListOf<RMachine>& machines = dept.machines();
    MonthResult result;
    for (int day = 0; day < working_days; ++day) {
        start_day(dept, day);
        for (int16_t i = 0; i < machines.count(); ++i) machines.Get(i)->on_new_day();
        for (int minute = 0; minute < minutes_a_day; ++minute) {
            if (minute % 60 == 0)
                for (int16_t i = 0; i < machines.count(); ++i) machines.Get(i)->on_new_hour();
            for (int16_t i = 0; i < machines.count(); ++i) machines.Get(i)->on_minute();
            ++dept.minute;
            ++result.minutes;
        }
    }
    for (int16_t i = 0; i < machines.count(); ++i) {
        const RMachine* m = machines.Get(i);
        const uint32_t counters[] = {m->production_minutes, m->setup_minutes_counted, m->break_minutes_counted,
                                     m->idle_minutes};
        result.checksum = fnv(result.checksum, counters, sizeof counters);
    }
    for (int16_t i = 0; i < machines.count(); ++i) {
        RMachine* m = machines.Get(i);
        m->on_new_month();
        result.checksum = fnv(result.checksum, &m->production_history[11], sizeof(float));
        result.checksum = fnv(result.checksum, &m->break_history[11], sizeof(float));
    }
    result.retired = dept.retired;
    result.checksum = fnv(result.checksum, &result.retired, sizeof result.retired);
    return result;
}

void BM_FloorMonth(benchmark::State& state) {
    MonthResult last;
    for (auto _ : state) {
        last = run_month(demo_seed);
        benchmark::DoNotOptimize(last.checksum);
    }
    state.counters["sim_minutes/s"] =
        benchmark::Counter(static_cast<double>(last.minutes) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["checksum"] = static_cast<double>(last.checksum);
}
BENCHMARK(BM_FloorMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto begin = std::chrono::steady_clock::now();
    MonthResult month = run_month(demo_seed);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("floor month: %d minutes stepped, %.3f s wall, %.0f simulated minutes/s, %d work orders done, "
                "checksum %08x\n",
                static_cast<int>(month.minutes), seconds, month.minutes / seconds, static_cast<int>(month.retired),
                month.checksum);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
