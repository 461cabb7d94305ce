// Typed item reads of the marketing loaders.
#include "marketing/scenario_items.h"

#include <cstring>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/params.h"

namespace scenario_items {

// Reads typed values out of scenario sections and records, adding range checks to the core item
// readers. A loader fetches a section, takes its count, then reads items by number from each
// record. Bad dates and indexes go through refuse_item, whose report names the item read last, so
// it must be called before another item is read.
int16_t read_marketing_section(const ParametersFile& file, const char* name, int16_t must_exist, std::string& section) {
    int32_t length = 0;
    return read_section(file, name, section, length, must_exist);
}

int16_t read_count(std::string_view section, int16_t most, const char* limit_name) {
    std::string record;
    get_record(1, 1, section, record);
    const int16_t count = count_item(1, record);
    // The limit passed is one higher so that a count equal to most is still accepted.
    check_limit(count, most + 1, limit_name);
    return count;
}

int16_t short_item(int16_t n, std::string_view record) { return get_item_as<int16_t>(n, record); }

int16_t count_item(int16_t n, std::string_view record) {
    // The upper bound makes the cast to 16 bits lossless.
    return static_cast<int16_t>(get_item_count(n, record, 0, INT16_MAX));
}

float float_item(int16_t n, std::string_view record) { return get_item_float(n, record); }

std::string text_item(int16_t n, std::string_view record, size_t room) {
    std::string text;
    get_item(n, record, text);
    if (text.size() > room) text.resize(room);
    return text;
}

SimTime date_item(int16_t n, std::string_view record) {
    std::string text;
    get_item(n, record, text);
    SimTime date;
    if (!parse_date_ddmmyy(text, date)) refuse_item();
    return date;
}

int16_t index_item(int16_t n, std::string_view record, int16_t count) {
    // Read in 32 bits and checked before narrowing; 65537 cut to 16 bits would pass as 1.
    int32_t value = get_item_long(n, record);
    if (value < 0 || value >= count) refuse_item();
    return static_cast<int16_t>(value);
}

void refuse_item() { data_loading_error(kMissingItem); }

void copy_text(char* field, size_t size, const std::string& text) {
    // One byte is kept for the terminator, so a field of 8 takes 7 characters. size must be at
    // least 1, since size - 1 wraps at 0.
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace scenario_items
