// Machine loads in minutes, the average utilisation and the Machine Times Graph.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "production/planning/machine_load.h"
#include "recording_display.h"

namespace {

struct MachineLoadTest : ::testing::Test, ModelFixture {
    MachineLoadTest() { build_company(); }
};

TEST_F(MachineLoadTest, NoWorkGivesNoLoadAndWorkWithoutKitsNoAvailableMinutes) {
    // Starting at -1 shows that both results are written even when there is no load.
    int32_t available = -1, total = -1;
    compute_machine_load(model, 1, available, total);
    EXPECT_EQ(available, 0);
    EXPECT_EQ(total, 0);
    model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.create_work_orders(1);
    compute_machine_load(model, 1, available, total);
    EXPECT_EQ(available, 0);
    // The total counts released work whether or not its material is there: 2 units at J2's 3
    // minutes each. The available minutes count only units whose kit is complete.
    EXPECT_EQ(total, 2 * 3);
    // Kits for one unit at hand.
    RJob& j2 = *model.job_list.Get(1);
    // The kit must be stored under the work order and route position of the waiting entry. One
    // unit of A1 takes 1 BB and 2 C1, so these two calls complete exactly one kit, worth 3
    // minutes.
    const RWaiting_WO_Data* e = j2.machine->find_waiting_entry(&j2, model.work_order_list.Get(0));
    j2.add_to_store(e->record->work_order, ITEM_RAW_MATERIAL, 1, 1, e->record->pos);
    j2.add_to_store(e->record->work_order, ITEM_PRODUCT, 1, 2, e->record->pos);
    compute_machine_load(model, 1, available, total);
    EXPECT_EQ(available, 3);
    j2.store.RemoveAll();
    // No active units: nothing placed.
    model.machine_list.Get(1)->active_units = 0;
    compute_machine_load(model, 1, available, total);
    EXPECT_EQ(total, 0);
}

TEST_F(MachineLoadTest, AverageUtilisationStoredUpToTwoMeasuredAbove) {
    struct Case {
        const char* name;
        float stored;
        uint32_t production0, idle0;
        float expected;
    };
    // A stored value up to and including 2.0 is returned as it is. Above that the figure is
    // measured: M0 ran 30 of 40 minutes, 0.75, and M1 without any minutes still counts as a
    // machine, giving 0.375. If no machine has minutes, the result is 0.75.
    const Case cases[] = {
        {"start value", 0.75f, 30, 10, 0.75f},
        {"two", 2.0f, 30, 10, 2.0f},
        {"no mean yet: measured, the idle machine in the divisor", 2147483648.0f, 30, 10, 0.75f / 2.0f},
        {"no machine ran", 2147483648.0f, 0, 0, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.average_utilisation = c.stored;
        model.machine_list.Get(0)->production_minutes = c.production0;
        model.machine_list.Get(0)->idle_minutes = c.idle0;
        EXPECT_FLOAT_EQ(model.get_average_utilisation(), c.expected);
    }
}

TEST_F(MachineLoadTest, MachineTimesGraphHandsEveryMachinesFourHistories) {
    RecordingDisplay display;
    model.set_display(&display);
    model.machine_list.Get(1)->production_history[11] = 60.0f;
    model.machine_list.Get(1)->idle_history[11] = 25.0f;
    model.machine_list.Get(1)->break_history[11] = 10.0f;
    model.machine_list.Get(1)->setup_history[11] = 5.0f;
    show_machine_times_graph(model);
    // M0 is handed over as well, although only M1 was given figures.
    ASSERT_EQ(display.times.size(), 2u);
    EXPECT_EQ(display.times[1].name, "M1");
    EXPECT_EQ(display.times[1].production[11], 60.0f);
    EXPECT_EQ(display.times[1].idle[11], 25.0f);
    EXPECT_EQ(display.times[1].breaks[11], 10.0f);
    EXPECT_EQ(display.times[1].setup[11], 5.0f);
    // The display is local to this test while the model lives on in the fixture, so the pointer is
    // withdrawn before it goes out of scope.
    model.set_display(nullptr);
}

}  // namespace
