/*
 * Cuts a parameters text down step by step: a section's body is found through the index and
 * decoded, a record is cut from the body, an item from the record, and the item's text is
 * converted under a range check. Each step notes in g_last what it was asked for, so that a
 * failure deep in a conversion can still name its place before the program ends. Loading leaves
 * the index empty, and it must be filled through index() before any section can be found. The
 * writers go the other way, building item texts and putting a finished record back into a whole
 * text.
 */
#include "core/params.h"

#include <cmath>

#include "core/fatal.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/number_casts.h"
#include "core/number_text.h"
#include "core/text_coding.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {

namespace msg {
constexpr const char* caption = "Data Loading Error";
constexpr const char* unable = "\n Data loading error - unable to load %s\n";
constexpr const char* section = "\n Section name : %s";
constexpr const char* topic = "\n Topic num : %d";
constexpr const char* record = "\n Record num : %d";
constexpr const char* item = "\n Item num : %d";
// Indexed by DataLoadingErrorKind, so the order must follow that enum.
constexpr const char* kinds[] = {"SECTION", "RECORD", "ITEM"};
}  // namespace msg

// What was asked for last, for the report.
struct LastAsked {
    std::string section;
    int16_t topic = 0;
    int16_t record = 0;
    int16_t item = 0;
};
// One instance serves all files and readers. A report is right only if the section, record and
// item were asked for in that order; after reading another section, use the get_record that takes
// a section name.
LastAsked g_last;

constexpr size_t npos = std::string_view::npos;

// The position just after the count-th occurrence of c from pos, or npos.
size_t skip_past(std::string_view text, size_t pos, char c, int count) {
    // A count of 0 or less returns pos unchanged, which is how topic 1 starts at the beginning of
    // the body.
    for (int i = 0; i < count; ++i) {
        size_t found = text.find(c, pos);
        if (found == npos) return npos;
        pos = found + 1;
    }
    return pos;
}

}  // namespace

// Room for 10 entries, growing by 5; the owner flag of 1 makes the list delete its entries when it
// is destroyed.
ParametersFile::ParametersFile() : m_index(10, 5, 1, "FileIndex") {}

bool ParametersFile::load(std::string_view path) {
    // The old entries hold offsets into the text about to be replaced. They go even when the read
    // fails, which leaves an empty, uncoded file.
    m_index.RemoveAll();
    m_coded = false;
    if (!read_text_file(path, m_text)) {
        m_text.clear();
        return false;
    }
    // Line ends written as a lone CR are line ends too; the coding keeps CR and LF as they are,
    // so this holds for a coded file as well, and the coding test then sees the first line.
    for (size_t i = 0; i < m_text.size(); ++i)
        if (m_text[i] == '\r' && (i + 1 == m_text.size() || m_text[i + 1] != '\n')) m_text[i] = '\n';
    m_coded = is_coded_text(m_text);
    return true;
}

void ParametersFile::set_text(std::string text, bool coded) {
    m_index.RemoveAll();
    m_text = std::move(text);
    m_coded = coded;
}

int16_t read_section(const ParametersFile& file, std::string_view name, std::string& section, int32_t& length,
                     int16_t must_exist) {
    g_last.section.assign(name);
    const FileIndexList& index = file.index();
    // With fewer than two entries the loop never runs. Of entries with the same name the first
    // wins.
    for (int16_t i = 0; i + 1 < index.count(); ++i) {
        const FileIndexEntry* entry = index.Get(i);
        if (!entry || entry->name != name) continue;
        const std::string& text = file.text();
        // An index that does not fit the text gives what of the body the text holds.
        size_t offset = entry->offset < 0 ? text.size() : std::min(static_cast<size_t>(entry->offset), text.size());
        size_t n = entry->length < 0 ? 0 : static_cast<size_t>(entry->length);
        // The offset was held to the text size because assign throws beyond it; a length running
        // past the end is simply cut there.
        section.assign(text, offset, n);
        // Offsets and lengths count in the text as stored, so the body is cut out first and
        // decoded after; the length handed back is that of the decoded body.
        if (file.coded()) decode_line(section);
        length = static_cast<int32_t>(section.size());
        return 1;
    }
    if (must_exist) data_loading_error(kMissingSection);
    return 0;
}

int16_t get_record(int16_t topic, int16_t record, std::string_view section, std::string& out) {
    g_last.topic = topic;
    g_last.record = record;
    // Topic 3 starts after the second '$'.
    size_t pos = skip_past(section, 0, '$', topic - 1);
    if (pos == npos) data_loading_error(kMissingRecord);
    for (int i = 1; i < record; ++i) {
        size_t at = section.find_first_of("@$", pos);
        // Meeting '$' before the next '@' means the topic ended before the wanted record. In
        // "^1^2^@^3^@$", record 2 starts after the first '@' and reads "^3^".
        if (at == npos || section[at] == '$') data_loading_error(kMissingRecord);
        pos = at + 1;
        // Catches a record asked for just past the last one, but only when '$' or '[' follows the
        // '@' directly; a line break in between passes this test.
        if (pos >= section.size() || section[pos] == '$' || section[pos] == '[') data_loading_error(kMissingRecord);
    }
    size_t end = section.find('@', pos);
    if (end == npos) data_loading_error(kMissingRecord);
    out.assign(section.substr(pos, end - pos));
    return count_items(out);
}

int16_t get_record(std::string_view section_name, int16_t topic, int16_t record, std::string_view section,
                   std::string& out) {
    g_last.section.assign(section_name);
    return get_record(topic, record, section, out);
}

const std::string& get_item(int16_t n, std::string_view record, std::string& out) {
    g_last.item = n;
    // In "^5^7^" item 2 starts after the second '^' and is "7". An n below 1 gives the text before
    // the first '^'.
    size_t start = n < 1 ? 0 : skip_past(record, 0, '^', n);
    if (start == npos) data_loading_error(kMissingItem);
    // The last item needs its closing '^' too; without one it counts as missing.
    size_t close = record.find('^', start);
    if (close == npos) data_loading_error(kMissingItem);
    out.assign(record.substr(start, close - start));
    return out;
}

std::optional<int32_t> whole_item_in(std::string_view text, int32_t lo, int32_t hi, bool need_digits) {
    if (need_digits) {
        // After white space and one sign a digit must follow, so "abc" and ".5" are both refused.
        // Without this check "abc" would read as 0 both ways and pass.
        size_t i = text.find_first_not_of(" \t\n\r\v\f");
        if (i != npos && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == npos || i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // The whole-number reading stops at a '.' or an exponent and holds big values at a limit;
    // the number the text spells must come out the same, or the item says something else.
    const int32_t whole = parse_int32(text);
    const std::optional<int32_t> spelt = checked_truncate(parse_double(text), lo, hi);
    // "12.7" reads as 12 both ways and is accepted as 12; "1e3" reads as 1 and as 1000 and is
    // refused.
    if (!spelt || *spelt != whole) return std::nullopt;
    return whole;
}

std::optional<float> float_item_value(std::string_view text) {
    const double value = parse_double(text);
    // The range is tested before the cast, since converting a double beyond a float's range is
    // undefined. Overflowing texts arrive here as infinity.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

int32_t get_item_in(int16_t n, std::string_view record, int32_t lo, int32_t hi) {
    std::string item;
    const std::optional<int32_t> value = whole_item_in(get_item(n, record, item), lo, hi);
    if (!value) refuse_item(n);
    // refuse_item does not return, so the value is present here.
    return *value;
}

int32_t get_item_long(int16_t n, std::string_view record) {
    return get_item_in(n, record, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int32_t get_item_count(int16_t n, std::string_view record, int32_t lo, int32_t hi) {
    std::string item;
    const std::optional<int32_t> value = whole_item_in(get_item(n, record, item), lo, hi, true);
    if (!value) refuse_item(n);
    return *value;
}

double get_item_double(int16_t n, std::string_view record) {
    std::string item;
    // No range check here: a text without a number gives 0 and an overflowing one gives infinity.
    return parse_double(get_item(n, record, item));
}

float get_item_float(int16_t n, std::string_view record) {
    std::string item;
    const std::optional<float> value = float_item_value(get_item(n, record, item));
    if (!value) refuse_item(n);
    return *value;
}

int32_t item_float_to_int(float value, int16_t n, int32_t lo, int32_t hi) {
    const std::optional<int32_t> whole = checked_truncate(value, lo, hi);
    if (!whole) refuse_item(n);
    return *whole;
}

char get_item_char(int16_t n, std::string_view record) {
    std::string item;
    get_item(n, record, item);
    return item.empty() ? '\0' : item[0];
}

int16_t count_items(std::string_view record) {
    size_t carets = 0;
    for (char c : record)
        if (c == '^') ++carets;
    // Items share their carets: "^1^2^" has three and holds two items.
    return carets == 0 ? 0 : static_cast<int16_t>(carets - 1);
}

int16_t count_records(std::string_view text) {
    size_t ats = 0;
    for (char c : text)
        if (c == '@') ++ats;
    return static_cast<int16_t>(ats);
}

void data_loading_error(int16_t kind) {
    // An unknown kind is reported as an ITEM, which also keeps the index into kinds in range.
    if (kind < kMissingSection || kind > kMissingItem) kind = kMissingItem;
    std::string text = format_text(msg::unable, msg::kinds[kind]);
    text += format_text(msg::section, g_last.section.c_str());
    // The report goes only as deep as the failure, because the deeper numbers may be left over
    // from an earlier read.
    if (kind >= kMissingRecord) {
        text += format_text(msg::topic, g_last.topic);
        text += format_text(msg::record, g_last.record);
    }
    if (kind == kMissingItem) text += format_text(msg::item, g_last.item);
    refuse_if_trial(text);
    plat::message_box(0, text.c_str(), msg::caption, plat::MB_OK | plat::MB_ICONERROR);
    // Callers use their results straight after a failed check, relying on control not coming back
    // from here.
    plat::exit_process(1);
}

void refuse_section(std::string_view name) {
    g_last.section.assign(name);
    data_loading_error(kMissingSection);
}

void refuse_item(int16_t n) {
    g_last.item = n;
    data_loading_error(kMissingItem);
}

void refuse_item_at(std::string_view section, int16_t topic, int16_t record, int16_t n) {
    g_last.section.assign(section);
    g_last.topic = topic;
    g_last.record = record;
    refuse_item(n);
}

bool replace_record(std::string& file_text, std::string_view header, int16_t topic, int16_t record,
                    std::string_view new_record) {
    // The header must be a whole line.
    size_t line = 0;
    size_t after_header = npos;
    // The bound includes the size itself, so the empty line after a final line break is compared
    // as well.
    while (line <= file_text.size()) {
        size_t end = file_text.find('\n', line);
        size_t stop = end == npos ? file_text.size() : end;
        if (std::string_view(file_text).substr(line, stop - line) == header) {
            after_header = stop;
            break;
        }
        if (end == npos) break;
        line = end + 1;
    }
    if (after_header == npos) return false;
    size_t pos = skip_past(file_text, after_header, '$', topic - 1);
    if (pos == npos) return false;
    pos = skip_past(file_text, pos, '@', record - 1);
    if (pos == npos) return false;
    // For record 1 of topic 1, pos is the line break ending the header line, so the record starts
    // one character on. This counts on a line break of a single character.
    size_t start = pos + 1;  // the line break after the delimiter stays
    if (start > file_text.size()) return false;
    size_t at = file_text.find('@', start);
    if (at == npos) return false;
    // The old '@' is replaced along with the record, so new_record must bring its own, as
    // end_record supplies.
    file_text.replace(start, at + 1 - start, new_record);
    return true;
}

void format_float_items(std::span<const float> values, std::string& out) {
    // Earlier content is dropped, so two lists for one record need separate strings. The values
    // 1.5 and 2 give "^1.5^2.0", still without the closing caret.
    out.clear();
    for (float v : values) out += "^" + format_fixed(v, 1);
}

void format_short_items(std::span<const int16_t> values, std::string& out) {
    out.clear();
    for (int16_t v : values) out += "^" + std::to_string(v);
}

// The caret closes the last item, which get_item needs to find its end.
void end_record(std::string& record) { record += "^@"; }

void append_line(std::string& buffer, std::string_view text) {
    // The break goes before the text, so the buffer ends without one and an empty buffer gains a
    // blank first line.
    buffer += '\n';
    buffer.append(text);
}
