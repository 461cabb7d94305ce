#pragma once
// A small shop floor built in the test: a fake department behind the floor's seam, builders
// for machines, jobs and work orders, control of the random stream, and state-file round trips.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/named_list.h"
#include "production/floor/floor_seam.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"

class FakeSeam : public FloorSeam {
public:
    ~FakeSeam();

    int16_t release_policy() const override { return release; }
    int16_t red_line_level_policy() const override { return red_line; }
    int16_t product_priority_policy() const override { return priority_policy; }
    int16_t display_frequency() const override { return display; }
    int16_t route_position_tracking() const override { return tracking; }
    bool production_view_active() const override { return view_active; }
    int16_t shift_mode() const override { return shift; }
    int32_t minute_counter() const override { return minute; }
    NamedListOf<RMachine>& machines() override { return machine_list; }
    NamedListOf<RJob>& jobs() override { return job_list; }
    NamedListOf<RProduct>& products() override { return product_list; }
    NamedListOf<RWork_Order>& work_orders() override { return work_order_list; }
    std::string raw_material_code(int16_t index) const override;
    void compute_buffer_penetration() override { log.push_back("buffer penetration"); }
    void retire_work_order(RWork_Order* wo) override;
    void on_schedule_end(int16_t machine_index) override;
    void add_utilisation(float fraction) override { utilisation.push_back(fraction); }
    void redraw_unit_rows(RMachine& m) override { log.push_back("rows " + m.name); }
    void redraw_machine_box(RMachine& m) override { log.push_back("box " + m.name); }

    int16_t release = RELEASE_IMMEDIATE;
    int16_t red_line = 0;
    int16_t priority_policy = 0;
    int16_t display = DISPLAY_DAILY;
    int16_t tracking = 1;
    bool view_active = false;
    int16_t shift = 0;
    int32_t minute = 0;
    std::vector<std::string> log;  // hook calls, in order
    std::vector<float> utilisation;
    // Runs inside retire_work_order before the work order is taken off the floor.
    std::function<void(RWork_Order&)> on_retire;
    // Retirement asks every job, not only those noted on the work order.
    bool retire_at_every_job = false;

    NamedListOf<RWork_Order> work_order_list{10, 5, 1, "Work_Orders"};
    NamedListOf<RProduct> product_list{4, 2, 1, "Products"};
    NamedListOf<RJob> job_list{4, 2, 1, "Jobs"};
    NamedListOf<RMachine> machine_list{4, 2, 1, "Machines"};
};

// A distribution of one outcome: every draw gives the value.
void set_single_outcome(RRandom& table, int16_t value);
void set_outcomes(RRandom& table, std::vector<uint16_t> thresholds, std::vector<int16_t> values);

struct MachineSpec {
    std::string name = "M0";
    std::vector<uint8_t> units = {0};  // the job each unit is set up for
    uint16_t setup_minutes = 0;
    uint16_t batch_capacity = 1;
    int16_t rule = DISPATCH_FIFO;
    int16_t acceptance = ACCEPT_PARTIAL;
    int16_t schedule_option = SCHEDULE_AS_POSSIBLE;
    uint16_t breaks_per_week = 0;
    uint16_t break_minutes = 0;
    int16_t processing_percent = 100;  // the one outcome of the processing-time distribution
};
RMachine& add_machine(FakeSeam& seam, const MachineSpec& shape);

struct InputSpec {
    int16_t kind = ITEM_RAW_MATERIAL;
    uint8_t index = 0;
    uint16_t per_unit = 1;
};
struct JobSpec {
    RMachine* machine = nullptr;
    uint16_t minutes_per_load = 1;
    int16_t batch = 0;
    std::vector<InputSpec> inputs = {};
    RProduct* product = nullptr;
};
// Appended to "Jobs", named by its index.
RJob& add_job(FakeSeam& seam, const JobSpec& shape);
// An empty slot in "Jobs" (a job of a product not yet on sale).
void add_empty_job_slot(FakeSeam& seam);
RProduct& add_product(FakeSeam& seam, const std::string& name, int16_t last_job, int16_t priority = 0);

struct WorkOrderSpec {
    int32_t due = 0;
    int16_t lateness = -32768;
    int16_t buffer_penetration = 0;
    int16_t item_class = WO_CLASS_PRODUCT;
    uint8_t item = 0;
    int16_t first_order_type = -1;  // -1: no order
};
RWork_Order& add_work_order(FakeSeam& seam, const WorkOrderSpec& shape = {});

// A waiting record of the work order at the job and its waiting entry on the job's machine,
// as a work order entering the floor leaves them.
RWaiting_WO& enter_work(RJob& job, RWork_Order& wo, uint16_t quantity, RoutePos pos = {});

// Seeds the system stream so that its next numbers fall in the given ranges (inclusive).
// Only the first number may be asked exactly; the others are found by search. Answers the seed.
uint32_t seed_next_numbers(std::vector<std::pair<int, int>> ranges);
inline uint32_t seed_next_number(int number) { return seed_next_numbers({{number, number}}); }

// State files through the real binary file in a scratch folder.
class StateFiles {
public:
    StateFiles();
    ~StateFiles();
    // Writes through the callback into a fresh file and answers its bytes.
    std::string write(const std::function<bool(BinFile&)>& save);
    // Opens a file holding the bytes and reads it through the callback.
    bool read(const std::string& bytes, const std::function<bool(BinFile&)>& load);
    // A floor object's saved record, and that of a file of the version loaded into it.
    template <class T>
    std::string save(const T& object) {
        return write([&](BinFile& f) { return object.save_state(f); });
    }
    template <class T>
    bool load(T& object, const std::string& bytes, const char* version) {
        return read(bytes, [&](BinFile& f) { return object.load_state(f, version); });
    }

private:
    std::string m_folder;
    int m_next = 0;
};

// A saved record damaged for a refusal case.
struct BadRecord {
    const char* what;
    std::string bytes;
};
// A copy of the good bytes with others written over them from an offset on.
std::string overwritten(const std::string& good, size_t at, const std::string& bytes);
// Each bad record is refused and leaves the object as it was: it saves the good bytes again.
void expect_refused_and_unchanged(const std::vector<BadRecord>& cases, const std::string& good,
                                  const std::function<bool(const std::string&)>& load,
                                  const std::function<std::string()>& save);

// Little-endian pieces for golden bytes.
std::string le16(int32_t v);
std::string le32(int64_t v);
std::string lef(float v);
std::string text_field(const std::string& text, size_t width);

// What a fatal stop showed and the code it ended with; code -1 when the call returned.
struct Stop {
    int code = -1;
    std::string text;
    std::string caption;
};
Stop run_to_stop(const std::function<void()>& call);
