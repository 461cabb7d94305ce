#pragma once
// The parameters-file reader: a scenario's (or the learning file's) sections, topics ('$'),
// records ('@') and items ('^'), the "Data Loading Error" stop, and the writers that put
// values back into a parameters text.
#include <cstdint>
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

// Item n (from 1): the text between the n-th '^' and the next. A missing item stops the
// program with a missing ITEM.
const std::string& get_item(int16_t n, std::string_view record, std::string& out);
int32_t get_item_long(int16_t n, std::string_view record);
double get_item_double(int16_t n, std::string_view record);
char get_item_char(int16_t n, std::string_view record);  // 0 for an empty item

int16_t count_items(std::string_view record);  // '^' less one, never below 0
int16_t count_records(std::string_view text);  // number of '@'

// Shows the report naming what was asked for last, then ends the program with exit code 1.
[[noreturn]] void data_loading_error(int16_t kind);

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
