// The production state file as files of every older id hold it: each field an id introduced is
// read from a file of that id, and a file of the id before leaves it as its rule says, either
// keeping what the scenario gave or giving a default. The older files are written by the same
// tables at the older id; the bytes each id adds are checked against the widths of the fields
// it introduced, so the old layouts do not rest on the tables alone.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/state_version.h"
#include "model_fixture.h"
#include "production/production_state_file.h"
#include "production/transport.h"
#include "temp_folder.h"

namespace {

// The fixture's company with orders in work orders, running, with transports queued.
struct Company : ModelFixture {
    Company() {
        build_company();
        purchasing.materials["BA"].units = 1000;
        purchasing.materials["BB"].units = 1000;
        model.routing_option = 2;  // the scenario's, whatever a file says
    }
    void run() {
        model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
        model.add_order(-1, 1, 4, ORDER_MANUAL, WO_CLASS_PRODUCT, 7);
        model.create_work_orders(1);
        run_minutes(40);
        model.routing_option = 9;
        // A move held until later, between two places of the first work order.
        auto* held = new RTransport_Job;
        held->source_wo = held->destination_wo = model.work_order_list.Get(0);
        held->quantity = 2;
        held->release = clock.minute + 600;
        held->source_x = 3;
        held->source_y = 1;
        held->destination_x = 4;
        held->destination_y = 2;
        model.transport().add_job(held);
    }
    RProduct& product() { return *model.product_list.Get(0); }
    RMachine& machine() { return *model.machine_list.Get(0); }
};

// What the file's size tells of the floor: the records each id widens.
struct Counts {
    size_t products = 0, slots = 0, machines = 0, floor_records = 0, transports = 0;
};

Counts counts_of(const ProductionModel& m) {
    Counts c;
    c.products = static_cast<size_t>(m.product_list.count());
    c.slots = static_cast<size_t>(m.job_list.count());
    c.machines = static_cast<size_t>(m.machine_list.count());
    for (int16_t j = 0; j < m.job_list.count(); ++j)
        if (const RJob* job = m.job_list.Get(j))
            c.floor_records += static_cast<size_t>(job->store.count() + job->outputs.count() + job->waiting.count());
    c.transports = static_cast<size_t>(m.transport().jobs.count());
    return c;
}

// Every routing position the floor holds: the job records' and the transports'.
std::vector<int16_t> positions_of(const ProductionModel& m) {
    std::vector<int16_t> at;
    for (int16_t j = 0; j < m.job_list.count(); ++j) {
        const RJob* job = m.job_list.Get(j);
        if (!job) continue;
        for (int16_t i = 0; i < job->store.count(); ++i) at.insert(at.end(), {job->store.Get(i)->pos.x, job->store.Get(i)->pos.y});
        for (int16_t i = 0; i < job->outputs.count(); ++i)
            at.insert(at.end(), {job->outputs.Get(i)->pos.x, job->outputs.Get(i)->pos.y});
        for (int16_t i = 0; i < job->waiting.count(); ++i)
            at.insert(at.end(), {job->waiting.Get(i)->pos.x, job->waiting.Get(i)->pos.y});
    }
    for (int16_t i = 0; i < m.transport().jobs.count(); ++i) {
        const RTransport_Job& t = *m.transport().jobs.Get(i);
        at.insert(at.end(), {t.source_x, t.source_y, t.destination_x, t.destination_y});
    }
    return at;
}

bool all_zero(const std::vector<int16_t>& values) {
    for (int16_t v : values)
        if (v != 0) return false;
    return true;
}

struct Gate {
    const char* id;      // the id that introduced the fields
    const char* before;  // the id before it
    // The bytes a file of `id` holds beyond one of `before`, by the fields' widths.
    std::function<size_t(const Counts&)> added;
    // The run's values, saved; the scenario's values, in the model the file is read into.
    std::function<void(Company&)> saved;
    std::function<void(Company&)> scenario;
    // The fields as read: `held` from a file of `id`, otherwise from one of `before`.
    std::function<void(Company& read, Company& written, bool held)> expect;
};

const Gate kGates[] = {
    {"QX_1019", "QX_1018", [](const Counts& c) { return 6 * c.products; },
     [](Company& c) {
         c.product().new_flag = 1;
         c.product().bought = 3;
     },
     [](Company& c) { c.product().bought = 2; },
     [](Company& r, Company&, bool held) {  // kept
         EXPECT_EQ(r.product().new_flag, held ? 1 : 0);
         EXPECT_EQ(r.product().bought, held ? 3 : 2);
     }},
    {"QX_1020", "QX_1019", [](const Counts& c) { return 2 * c.products + 8 * c.machines + 4; },
     [](Company& c) {
         c.model.wo_batch_multiple = 2;
         c.model.mix_order_types = 1;
         c.product().contract_in_process = 5;
         c.machine().batch_size = 3;
         c.machine().entered_quantity = RunningMean{40, 4};
     },
     [](Company& c) {
         c.model.wo_batch_multiple = 9;
         c.model.mix_order_types = 1;
         c.product().contract_in_process = 7;
         c.machine().batch_size = 6;
         c.machine().entered_quantity = RunningMean{10, 1};
     },
     [](Company& r, Company&, bool held) {
         EXPECT_EQ(r.model.wo_batch_multiple, held ? 2 : 0);  // given
         EXPECT_EQ(r.model.mix_order_types, held ? 1 : 0);    // given
         EXPECT_EQ(r.product().contract_in_process, held ? 5 : 7);  // kept
         EXPECT_EQ(r.machine().batch_size, held ? 3 : 6);             // kept
         EXPECT_EQ(r.machine().entered_quantity.sum, held ? 40 : 0);  // given empty
         EXPECT_EQ(r.machine().entered_quantity.count, held ? 4 : 0);
     }},
    // Days became weeks and periods: the week of the month is worked out from the clock.
    {"QX_1023", "QX_1022", [](const Counts&) { return size_t{0}; },
     [](Company& c) {
         c.model.forecast_period = 14;
         c.model.forecast_horizon = 2;
         c.model.week_of_month = 3;
     },
     [](Company& c) { c.model.week_of_month = 4; },
     [](Company& r, Company&, bool held) {
         EXPECT_EQ(r.model.forecast_period, 14);
         EXPECT_EQ(r.model.forecast_horizon, 2);
         EXPECT_EQ(r.model.week_of_month, held ? 3 : r.clock.date.day / 7 + 1);
     }},
    // The pairs and the slot flags: the records alone before; the floor reads the same.
    {"QX_1024", "QX_1023", [](const Counts& c) { return 4 * c.products + 2 * c.slots; }, [](Company&) {},
     [](Company&) {},
     [](Company& r, Company& w, bool) {
         ASSERT_EQ(r.model.product_list.count(), w.model.product_list.count());
         ASSERT_EQ(r.model.work_order_list.count(), w.model.work_order_list.count());
         for (int16_t j = 0; j < w.model.job_list.count(); ++j)
             EXPECT_EQ(r.model.job_list.Get(j)->waiting.count(), w.model.job_list.Get(j)->waiting.count()) << j;
     }},
    {"QX_1025", "QX_1024", [](const Counts& c) { return 2 * c.products; }, [](Company& c) { c.product().priority = 4; },
     [](Company& c) { c.product().priority = 6; },
     [](Company& r, Company&, bool held) { EXPECT_EQ(r.product().priority, held ? 4 : 0); }},  // given
    {"QX_1026", "QX_1025", [](const Counts&) { return size_t{2}; }, [](Company& c) { c.model.priority_policy = 1; },
     [](Company& c) { c.model.priority_policy = 1; },
     [](Company& r, Company&, bool held) { EXPECT_EQ(r.model.priority_policy, held ? 1 : 0); }},  // given
    {"QX_1031", "QX_1030", [](const Counts& c) { return 12 * c.machines; },
     [](Company& c) {
         c.machine().wip_cap = 50;
         c.machine().stored_inputs = 7;
         c.machine().finished_outputs = 8;
     },
     [](Company& c) {
         c.machine().wip_cap = 60;
         c.machine().stored_inputs = 1;
         c.machine().finished_outputs = 2;
     },
     [](Company& r, Company&, bool held) {  // given: no cap, nothing counted
         EXPECT_EQ(r.machine().wip_cap, held ? 50 : 2147483647);
         EXPECT_EQ(r.machine().stored_inputs, held ? 7 : 0);
         EXPECT_EQ(r.machine().finished_outputs, held ? 8 : 0);
     }},
    {"QX_1033", "QX_1032", [](const Counts&) { return size_t{20}; },
     [](Company& c) {
         c.model.extra_shift_from = SimTime{126, 3, 9, 0, 0};
         c.model.extra_shift_to = SimTime{126, 3, 13, 0, 0};
     },
     [](Company& c) { c.model.extra_shift_from = SimTime{126, 4, 1, 0, 0}; },
     [](Company& r, Company&, bool held) {  // kept
         EXPECT_EQ(r.model.extra_shift_from, held ? (SimTime{126, 3, 9, 0, 0}) : (SimTime{126, 4, 1, 0, 0}));
         EXPECT_EQ(r.model.extra_shift_to, held ? (SimTime{126, 3, 13, 0, 0}) : SimTime{});
     }},
    {"QX_1034", "QX_1033", [](const Counts&) { return size_t{2}; }, [](Company& c) { c.model.extra_shift_days = 2; },
     [](Company& c) { c.model.extra_shift_days = 5; },
     [](Company& r, Company&, bool held) { EXPECT_EQ(r.model.extra_shift_days, held ? 2 : 5); }},  // kept
    {"QX_1035", "QX_1034", [](const Counts& c) { return 4 + 4 * c.floor_records + 8 * c.transports; },
     [](Company& c) {
         c.model.common_part_work_orders = 0;
         c.model.position_tracking = 1;
     },
     [](Company& c) {
         c.model.common_part_work_orders = 1;
         c.model.position_tracking = 1;
     },
     [](Company& r, Company& w, bool held) {
         EXPECT_EQ(r.model.common_part_work_orders, held ? 0 : 1);  // kept
         EXPECT_EQ(r.model.position_tracking, held ? 1 : 0);        // given
         // The floor's records are widened with (0, 0) places.
         if (held) EXPECT_EQ(positions_of(r.model), positions_of(w.model));
         else EXPECT_TRUE(all_zero(positions_of(r.model)));
         EXPECT_EQ(positions_of(r.model).size(), positions_of(w.model).size());
     }},
    {"QX_1036", "QX_1035", [](const Counts&) { return size_t{4}; }, [](Company& c) { c.model.contract_factor = 1.25f; },
     [](Company& c) { c.model.contract_factor = 1.5f; },
     [](Company& r, Company&, bool held) { EXPECT_FLOAT_EQ(r.model.contract_factor, held ? 1.25f : 1.5f); }},  // kept
    {"QX_1037", "QX_1036", [](const Counts&) { return size_t{2}; }, [](Company& c) { c.model.red_line_hours = 3; },
     [](Company& c) { c.model.red_line_hours = 4; },
     [](Company& r, Company&, bool held) { EXPECT_EQ(r.model.red_line_hours, held ? 3 : 4); }},  // kept
};

class StateFileGates : public ::testing::Test {
protected:
    std::string save(const ProductionModel& model, const char* version) {
        const std::string path = folder.file("state.PRD");
        BinFile file;
        EXPECT_TRUE(file.Create(path));
        save_production_state(model, file, version);
        EXPECT_TRUE(file.Close());
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads the bytes as a file of that id; the reason when refused.
    std::string load(ProductionModel& model, const std::string& bytes, const char* version) {
        BinFile file;
        EXPECT_TRUE(file.OpenRead(folder.put("load.PRD", bytes)));
        std::string error;
        if (!read_production_state(model, file, version, error)) return error.empty() ? "refused" : error;
        // The file is read to its end, and no further.
        EXPECT_EQ(file.Tell(), file.Length());
        return {};
    }

    TempFolder folder;
};

TEST_F(StateFileGates, EachFieldIsReadFromItsIdAndKeptOrGivenBefore) {
    for (const Gate& g : kGates) {
        SCOPED_TRACE(g.id);
        Company written;
        written.run();
        g.saved(written);
        const std::string held = save(written.model, g.id);
        const std::string older = save(written.model, g.before);
        ASSERT_GT(held.size(), older.size() - 1);
        EXPECT_EQ(held.size() - older.size(), g.added(counts_of(written.model)));
        for (const bool holds : {true, false}) {
            SCOPED_TRACE(holds ? "file of the id" : "file of the id before");
            Company read;
            g.scenario(read);
            ASSERT_EQ(load(read.model, holds ? held : older, holds ? g.id : g.before), "");
            g.expect(read, written, holds);
            EXPECT_EQ(read.model.routing_option, 2);
        }
    }
}

// The floor's places exist only in files from QX_1035 on: the run must hold some for the
// table to show them dropped.
TEST_F(StateFileGates, TheRunHoldsRoutingPlacesAndTransports) {
    Company c;
    c.run();
    EXPECT_FALSE(all_zero(positions_of(c.model)));
    EXPECT_GT(counts_of(c.model).floor_records, 0u);
    EXPECT_GT(counts_of(c.model).transports, 0u);
}

// Fields every id holds come back from the oldest file; ids before QX_1018 read as the oldest.
TEST_F(StateFileGates, TheOldestFilesHoldTheFieldsEveryIdHolds) {
    Company written;
    written.run();
    written.model.set_release_policy(RELEASE_MRP);
    written.model.display_frequency_setting = 2;
    written.model.red_line_policy = 1;
    written.model.wo_planning_countdown = 4;
    written.model.default_mrp_lead_time = 3;
    written.model.next_wo_number = 17;
    written.model.shipping_buffer = 5;
    written.model.utilisation_count = 6;
    const std::string oldest = save(written.model, kOldestStateVersion);
    EXPECT_EQ(save(written.model, "QX_1017"), oldest);
    // The oldest file is the newest less every field a later id added.
    const Counts c = counts_of(written.model);
    size_t added = 0;
    for (const Gate& g : kGates) added += g.added(c);
    EXPECT_EQ(oldest.size() + added, save(written.model, kCurrentStateVersion).size());
    for (const char* id : {"QX_1012", "QX_1017"}) {
        SCOPED_TRACE(id);
        Company read;
        ASSERT_EQ(load(read.model, oldest, id), "");
        EXPECT_EQ(read.model.release_policy(), RELEASE_MRP);
        EXPECT_EQ(read.model.display_frequency_setting, 2);
        EXPECT_EQ(read.model.red_line_policy, 1);
        EXPECT_EQ(read.model.wo_planning_countdown, 4);
        EXPECT_EQ(read.model.default_mrp_lead_time, 3);
        EXPECT_EQ(read.model.next_wo_number, 17);
        EXPECT_EQ(read.model.shipping_buffer, 5);
        EXPECT_EQ(read.model.utilisation_count, 6);
        EXPECT_EQ(read.model.orders.count(), written.model.orders.count());
        EXPECT_EQ(read.model.work_order_list.count(), written.model.work_order_list.count());
        EXPECT_EQ(read.model.routing_option, 2);
    }
}

// Before QX_1024 a file holds one job record per slot: a slot left empty by a product not yet
// introduced cannot be told apart, and the file is refused rather than read out of step.
TEST_F(StateFileGates, AnEmptyJobSlotNeedsTheFlagsOfQx1024) {
    Company written;
    written.run();
    written.model.job_list.Append(nullptr);
    const struct {
        const char* id;
        const char* error;
    } cases[] = {{"QX_1024", ""}, {"QX_1023", "job slot flag disagrees with Jobs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Company read;
        read.model.job_list.Append(nullptr);
        EXPECT_EQ(load(read.model, save(written.model, c.id), c.id), c.error);
    }
}

}  // namespace
