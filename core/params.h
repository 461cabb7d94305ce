#pragma once
// The parameters-file reader: a scenario's (or the learning file's) sections, topics ('$'),
// records ('@') and items ('^'), the "Data Loading Error" stop, and the writers that put
// values back into a parameters text.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/named_list.h"

// One section of the index: its name, the offset of its body's first '^' in the normalised
// text, and the body's length up to the next entry's offset (the last entry has none).
struct FileIndexEntry {
    std::string name;
    int32_t offset = 0;
    int32_t length = 0;
};
using FileIndexList = NamedListOf<FileIndexEntry>;

// An open parameters file: its bytes as text mode delivers them (still coded when the file
// is), whether they are coded, and the section index the loader builds over them.
class ParametersFile {
public:
    ParametersFile();
    // Reads the whole file and tells whether it is coded; false when it cannot be read.
    bool load(std::string_view path);
    // A text already in memory (normalised), coded or not.
    void set_text(std::string text, bool coded);

    const std::string& text() const { return m_text; }
    bool coded() const { return m_coded; }
    FileIndexList& index() { return m_index; }
    const FileIndexList& index() const { return m_index; }

private:
    std::string m_text;
    bool m_coded = false;
    FileIndexList m_index;
};

enum DataLoadingErrorKind : int16_t { kMissingSection = 0, kMissingRecord = 1, kMissingItem = 2 };

// The body of the named section (exact, case-sensitive; the index's last entry, the closing
// "END OF FILE", is never one), decoded when the file is coded: 1 with the body and its
// length. A name not there gives 0, the section and length untouched, when not required;
// a required one stops the program with a missing SECTION.
int16_t read_section(const ParametersFile& file, std::string_view name, std::string& section, int32_t& length,
                     int16_t must_exist);

// Record r of topic t (both from 1): the text after the delimiter that ends the record before
// it (or from the topic's start) up to its '@'. Answers its number of items. A topic or record
// not there stops the program with a missing RECORD; asking one record past a topic's last,
// in a text written line by line, gives the next topic's first record (the loaders check
// their counts).
int16_t get_record(int16_t topic, int16_t record, std::string_view section, std::string& out);
// The same in the body of the section named, read earlier than the one read last: its name
// goes into any report that follows, not the last section read.
int16_t get_record(std::string_view section_name, int16_t topic, int16_t record, std::string_view section,
                   std::string& out);

// Item n (from 1): the text between the n-th '^' and the next. A missing item stops the
// program with a missing ITEM.
const std::string& get_item(int16_t n, std::string_view record, std::string& out);
// Item n as a whole number. The number its text spells must be one the whole-number reading
// takes as written and fit 32 bits: "99999999999" or "1e308" stop the program with the ITEM
// report rather than load as a limit or as 1. A text that holds no number reads as 0.
int32_t get_item_long(int16_t n, std::string_view record);
// Item n as a whole number stored in a field of [lo, hi]; one that does not fit stops the program
// with the ITEM report instead of wrapping in the field.
int32_t get_item_in(int16_t n, std::string_view record, int32_t lo, int32_t hi);
template <typename Field>
Field get_item_as(int16_t n, std::string_view record) {
    return static_cast<Field>(get_item_in(n, record, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max()));
}
// A count in item n: as get_item_in, and a text that holds no number (a letter where the count
// belongs) stops the program with the ITEM report instead of reading as no entries.
int32_t get_item_count(int16_t n, std::string_view record, int32_t lo, int32_t hi);
double get_item_double(int16_t n, std::string_view record);
// Item n stored as a float: a value beyond a float's range stops the program with the ITEM report.
float get_item_float(int16_t n, std::string_view record);
char get_item_char(int16_t n, std::string_view record);  // 0 for an empty item

// The checks behind the typed readers, on an item's text: the whole number it holds when it
// fits [lo, hi] (with `need_digits`, a text without digits does not), and the float it holds when
// a float can keep it.
std::optional<int32_t> whole_item_in(std::string_view text, int32_t lo, int32_t hi, bool need_digits = false);
std::optional<float> float_item_value(std::string_view text);
// A float read from item n of the record read last, truncated into a field of [lo, hi]; a value
// that is no number or does not fit stops the program with the ITEM report naming item n.
int32_t item_float_to_int(float value, int16_t n, int32_t lo, int32_t hi);

int16_t count_items(std::string_view record);  // '^' less one, never below 0
int16_t count_records(std::string_view text);  // number of '@'

// Shows the report naming what was asked for last, then ends the program with exit code 1.
[[noreturn]] void data_loading_error(int16_t kind);
// The ITEM report for item n of the record read last, or of the record named.
[[noreturn]] void refuse_item(int16_t n);
// The SECTION report for a section name the file lacks, as a missing closing "END OF FILE".
[[noreturn]] void refuse_section(std::string_view name);
[[noreturn]] void refuse_item_at(std::string_view section, int16_t topic, int16_t record, int16_t n);

// ---- Writers ------------------------------------------------------------------------------

// Replaces, in a whole parameters text, record r of topic t of the section whose header line
// equals header (as "[RMachines]"): from after the line break that follows the delimiter
// before the record, up to and including its '@'. False, the text unchanged, when the header,
// topic or record is not there.
bool replace_record(std::string& file_text, std::string_view header, int16_t topic, int16_t record,
                    std::string_view new_record);
void format_float_items(std::span<const float> values, std::string& out);    // "^%0.1f" each
void format_short_items(std::span<const int16_t> values, std::string& out);  // "^%d" each
void end_record(std::string& record);                                       // appends "^@"
void append_line(std::string& buffer, std::string_view text);               // "\n" + text
