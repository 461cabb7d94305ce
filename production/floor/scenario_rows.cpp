/*
 * Fetches a record's text together with its place, then converts single items on demand into the
 * types the model keeps. The whole-number readers go through whole_item with limits that match
 * their result type, so the casts after it lose nothing. Text that gives no acceptable number
 * there is refused by section, topic, record and item number.
 */
#include "production/floor/scenario_rows.h"

#include "core/fields.h"
#include "core/format_text.h"
#include "core/params.h"
#include "production/floor/scenario_refusal.h"

ScenarioRecord read_scenario_record(const char* section, std::string_view body, int16_t topic, int16_t record) {
    ScenarioRecord r;
    // Only the pointer is kept, so the section name must outlive the record.
    r.section = section;
    r.topic = topic;
    r.record = record;
    r.items = get_record(section, topic, record, body, r.text);
    return r;
}

int16_t topic_record_count(std::string_view body, int16_t topic) {
    std::string text;
    // A topic that is not found counts as 0 records.
    if (!get_field(body, topic, text, '$')) return 0;
    return count_records(text);
}

namespace {

int32_t whole_item(const ScenarioRecord& r, int16_t n, int32_t lo, int32_t hi, bool count) {
    std::string text;
    get_item(n, r.text, text);
    const std::optional<int32_t> value = whole_item_in(text, lo, hi, count);
    // This call must not return: nothing else guards the dereference of an empty value below.
    if (!value) refuse_item_at(r.section, r.topic, r.record, n);
    return *value;
}

}  // namespace

int32_t item_long(const ScenarioRecord& r, int16_t n) { return whole_item(r, n, INT32_MIN, INT32_MAX, false); }
int32_t item_in(const ScenarioRecord& r, int16_t n, int32_t lo, int32_t hi) { return whole_item(r, n, lo, hi, false); }
int16_t item_i16(const ScenarioRecord& r, int16_t n) { return static_cast<int16_t>(item_in(r, n, INT16_MIN, INT16_MAX)); }
uint16_t item_u16(const ScenarioRecord& r, int16_t n) { return static_cast<uint16_t>(item_in(r, n, 0, UINT16_MAX)); }
uint8_t item_u8(const ScenarioRecord& r, int16_t n) { return static_cast<uint8_t>(item_in(r, n, 0, UINT8_MAX)); }
int16_t item_from_one(const ScenarioRecord& r, int16_t n) {
    // The limits sit one higher than 16 bits allow so that the result fits after the subtraction:
    // 1 becomes 0 and 32768 becomes 32767.
    return static_cast<int16_t>(item_in(r, n, INT16_MIN + 1, INT16_MAX + 1) - 1);
}
int32_t item_count(const ScenarioRecord& r, int16_t n, int32_t lo, int32_t hi) { return whole_item(r, n, lo, hi, true); }
double item_double(const ScenarioRecord& r, int16_t n) { return get_item_double(n, r.text); }

float item_float(const ScenarioRecord& r, int16_t n) {
    std::string text;
    get_item(n, r.text, text);
    const std::optional<float> value = float_item_value(text);
    if (!value) refuse_item_at(r.section, r.topic, r.record, n);
    return *value;
}
char item_char(const ScenarioRecord& r, int16_t n) { return get_item_char(n, r.text); }

std::string item_text(const ScenarioRecord& r, int16_t n) {
    std::string out;
    get_item(n, r.text, out);
    return out;
}

uint8_t item_byte(const ScenarioRecord& r, int16_t n, const char* what) {
    // Read at full 32-bit range first, so that the refusal can quote the number itself, such as
    // 300, after the caller's label.
    int32_t v = item_long(r, n);
    if (v < 0 || v > 255) refuse_record(r, format_text("%s %d does not fit in 8 bits", what, static_cast<int>(v)).c_str());
    return static_cast<uint8_t>(v);
}

void refuse_record(const ScenarioRecord& r, const char* reason) { refuse_scenario(r.section, r.topic, r.record, reason); }
