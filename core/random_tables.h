#pragma once
// Named random outcome tables: cumulative thresholds on the generator's scale (0 to 32767)
// and the outcome of each bucket, at most five tables shared by the whole program.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int16_t kMaxRandTables = 5;
inline constexpr int16_t kMaxRandValues = 20;
inline constexpr size_t kMaxRandTableName = 80;
inline constexpr char kRandomTablesFileName[] = "qxtables.tbl";

struct RandTable {
    std::string name;  // matched without regard to case
    int16_t thresholds[kMaxRandValues] = {};
    int16_t outcomes[kMaxRandValues] = {};
    int16_t count = 0;
};

// Empties the store.
void clear_random_tables();

// The one way into the store: a table of 1 to 20 thresholds with as many outcomes and a name
// of at most 80 characters is stored and 1 answered; anything else is refused with 0. A sixth
// table stops the program ("MAX_TABLES") before anything of it is stored.
int16_t store_random_table(std::string_view name, std::span<const int16_t> thresholds,
                           std::span<const int16_t> outcomes);

// Reads the random tables file (in the current folder unless a path is given) into an emptied
// store: 1 on success; 0 when the file cannot be read or a table in it is malformed (a name
// line without ']', a name over 80 characters, a list of more than 20 values or not ended by
// ';', outcomes not as many as thresholds).
int16_t load_random_tables_file(std::string_view path = kRandomTablesFileName);

int16_t random_table_count();
// The first table of that name without regard to case; null when none.
const RandTable* find_random_table(std::string_view name);

// One random number drawn; the outcome of the first bucket that holds it, or -2 when it lies
// at or above the last threshold. A name no table bears stops the program at once.
double draw_random_table(std::string_view name);

// The same single draw for callers that use the outcome as a quantity: where no bucket holds
// the number, the table's last outcome.
double draw_random_outcome(std::string_view name);
