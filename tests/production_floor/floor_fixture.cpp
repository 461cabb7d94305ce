/*
 * Builds a small shop floor in memory for tests and takes it down again. The builders append to
 * the seam's lists and use the list length as the next index, so machines go in before the jobs
 * that run on them, and a job and a work order before the waiting record that joins them. Beside
 * this, the code searches for a seed that yields wanted random numbers, sends saved records
 * through real files, spells out expected bytes, and runs a call that may end the process,
 * catching its exit code and last message box.
 */
#include "floor_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/bin_file.h"
#include "core/format_text.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/random.h"
#include "production/floor/production_order.h"
#include "scoped_message_box_scripting.h"

FakeSeam::~FakeSeam() {
    // Units and entries point at jobs and records: machines go first, then jobs, then the
    // work orders the records name.
    machine_list.RemoveAll();
    job_list.RemoveAll();
    product_list.RemoveAll();
    for (int16_t i = 0; i < work_order_list.count(); ++i) work_order_list.Get(i)->requests.RemoveAll();
    work_order_list.RemoveAll();
}

std::string FakeSeam::raw_material_code(int16_t index) const { return format_text("R%d", static_cast<int>(index)); }

// The hook runs while the jobs still hold their records, so a test can look at the floor as it
// stood at retirement. The work order is freed last, once the jobs and the list have let go of it;
// pointers to it are dead after this call.
void FakeSeam::retire_work_order(RWork_Order* wo) {
    log.push_back("retire " + wo->name);
    if (on_retire) on_retire(*wo);
    if (retire_at_every_job) {
        for (int16_t i = 0; i < job_list.count(); ++i)
            if (RJob* job = job_list.Get(i)) job->remove_work_order(wo);
    } else {
        remove_work_order_from_jobs(job_list, wo);
    }
    work_order_list.Detach(wo);
    wo->requests.RemoveAll();
    delete wo;
}

void FakeSeam::on_schedule_end(int16_t machine_index) {
    log.push_back(format_text("schedule end %d", static_cast<int>(machine_index)));
}

// A failed assertion returns from this helper alone, and the calling test goes on. With one
// outcome there is nothing to divide, so no thresholds are passed.
void set_single_outcome(RRandom& table, int16_t value) { ASSERT_TRUE(table.set_outcomes(1, nullptr, &value)); }

// The count comes from the values and no length is passed for the thresholds, which the floor run
// gives as one fewer: {8192, 27853} goes with three values.
void set_outcomes(RRandom& table, std::vector<uint16_t> thresholds, std::vector<int16_t> values) {
    ASSERT_TRUE(table.set_outcomes(static_cast<int32_t>(values.size()), thresholds.data(), values.data()));
}

RMachine& add_machine(FakeSeam& seam, const MachineSpec& shape) {
    RMachine* m = new RMachine(seam);
    m->name = shape.name;
    m->index = static_cast<uint8_t>(seam.machine_list.count());
    m->setup_minutes = shape.setup_minutes;
    m->batch_capacity = shape.batch_capacity;
    m->batch_size = shape.batch_capacity;
    m->dispatch_rule = shape.rule;
    m->saved_rule = shape.rule;
    m->acceptance = shape.acceptance;
    m->schedule_option = shape.schedule_option;
    m->breaks_per_week = shape.breaks_per_week;
    m->break_minutes = shape.break_minutes;
    m->max_units = 4;
    set_single_outcome(m->break_table, 100);
    set_single_outcome(m->times_table, shape.processing_percent);
    // A unit names its job by index, so the job need not exist yet; add_job fills in the pointer
    // when a job of that index arrives.
    for (uint8_t job : shape.units) m->add_scenario_unit(new RUnit(job));
    seam.machine_list.Append(m);
    return *m;
}

// The linking at the end looks through the machines already in the seam, so a machine added after
// its job keeps units without a job pointer.
RJob& add_job(FakeSeam& seam, const JobSpec& shape) {
    RJob* job = new RJob(seam);
    job->set_index(static_cast<uint8_t>(seam.job_list.count()));
    job->machine = shape.machine;
    job->machine_index = shape.machine ? shape.machine->index : 0;
    job->minutes_per_load = shape.minutes_per_load;
    job->batch = shape.batch;
    job->product = shape.product;
    job->output_index = job->index;
    uint8_t n = 0;
    for (const InputSpec& in : shape.inputs) {
        RInp* input = new RInp;
        input->kind = in.kind;
        input->index = in.index;
        input->quantity_per_unit = in.per_unit;
        job->inputs.Append(input);
        RInp_Pos* pos = new RInp_Pos;
        pos->input = n++;
        pos->column = 'a';
        pos->row = 1;
        job->input_positions.Append(pos);
    }
    job->compute_minutes_per_unit();
    seam.job_list.Append(job);
    // Units set up for this job's index find it, as the department's linking does.
    for (int16_t m = 0; m < seam.machine_list.count(); ++m) {
        RMachine* machine = seam.machine_list.Get(m);
        for (int16_t u = 0; u < machine->units.count(); ++u)
            if (machine->units.Get(u)->last_job == job->index) machine->units.Get(u)->job = job;
    }
    return *job;
}

// The list grows by appending a real job, whose slot is then set to null before the job is freed.
// The slot still counts: after one job and one empty slot, the next job gets index 2.
void add_empty_job_slot(FakeSeam& seam) {
    RJob* placeholder = new RJob(seam);
    seam.job_list.Append(placeholder);
    seam.job_list.Set(nullptr, static_cast<int16_t>(seam.job_list.count() - 1));
    delete placeholder;
}

RProduct& add_product(FakeSeam& seam, const std::string& name, int16_t last_job, int16_t priority) {
    RProduct* p = new RProduct;
    p->name = name;
    p->index = seam.product_list.count();
    p->last_job = last_job;
    p->priority = priority;
    seam.product_list.Append(p);
    return *p;
}

RWork_Order& add_work_order(FakeSeam& seam, const WorkOrderSpec& shape) {
    RWork_Order* wo = new RWork_Order;
    wo->number = static_cast<int16_t>(seam.work_order_list.count() + 1);
    wo->name = format_text("W%d", static_cast<int>(wo->number));
    wo->due = shape.due;
    wo->lateness = shape.lateness;
    wo->buffer_penetration = shape.buffer_penetration;
    wo->item_class = shape.item_class;
    wo->item = shape.item;
    if (shape.first_order_type >= 0) {
        ProductionOrder* order = new ProductionOrder;
        order->type = shape.first_order_type;
        order->work_order = wo;
        wo->requests.Append(order);
    }
    seam.work_order_list.Append(wo);
    return *wo;
}

// The job must have a machine, which is used without a check. The machine's entry refers to the
// record on the job, so both sides see the same remaining and loaded quantities.
RWaiting_WO& enter_work(RJob& job, RWork_Order& wo, uint16_t quantity, RoutePos pos) {
    RWaiting_WO* record = new RWaiting_WO;
    record->work_order = &wo;
    record->remaining = quantity;
    record->pos = pos;
    job.add_waiting(record);
    job.machine->Add_Waiting_WO_Data(record, &job);
    return *record;
}

namespace {
// Both constants have to match the generator behind plat::srand, or the seed found here would give
// other numbers.
constexpr uint32_t lcg_multiplier = 214013u;
constexpr uint32_t lcg_increment = 2531011u;

// Inverse modulo 2^32, which exists because the multiplier is odd. An odd number times itself is 1
// modulo 8, so the start value has 3 correct bits; the rounds give 6, 12, 24 and 48, past the 32
// needed.
uint32_t multiplier_inverse() {
    uint32_t inv = lcg_multiplier;  // Newton's iteration doubles the correct low bits each time
    for (int i = 0; i < 5; ++i) inv *= 2u - lcg_multiplier * inv;
    return inv;
}

bool stream_fits(uint32_t state, const std::vector<std::pair<int, int>>& ranges) {
    // Starts at the second range, since the caller builds the state so that the first number
    // already fits.
    for (size_t k = 1; k < ranges.size(); ++k) {
        state = state * lcg_multiplier + lcg_increment;
        int number = static_cast<int>((state >> 16) & 0x7FFF);
        if (number < ranges[k].first || number > ranges[k].second) return false;
    }
    return true;
}
}  // namespace

// Needs at least one range. A number is bits 16 to 30 of the state, so the first is fixed there
// and the other 17 bits are tried: up to 131072 states for each first number. State 5 << 16, for
// instance, gives 5.
uint32_t seed_next_numbers(std::vector<std::pair<int, int>> ranges) {
    for (int first = ranges[0].first; first <= ranges[0].second; ++first)
        for (uint32_t high = 0; high < 2; ++high)
            for (uint32_t low = 0; low < 65536; ++low) {
                uint32_t state = (high << 31) | (static_cast<uint32_t>(first) << 16) | low;
                if (!stream_fits(state, ranges)) continue;
                // Undoes one step of the generator, so that the first draw after seeding lands on
                // the state found.
                uint32_t seed = (state - lcg_increment) * multiplier_inverse();
                plat::srand(seed);
                return seed;
            }
    ADD_FAILURE() << "no seed gives the asked numbers";
    return 0;
}

StateFiles::StateFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vosk_floor_XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, which is why the pattern is a writable
    // string.
    char* made = mkdtemp(pattern.data());
    m_folder = made ? made : "";
}

StateFiles::~StateFiles() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

std::string StateFiles::write(const std::function<bool(BinFile&)>& save) {
    // The counter is shared with read, so each call gets a file name of its own in the folder.
    std::string path = m_folder + format_text("/state%d.PRD", m_next++);
    {
        BinFile file;
        EXPECT_TRUE(file.Create(path));
        EXPECT_TRUE(save(file));
        EXPECT_TRUE(file.Close());
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StateFiles::read(const std::string& bytes, const std::function<bool(BinFile&)>& load) {
    std::string path = m_folder + format_text("/state%d.PRD", m_next++);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    BinFile file;
    EXPECT_TRUE(file.OpenRead(path));
    return load(file);
}

std::string overwritten(const std::string& good, size_t at, const std::string& bytes) {
    std::string s = good;
    // The length stays the same as long as the bytes fit before the end, so offsets further on
    // remain valid.
    s.replace(at, bytes.size(), bytes);
    return s;
}

void expect_refused_and_unchanged(const std::vector<BadRecord>& cases, const std::string& good,
                                  const std::function<bool(const std::string&)>& load,
                                  const std::function<std::string()>& save) {
    // The cases run one after another on the same object, so a change left by one also shows in
    // those after it.
    for (const BadRecord& c : cases) {
        EXPECT_FALSE(load(c.bytes)) << c.what;
        EXPECT_EQ(save(), good) << c.what;
    }
}

std::string le16(int32_t v) {
    std::string s(2, '\0');
    // Masking keeps the low 16 bits in two's complement: -1 becomes FF FF and -2 becomes FE FF.
    s[0] = static_cast<char>(v & 0xFF);
    s[1] = static_cast<char>((v >> 8) & 0xFF);
    return s;
}

std::string le32(int64_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string lef(float v) {
    uint32_t bits = 0;
    // Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and gives 00 00
    // 80 3F.
    std::memcpy(&bits, &v, 4);
    return le32(bits);
}

std::string text_field(const std::string& text, size_t width) {
    // Longer text is cut and shorter text filled with zeros: "J1" in 5 bytes is J, 1 and three
    // zeros. Text of the full width gets no closing zero.
    std::string s = text.substr(0, width);
    s.resize(width, '\0');
    return s;
}

Stop run_to_stop(const std::function<void()>& call) {
    const ScopedMessageBoxScripting scripted_boxes;
    Stop stop;
    {
        plat::testing::ExitTrap trap;
        try {
            call();
        } catch (const plat::testing::ProcessExit& e) {
            stop.code = e.code;
        }
    }
    // Read while the scripting object still lives. A box shown by a call that then returns is
    // reported too, with the code left at -1.
    const auto& boxes = plat::testing::shown_message_boxes();
    if (!boxes.empty()) {
        stop.text = boxes.back().text;
        stop.caption = boxes.back().caption;
    }
    return stop;
}
