// A machine built from its topic of the "RMachines" section.
#include "core/format_text.h"
#include "core/heap.h"
#include "core/scaling.h"
#include "production/floor/floor_stops.h"
#include "core/number_casts.h"
#include "production/floor/r_machine.h"
#include "production/floor/scenario_rows.h"

namespace {
constexpr const char* section = "RMachines";
// Besides one record per unit: the machine row, two distributions and three histories.
constexpr int16_t records_besides_units = 6;
}  // namespace

// Units are appended, so the machine must not hold any when this runs.
void RMachine::load_row(std::string_view body, uint8_t machine_index) {
    // Topics are offset by two: machine 0 is read from topic 2. Record 1 of the topic is the
    // machine row.
    const int16_t topic = static_cast<int16_t>(machine_index + 2);
    ScenarioRecord row = read_scenario_record(section, body, topic, 1);
    index = machine_index;

    x = wrap_u16(scale_x(item_i16(row, 1)));
    int16_t design_y = item_i16(row, 2);
    y = wrap_u16(scale_y(design_y));
    y_alternative = wrap_u16(scale_y_guided(design_y));
    box_colour = item_u8(row, 3);
    text_colour = item_u8(row, 4);
    unit_colour = item_u8(row, 5);
    item6 = item_u16(row, 6);
    // Capacity is read at full width so the range check sees the real number; 65536 narrowed to 16
    // bits first would turn into 0.
    int32_t capacity = item_long(row, 7);
    breaks_per_week = item_u16(row, 8);
    break_minutes = item_u16(row, 9);
    int32_t unit_count = item_count(row, 10, INT32_MIN, INT32_MAX);
    name = item_text(row, 11);
    setup_minutes = item_u16(row, 12);
    dispatch_rule = item_from_one(row, 13);
    saved_rule = dispatch_rule;
    acceptance = item_from_one(row, 14);
    schedule_option = item_from_one(row, 15);
    unit_price = item_long(row, 16);
    delivery_months = item_u16(row, 17);
    int32_t most_units = item_count(row, 18, INT32_MIN, INT32_MAX);
    // Shorter rows are accepted: without item 19 the batch size equals the capacity, and without
    // item 20 the cap is -1, which becomes "no cap" below.
    int32_t typical_batch = row.items >= 19 ? item_long(row, 19) : capacity;
    int32_t cap = row.items >= 20 ? item_long(row, 20) : -1;

    // Every job keeps one slot per unit, four of them.
    if (unit_count < 0 || unit_count > max_machine_units)
        refuse_record(row, format_text("machine of %d units (at most 4)", static_cast<int>(unit_count)).c_str());
    if (most_units < 0 || most_units > max_machine_units)
        refuse_record(row, format_text("machine of at most %d units (4 the most)", static_cast<int>(most_units)).c_str());
    if (name.size() > 2) refuse_record(row, "machine name longer than 2 characters");
    // A batch job's minutes per unit divide by the batch size.
    if (capacity < 1 || capacity > 65535 || typical_batch < 1 || typical_batch > 65535)
        refuse_record(row, "batch capacity and batch size must be 1 or more");
    // The count must match exactly because later records are found by position after the units: 2
    // units need 8 records.
    int16_t held = topic_record_count(body, topic);
    if (held != unit_count + records_besides_units)
        refuse_record(row, format_text("machine topic of %d records for %d units", static_cast<int>(held),
                                       static_cast<int>(unit_count))
                               .c_str());

    // The range checks above guarantee that these narrowing casts lose nothing.
    batch_capacity = static_cast<uint16_t>(capacity);
    batch_size = static_cast<uint16_t>(typical_batch);
    max_units = static_cast<uint8_t>(most_units);
    // A negative cap becomes the largest 32-bit value, while a cap of 0 stays 0.
    wip_cap = cap < 0 ? 2147483647 : cap;

    // Unit k sits in record 1 + k, and the append order gives it slot k - 1.
    for (int16_t k = 1; k <= unit_count; ++k) {
        ScenarioRecord unit_row = read_scenario_record(section, body, topic, static_cast<int16_t>(1 + k));
        RUnit* u = heap_new<RUnit>(item_byte(unit_row, 1, "unit's job"));
        if (!u) stop_floor_memory("LOADING M_Units");
        add_scenario_unit(u);
    }
    // With 2 units in records 2 and 3, the breakdown table is record 4, the times table 5 and the
    // histories 6 to 8.
    const int16_t tables_at = static_cast<int16_t>(unit_count + 2);
    break_table.load_row(read_scenario_record(section, body, topic, tables_at));
    times_table.load_row(read_scenario_record(section, body, topic, static_cast<int16_t>(tables_at + 1)));

    // This order is the order of the history records; swapping two entries would exchange their
    // shares.
    float* histories[3] = {setup_history, break_history, idle_history};
    for (int16_t h = 0; h < 3; ++h) {
        ScenarioRecord history = read_scenario_record(section, body, topic, static_cast<int16_t>(tables_at + 2 + h));
        for (int16_t k = 0; k < 12; ++k) histories[h][k] = item_float(history, static_cast<int16_t>(k + 1));
    }
    // This has to come last, since the production history is derived from the three rows just
    // read.
    complete_histories();
}
