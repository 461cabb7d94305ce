// The shop floor stepped without a window for a simulated month: the demo company's floor as
// its scenario gives it (4 machines, 7 units, 14 jobs) in the 8-hour mode, 22 working days of
// 480 minute steps with their hour and day steps and the month step, breakdowns on, kept busy
// by a day's new work orders with their inputs. Prints minutes stepped, wall time, simulated minutes per second
// and a checksum of the month's counters; the same seed prints the same checksum.
//
// `bench_floor scaled [COPIES]` lays the demo floor down 1, 2, 4 and 8 times side by side (or
// COPIES times), each copy with its own machines, jobs, products and day's work, and steps the
// month of each; a floor that costs the same per copy costs 8 copies 8 times 1. Instructions
// per simulated minute of one size, counted around its month:
//
//   valgrind --tool=callgrind --toggle-collect='*step_floor_month*' build-rel/bin/bench_floor scaled 8
//
// divided by the minutes it prints (10,560).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "core/format_text.h"
#include "core/params.h"
#include "core/section_index.h"
#include "plat/random.h"
#include "production/floor/floor_seam.h"
#include "production/floor/production_order.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"
#include "production/floor/scenario_rows.h"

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
        remove_work_order_from_jobs(job_list, wo);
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

// The day's new work of each job, sized to keep its machine busy.
const uint16_t daily_quantity[] = {100, 80, 50, 50, 40, 70, 34, 80, 48, 50, 26, 48, 100, 48};

std::string demo_section(const ParametersFile& file, const char* name) {
    std::string body;
    int32_t length = 0;
    read_section(file, name, body, length, 1);
    return body;
}

int16_t row_count(const char* section, const std::string& body) {
    return static_cast<int16_t>(item_long(read_scenario_record(section, body, 1, 1), 1));
}

// The demo's machines, jobs and products from its scenario, `copies` times, linked as the
// department links them: sources of job outputs feed their consumers, last jobs feed their
// products, units know the job they are set up for. Copy c's indexes follow copy c - 1's.
void build_demo_floor(BenchDepartment& dept, int copies = 1) {
    ParametersFile file;
    if (!file.load(VOSK_DATA "/TOLLMERE.VKB")) {
        std::fprintf(stderr, "bench_floor: cannot read %s\n", VOSK_DATA "/TOLLMERE.VKB");
        std::exit(1);
    }
    build_section_index(file);
    const std::string machines = demo_section(file, "RMachines");
    const std::string jobs = demo_section(file, "RJobs");
    const std::string products = demo_section(file, "RProducts");

    const int16_t machine_rows = row_count("RMachines", machines);
    const int16_t product_rows = row_count("RProducts", products);
    const int16_t job_rows = row_count("RJobs", jobs);
    for (int c = 0; c < copies; ++c) {
        const int16_t first_machine = dept.machine_list.count();
        const int16_t first_job = dept.job_list.count();
        for (int16_t i = 0; i < machine_rows; ++i) {
            RMachine* m = new RMachine(dept);
            m->load_row(machines, static_cast<uint8_t>(i));
            m->index = static_cast<uint8_t>(first_machine + i);
            for (int16_t u = 0; u < m->units.count(); ++u)
                m->units.Get(u)->last_job = static_cast<uint8_t>(first_job + m->units.Get(u)->last_job);
            dept.machine_list.Append(m);
        }
        for (int16_t r = 0; r < product_rows; ++r) {
            ScenarioRecord row = read_scenario_record("RProducts", products, 1, static_cast<int16_t>(r + 2));
            RProduct* product = new RProduct;
            product->name = item_text(row, 1);
            product->index = dept.product_list.count();
            product->last_job = static_cast<int16_t>(first_job + item_long(row, 2));
            dept.product_list.Append(product);
        }
        for (int16_t j = 0; j < job_rows; ++j) {
            RJob* job = new RJob(dept);
            job->load_row(jobs, static_cast<uint8_t>(j));
            job->set_index(static_cast<uint8_t>(first_job + j));
            job->machine_index = static_cast<int16_t>(first_machine + job->machine_index);
            job->machine = dept.machine_list.Get(job->machine_index);
            for (int16_t i = 0; i < job->inputs.count(); ++i) {
                RInp* input = job->inputs.Get(i);
                if (input->kind == ITEM_JOB_OUTPUT) input->index = static_cast<uint8_t>(first_job + input->index);
            }
            job->compute_minutes_per_unit();
            dept.job_list.Append(job);
        }
    }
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
    for (int16_t p = 0; p < dept.product_list.count(); ++p) {
        RJob* last = dept.job_list.Get(dept.product_list.Get(p)->last_job);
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
    const int16_t jobs_a_copy = static_cast<int16_t>(std::size(daily_quantity));
    for (int16_t j = 0; j < dept.job_list.count(); ++j) {
        RJob* job = dept.job_list.Get(j);
        job->add_material_to_output(nullptr, {}, -job->output_quantity(nullptr, {}));
        RWork_Order* wo = new RWork_Order;
        wo->number = static_cast<int16_t>(day * dept.job_list.count() + j + 1);
        wo->name = format_text("W%d", int(wo->number));
        wo->start = dept.minute;
        wo->due = dept.minute + minutes_a_day + 30 * (j % jobs_a_copy);
        wo->item_class = WO_CLASS_JOB_ITEM;
        wo->item = job->index;
        ProductionOrder* order = new ProductionOrder;
        order->type = ORDER_REPLENISHMENT;
        order->work_order = wo;
        wo->requests.Append(order);
        dept.work_order_list.Append(wo);

        RWaiting_WO* record = new RWaiting_WO;
        record->work_order = wo;
        record->remaining = daily_quantity[j % jobs_a_copy];
        record->pos = {static_cast<int16_t>(day), static_cast<int16_t>(j)};
        job->add_waiting(record);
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

// The month's days and minutes, apart for callgrind (--toggle-collect).
__attribute__((noinline)) void step_floor_month(BenchDepartment& dept, MonthResult& result) {
    NamedListOf<RMachine>& machines = dept.machines();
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
}

MonthResult run_month(uint32_t seed, int copies = 1) {
    plat::srand(seed);
    BenchDepartment dept;
    build_demo_floor(dept, copies);
    NamedListOf<RMachine>& machines = dept.machines();
    MonthResult result;
    step_floor_month(dept, result);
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

// The month of a floor laid down `copies` times; answers its wall-clock seconds.
double scaled_month(int copies) {
    const auto begin = std::chrono::steady_clock::now();
    const MonthResult month = run_month(demo_seed, copies);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("floor laid down %d times: %d minutes stepped, %.3f s wall, %.0f simulated minutes/s, %d work orders "
                "done, checksum %08x\n",
                copies, static_cast<int>(month.minutes), seconds, month.minutes / seconds, static_cast<int>(month.retired),
                month.checksum);
    return seconds;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "scaled") == 0) {
        if (argc > 2) {
            scaled_month(std::max(1, std::min(std::atoi(argv[2]), 16)));
            return 0;
        }
        const double one = scaled_month(1);
        for (int copies : {2, 4, 8}) {
            const double seconds = scaled_month(copies);
            std::printf("  %d copies take %.2f times 1 copy's time\n", copies, one > 0 ? seconds / one : 0.0);
        }
        return 0;
    }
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
