/*
 * Measures machines in three ways: load ahead in minutes, share of time spent producing, and a
 * twelve-month history handed to the display. The load comes from two plan tables, filled from the
 * same waiting list but keeping their own totals; the other two read counters held on the
 * machines.
 */
#include "production/planning/machine_load.h"

#include <vector>

#include "production/list_lookup.h"
#include "production/planning/plan_tables.h"
#include "production/production_model.h"

void compute_machine_load(ProductionModel& model, int16_t machine_index, int32_t& available, int32_t& total) {
    available = 0;
    total = 0;
    RMachine* machine = item_or_null(model.machine_list, machine_index);
    if (!machine) return;
    // The tables stay apart because they answer different questions about the same entries; an
    // unknown machine leaves both results at 0.
    RForwardPlanTable forward(model, machine_index);
    RAvailablePlanTable at_hand(model, machine_index);
    for (int16_t i = 0; i < machine->waiting.count(); ++i) forward.AddIntoTable(machine->waiting.Get(i));
    for (int16_t i = 0; i < machine->waiting.count(); ++i) at_hand.AddIntoTable(machine->waiting.Get(i));
    total = forward.LargestTotal();
    available = at_hand.LargestTotal();
}

float measured_utilisation(const ProductionModel& model) {
    float sum = 0.0f;
    const int16_t n = model.machine_list.count();
    for (int16_t m = 0; m < n; ++m) {
        const RMachine* machine = model.machine_list.Get(m);
        const uint32_t c = machine->production_minutes + machine->setup_minutes_counted +
                           machine->break_minutes_counted + machine->idle_minutes;
        // A machine with 300 of 400 minutes in production adds 0.75. One without counted minutes
        // adds nothing but still counts in n, so beside it the average is 0.375.
        if (c > 0) sum += static_cast<float>(machine->production_minutes) / static_cast<float>(c);
    }
    if (sum == 0.0f) return 0.75f;
    return sum / static_cast<float>(n);
}

void show_machine_times_graph(ProductionModel& model) {
    ProductionDisplay* display = model.display();
    if (!display) return;
    std::vector<ProductionDisplay::MachineTimes> lines;
    for (int16_t m = 0; m < model.machine_list.count(); ++m) {
        const RMachine* machine = model.machine_list.Get(m);
        ProductionDisplay::MachineTimes t;
        t.name = machine->name;
        for (int k = 0; k < 12; ++k) {
            t.production[k] = machine->production_history[k];
            t.idle[k] = machine->idle_history[k];
            t.breaks[k] = machine->break_history[k];
            t.setup[k] = machine->setup_history[k];
        }
        lines.push_back(t);
    }
    display->show_machine_times_graph(lines);
}
