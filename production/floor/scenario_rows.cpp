#include "production/floor/scenario_rows.h"

#include "core/fields.h"
#include "core/format_text.h"
#include "core/params.h"
#include "production/floor/scenario_refusal.h"

ScenarioRecord read_scenario_record(const char* section, std::string_view body, int16_t topic, int16_t record) {
    ScenarioRecord r;
    r.section = section;
    r.topic = topic;
    r.record = record;
    r.items = get_record(topic, record, body, r.text);
    return r;
}

int16_t topic_record_count(std::string_view body, int16_t topic) {
    std::string text;
    if (!get_field(body, topic, text, '$')) return 0;
    return count_records(text);
}

int32_t item_long(const ScenarioRecord& r, int16_t n) { return get_item_long(n, r.text); }
double item_double(const ScenarioRecord& r, int16_t n) { return get_item_double(n, r.text); }
char item_char(const ScenarioRecord& r, int16_t n) { return get_item_char(n, r.text); }

std::string item_text(const ScenarioRecord& r, int16_t n) {
    std::string out;
    get_item(n, r.text, out);
    return out;
}

uint8_t item_byte(const ScenarioRecord& r, int16_t n, const char* what) {
    int32_t v = item_long(r, n);
    if (v < 0 || v > 255) refuse_record(r, format_text("%s %d does not fit in 8 bits", what, static_cast<int>(v)).c_str());
    return static_cast<uint8_t>(v);
}

void refuse_record(const ScenarioRecord& r, const char* reason) { refuse_scenario(r.section, r.topic, r.record, reason); }
