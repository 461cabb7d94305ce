// A job built from its topic of the "RJobs" section.
#include "core/format_text.h"
#include "core/heap.h"
#include "production/floor/floor_stops.h"
#include "core/number_casts.h"
#include "production/floor/r_job.h"
#include "production/floor/scenario_rows.h"

namespace {
constexpr const char* section = "RJobs";
// Besides one record per input: the job row, the input count and the output.
constexpr int16_t records_besides_inputs = 3;
}  // namespace

// Topics start at 2, so the job of index 0 reads topic 2. Within a topic, record 1 is the job row,
// record 2 the input count, then come the inputs and last the output.
void RJob::load_row(std::string_view body, uint8_t job_index) {
    const int16_t topic = static_cast<int16_t>(job_index + 2);
    set_index(job_index);

    ScenarioRecord head = read_scenario_record(section, body, topic, 1);
    batch = item_i16(head, 1);
    // Going through signed char gives the same value whether or not plain char is signed: code 200
    // becomes -56. The input positions below keep their column as an unsigned byte instead.
    column = static_cast<int16_t>(static_cast<signed char>(item_char(head, 2)));
    row = item_u8(head, 3);
    minutes_per_load = item_u16(head, 4);
    machine_index = item_i16(head, 5);
    product_index = item_i16(head, 6);

    ScenarioRecord count_row = read_scenario_record(section, body, topic, 2);
    int32_t count = item_count(count_row, 1, INT32_MIN, INT32_MAX);
    if (count < 0 || count > 255)
        refuse_record(count_row, format_text("job of %d inputs (0 to 255)", static_cast<int>(count)).c_str());
    int16_t held = topic_record_count(body, topic);
    // A job of 2 inputs must have exactly 5 records. A count that disagrees with the topic would
    // otherwise make an input be read as the output, or the reverse.
    if (held != count + records_besides_inputs)
        refuse_record(count_row, format_text("job topic of %d records for %d inputs", static_cast<int>(held),
                                             static_cast<int>(count))
                                     .c_str());

    for (int16_t n = 0; n < count; ++n) {
        ScenarioRecord in = read_scenario_record(section, body, topic, static_cast<int16_t>(3 + n));
        int32_t per_unit = item_long(in, 3);
        // Kits in the store are counted by dividing by it.
        if (per_unit < 1 || per_unit > 65535) refuse_record(in, "input quantity per unit must be 1 or more");
        RInp* input = heap_new<RInp>();
        if (!input) stop_floor_memory("VAR:RInp,RJob(..)");
        input->kind = item_i16(in, 1);
        input->index = item_byte(in, 2, "input index");
        input->quantity_per_unit = static_cast<uint16_t>(per_unit);
        input->mrp_lead = item_i16(in, 6);
        inputs.Append(input);
        RInp_Pos* pos = heap_new<RInp_Pos>();
        if (!pos) stop_floor_memory("VAR:pos,RJob(...)");
        // Both lists grow together, so the position at place n belongs to the input at place n.
        pos->input = static_cast<uint8_t>(n);
        pos->column = static_cast<uint8_t>(item_char(in, 4));
        pos->row = item_u8(in, 5);
        input_positions.Append(pos);
    }

    // Follows the last input: with 2 inputs it is record 5.
    ScenarioRecord out = read_scenario_record(section, body, topic, static_cast<int16_t>(count + 3));
    output_kind = item_i16(out, 1);
    output_index = item_byte(out, 2, "output index");
}
