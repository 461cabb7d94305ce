/*
 * Keeps a small fixed store of threshold and outcome lists, fills it from a text file and answers
 * random draws from it. Loading empties the store, then walks the text from one '[' to the next,
 * reading a name and two lists and handing them to the storing function, which checks their shape.
 * A draw finds its table by name, takes one number from the generator and turns the bucket it
 * falls in into an outcome. Lookups return pointers into the shared array, so clearing or
 * reloading changes what an earlier pointer shows.
 */
#include "core/random_tables.h"

#include <vector>

#include "core/fatal.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "plat/random.h"

namespace {

namespace msg {
constexpr const char* limit_name = "MAX_TABLES";
constexpr const char* not_found = "Rand table not found %s";
}  // namespace msg

// Only the first g_table_count entries are live; lookups never go past them.
RandTable g_tables[kMaxRandTables];
int16_t g_table_count = 0;

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads one list of the file from pos: decimal integers, each followed by exactly one
// character, the last by ';'. False for a list of more than 20 values, a value that is not a
// number or does not fit the table's 16 bits, or a file ending inside the list.
bool read_value_list(std::string_view text, size_t& pos, std::vector<int16_t>& values) {
    values.clear();
    for (;;) {
        while (pos < text.size() && is_blank(text[pos])) ++pos;
        size_t start = pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
        size_t digits = pos;
        int64_t value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Growth stops once the value reaches 100000, so a long run of digits cannot overflow.
            // "1234567890" stays at 123456, which is still too big for 16 bits and is refused
            // below.
            if (value < 100000) value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        // A number must have a digit and a character after it, so a lone sign or a file ending
        // right after the digits fails.
        if (pos == digits || pos >= text.size()) return false;
        if (text[start] == '-') value = -value;
        if (value < INT16_MIN || value > INT16_MAX) return false;
        if (values.size() == static_cast<size_t>(kMaxRandValues)) return false;
        values.push_back(static_cast<int16_t>(value));
        // Whatever follows the digits is consumed as the separator. "10, 20;" reads as two values,
        // but in "10 , 20;" the blank is the separator and the comma then fails as a number.
        if (text[pos++] == ';') return true;
    }
}

// The first bucket holding r, -1 when none does.
int bucket_of(const RandTable& table, int r) {
    int previous = 0;
    for (int i = 0; i < table.count; ++i) {
        // Buckets include their lower bound and exclude their threshold: with thresholds 100 and
        // 300, 99 falls in bucket 0, 100 in bucket 1 and 300 in none.
        if (previous <= r && r < table.thresholds[i]) return i;
        previous = table.thresholds[i];
    }
    return -1;
}

const RandTable& table_or_stop(std::string_view name) {
    const RandTable* table = find_random_table(name);
    // This call must not return, since the next line dereferences the pointer.
    if (!table) fatal_error_now(format_text(msg::not_found, std::string(name).c_str()).c_str());
    return *table;
}

}  // namespace

void clear_random_tables() {
    for (RandTable& t : g_tables) t = RandTable{};
    g_table_count = 0;
}

int16_t store_random_table(std::string_view name, std::span<const int16_t> thresholds,
                           std::span<const int16_t> outcomes) {
    // The limit is tested before the shape, so with a full store even a table that would be
    // refused with 0 meets the limit first.
    check_limit(g_table_count, kMaxRandTables, msg::limit_name);
    if (name.size() > kMaxRandTableName || thresholds.empty() ||
        thresholds.size() > static_cast<size_t>(kMaxRandValues) || outcomes.size() != thresholds.size())
        return 0;
    RandTable& table = g_tables[g_table_count];
    table = RandTable{};
    table.name.assign(name);
    for (size_t i = 0; i < thresholds.size(); ++i) {
        table.thresholds[i] = thresholds[i];
        table.outcomes[i] = outcomes[i];
    }
    table.count = static_cast<int16_t>(thresholds.size());
    // Counted only after the entry is filled; a refused table leaves the store as it was.
    ++g_table_count;
    return 1;
}

int16_t load_random_tables_file(std::string_view path) {
    // Emptied before the file is read, so a failed read leaves no tables. A malformed table
    // further on leaves those stored before it in place.
    clear_random_tables();
    std::string text;
    if (!read_text_file(path, text)) return 0;
    std::vector<int16_t> thresholds, outcomes;
    size_t pos = 0;
    for (;;) {
        size_t open = text.find('[', pos);
        // Running out of '[' is the normal end, so a readable file without tables also gives 1.
        if (open == std::string::npos) return 1;
        size_t line_end = text.find('\n', open);
        if (line_end == std::string::npos) line_end = text.size();
        size_t close = text.find(']', open);
        if (close == std::string::npos || close > line_end) return 0;
        std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
        if (name.size() > kMaxRandTableName) return 0;
        // Anything after ']' on the name line is skipped; the list reader passes over the newline
        // itself.
        pos = line_end;
        if (!read_value_list(text, pos, thresholds) || !read_value_list(text, pos, outcomes)) return 0;
        if (!store_random_table(name, thresholds, outcomes)) return 0;
    }
}

int16_t random_table_count() { return g_table_count; }

const RandTable* find_random_table(std::string_view name) {
    for (int16_t i = 0; i < g_table_count; ++i)
        if (same_ignoring_case(g_tables[i].name, name)) return &g_tables[i];
    return nullptr;
}

double draw_random_table(std::string_view name) {
    const RandTable& table = table_or_stop(name);
    int bucket = bucket_of(table, plat::rand());
    return bucket < 0 ? -2.0 : table.outcomes[bucket];
}

double draw_random_outcome(std::string_view name) {
    const RandTable& table = table_or_stop(name);
    int bucket = bucket_of(table, plat::rand());
    // Storing refuses empty tables, so count is at least 1 and the last index is valid.
    return table.outcomes[bucket < 0 ? table.count - 1 : bucket];
}
