/*
 * Writes a run's log as newline-ended fields grouped into records, and reads it back. Each adding
 * method builds its text in m_pending and lets Save scramble and write it. Every scrambled byte
 * depends on the two before it, so an append needs only the file's last two bytes and leaves the
 * earlier ones alone. The header has to be written first, because an empty file has no chain to
 * continue. Load unscrambles the whole file into m_decoded, and NextRecord cuts that at the marks
 * until a summary or the end of the text.
 */
#include "core/run_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "core/file_io.h"
#include "plat/msgbox.h"

namespace {

namespace msg {
constexpr const char* save_caption = "Error in file system";
constexpr const char* cannot_open = "ERROR - Couldn't open requested log file";
constexpr const char* cannot_write = "ERROR - Couldn't write log file";
constexpr const char* problems_opening = "ERROR - problems opening log file";
constexpr const char* problems_reading = "ERROR - problems reading from log file";
constexpr const char* problems_saving = "ERROR - problems saving log file";
constexpr const char* corrupted = "Error - File Corrupted!!!";
constexpr const char* corrupted_caption = "ERROR";
constexpr const char* record_too_long = "Something is wrong with the log file";
constexpr const char* record_empty = "Error in Log File";
constexpr const char* record_caption = "File Corrupted!";
}  // namespace msg

constexpr char record_mark = '`';
// The longest record NextRecord accepts, in bytes, its mark not counted.
constexpr size_t record_max = 1999;
constexpr const char* no_value = "---";

enum RecordKind { kind_other = 0, kind_action = 2, kind_policy = 3, kind_part_sum = 4, kind_summary = 5 };
constexpr size_t decision_fields = 6;
constexpr size_t part_sum_fields = 5;

// Returns 0 so that a caller can show the box and fail in one statement.
int report(const char* text, const char* caption) {
    plat::message_box(0, text, caption, plat::MB_OK);
    return 0;
}

// A field the reader can find again: it splits at newlines, takes a run of them as one and
// starts a record at every mark, so a field may be neither empty nor hold either.
std::string clean_field(std::string_view field) {
    // Without a placeholder an empty field would vanish on reading: "x", "" and "y" would come
    // back as two fields and every later one would shift down by one place.
    if (field.empty()) {
        return no_value;
    }
    std::string out(field);
    for (char& c : out) {
        if (c == '\n' || c == record_mark) {
            c = ' ';
        }
    }
    return out;
}

void add_field(std::string& text, std::string_view field) {
    text += clean_field(field);
    text += '\n';
}

// The texts between newlines, a run of newlines counting as one separator.
std::vector<std::string> split_fields(std::string_view text) {
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < text.size()) {
        // A last field without a newline ends at the text's end; min turns npos into that size.
        const size_t end = std::min(text.find('\n', pos), text.size());
        if (end > pos) {
            fields.emplace_back(text.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return fields;
}

RecordKind record_kind(std::string_view record) {
    const std::string_view word = record.substr(0, record.find('\n'));
    if (word == "action") return kind_action;
    if (word == "policy") return kind_policy;
    if (word == "part_sum") return kind_part_sum;
    if (word == "summary") return kind_summary;
    return kind_other;
}

// The count of a summary's further fields: digits only (a sign makes it no count).
bool read_count(const std::string& text, size_t& count) {
    // At most nine digits keeps the count below 1,000,000,000, so the multiplication cannot
    // overflow.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        count = count * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

// The record's fields after its kind word, exactly `wanted` of them (further ones are not
// read); false when it holds fewer.
bool take_fields(const std::vector<std::string>& all, size_t wanted, std::vector<std::string>& out) {
    // The extra one is the kind word at index 0, which is not handed out.
    if (all.size() < 1 + wanted) {
        return false;
    }
    out.assign(all.begin() + 1, all.begin() + 1 + static_cast<std::ptrdiff_t>(wanted));
    return true;
}

bool parse_summary(std::string_view record, LogSummary& summary) {
    const std::vector<std::string> all = split_fields(record);
    size_t count = 0;
    // The record holds the kind word, five fields, the count at index 6, then the items. The size
    // test has to come before the subtraction, which would wrap below 7 fields. A record of 9
    // fields has room for 2 items, so a count of 3 is refused; a smaller count leaves the surplus
    // fields unread.
    if (!take_fields(all, part_sum_fields, summary.fields) || all.size() < 2 + part_sum_fields ||
        !read_count(all[1 + part_sum_fields], count) || count > all.size() - 2 - part_sum_fields) {
        return false;
    }
    const auto first = all.begin() + static_cast<std::ptrdiff_t>(2 + part_sum_fields);
    summary.items.assign(first, first + static_cast<std::ptrdiff_t>(count));
    return true;
}

}  // namespace

LogFile::LogFile(std::string path) : m_path(std::move(path)) {}

int LogFile::WriteHeader(std::string_view scenario, std::string_view date, std::string_view seed,
                         int32_t first_start, int32_t second_start) {
    m_pending.clear();
    add_field(m_pending, scenario);
    add_field(m_pending, date);
    add_field(m_pending, seed);
    // Only the low 8 bits are kept, so any start value yields a byte: 300 - 167 = 133, and 0 gives
    // 89.
    m_chain[0] = static_cast<uint8_t>(first_start - LOG_CHAIN_BIAS);
    m_chain[1] = static_cast<uint8_t>(second_start - LOG_CHAIN_BIAS);
    // The header carries no mark of its own; the mark of the first record appended later is what
    // ends it.
    return Save(true);
}

int LogFile::AddDecision(std::string_view kind, std::string_view tag, std::string_view date,
                         std::string_view key, std::string_view object, std::string_view old_value,
                         std::string_view new_value) {
    std::string fields;
    // The order here is the order in the file, and Load hands the fields back by position, so
    // changing it changes the meaning of logs already written.
    for (std::string_view f : {tag, date, key, object, old_value, new_value}) {
        add_field(fields, f);
    }
    m_pending = FormatRecord(kind, fields);
    return Save(false);
}

int LogFile::AddAction(std::string_view tag, std::string_view date, std::string_view key,
                       std::string_view object, std::string_view old_value, std::string_view new_value) {
    return AddDecision("action", tag, date, key, object, old_value, new_value);
}

int LogFile::AddPolicy(std::string_view tag, std::string_view date, std::string_view key,
                       std::string_view object, std::string_view old_value, std::string_view new_value) {
    return AddDecision("policy", tag, date, key, object, old_value, new_value);
}

int LogFile::AddPartSum(std::string_view date, std::string_view sales, std::string_view profit_added_value,
                        std::string_view profit_material_cost, std::string_view reputation) {
    std::string fields;
    // A summary opens with these same five fields in the same order; part_sum_fields counts them
    // for both kinds.
    for (std::string_view f : {date, sales, profit_added_value, profit_material_cost, reputation}) {
        add_field(fields, f);
    }
    m_pending = FormatRecord("part_sum", fields);
    return Save(false);
}

int LogFile::AddSummary(std::string_view date, std::string_view sales, std::string_view profit_added_value,
                        std::string_view profit_material_cost, std::string_view reputation,
                        const std::vector<std::string>& items) {
    std::string fields;
    for (std::string_view f : {date, sales, profit_added_value, profit_material_cost, reputation}) {
        add_field(fields, f);
    }
    // The count is written even when it is 0, since the reader requires it. An empty item still
    // takes up a field as "---", which keeps the count true.
    add_field(fields, std::to_string(items.size()));
    for (const std::string& item : items) {
        add_field(fields, item);
    }
    m_pending = FormatRecord("summary", fields);
    return Save(false);
}

std::string LogFile::FormatRecord(std::string_view kind, std::string_view fields) {
    // The mark opens a record and thereby closes the one before it, so adding a record needs no
    // change to bytes already in the file.
    std::string record(1, record_mark);
    record += kind;
    record += '\n';
    record += fields;
    return record;
}

std::string LogFile::Scramble(std::string_view text, uint8_t first, uint8_t second) {
    std::string out(text.size() + 2, '\0');
    out[0] = static_cast<char>(first);
    out[1] = static_cast<char>(second);
    // Must run in rising order, as each step uses the two output bytes just made. With start bytes
    // 0x10 and 0x20, 'A' (0x41) gives 0x41 + 0x10 + 0x20 + 0xA7 = 0x118, stored as 0x18; the next
    // byte then builds on 0x20 and 0x18.
    for (size_t i = 0; i < text.size(); ++i) {
        out[i + 2] = static_cast<char>(static_cast<uint8_t>(text[i]) + static_cast<uint8_t>(out[i]) +
                                       static_cast<uint8_t>(out[i + 1]) + LOG_CHAIN_BIAS);
    }
    return out;
}

std::string LogFile::Unscramble(std::string_view file) {
    // Guards the subtraction below, which would wrap for a shorter file.
    if (file.size() < 2) {
        return std::string();
    }
    std::string text(file.size() - 2, '\0');
    // Takes off what Scramble added: 0x18 - 0x10 - 0x20 - 0xA7 is 0x41 again, mod 256. Only file
    // bytes are used, not decoded ones, so a damaged byte spoils at most three characters and the
    // text after them still reads correctly.
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(static_cast<uint8_t>(file[i + 2]) - static_cast<uint8_t>(file[i]) -
                                    static_cast<uint8_t>(file[i + 1]) - LOG_CHAIN_BIAS);
    }
    return text;
}

int LogFile::Save(bool create) {
    if (create) {
        // O_TRUNC discards an existing log at this path before the new header is written.
        FileHandle file(::open(resolve_write_path(m_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!file.is_open()) {
            return report(msg::cannot_open, msg::save_caption);
        }
        const std::string out = Scramble(m_pending, m_chain[0], m_chain[1]);
        // The two start bytes go out separately so that failing on them gets its own message.
        if (!file.write_all(out.data(), 2)) {
            return report(msg::cannot_write, msg::save_caption);
        }
        // The close is checked too, because some write errors are reported only then.
        if (!file.write_all(out.data() + 2, out.size() - 2) || !file.close()) {
            return report(msg::problems_saving, msg::save_caption);
        }
        return 1;
    }

    // A log found in other letter case is the one continued; a missing one is created (and
    // left empty, since it has no chain to continue).
    FileHandle file(::open(resolve_read_path(m_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!file.is_open()) {
        return report(msg::cannot_open, msg::save_caption);
    }
    // Seeking to before the start of a file fails, so a log of fewer than two bytes, including one
    // just created by the open above, ends here with a box.
    if (::lseek(file.fd(), -2, SEEK_END) < 0) {
        return report(msg::problems_opening, msg::save_caption);
    }
    // The last two bytes in the file take the place of the start bytes, so the new text decodes as
    // if it had been scrambled together with the old.
    if (file.read_up_to(m_chain, 2) != 2) {
        return report(msg::problems_reading, msg::save_caption);
    }
    if (::lseek(file.fd(), 0, SEEK_END) < 0) {
        return report(msg::problems_opening, msg::save_caption);
    }
    const std::string out = Scramble(m_pending, m_chain[0], m_chain[1]);
    // Scramble repeats the two chain bytes at the front of its output. They are already in the
    // file, and writing them again would decode as two stray characters, so they are skipped.
    if (!file.write_all(out.data() + 2, out.size() - 2) || !file.close()) {
        return report(msg::problems_saving, msg::save_caption);
    }
    return 1;
}

// Expects position to be 0 or just past a mark, and gives the text up to the next mark without the
// mark itself. Callers go on only while followed_by_mark is true, so position never passes the end
// of the text and the length below cannot wrap.
bool LogFile::NextRecord(size_t position, std::string& record, bool& followed_by_mark) const {
    const size_t mark = m_decoded.find(record_mark, position);
    followed_by_mark = mark != std::string::npos;
    const size_t end = followed_by_mark ? mark : m_decoded.size();
    if (end - position > record_max) {
        report(msg::record_too_long, msg::record_caption);
        return false;
    }
    // Two marks in a row, a mark as the last byte or a text that opens with one all give an empty
    // record, which counts as damage.
    if (end == position) {
        report(msg::record_empty, msg::record_caption);
        return false;
    }
    record.assign(m_decoded, position, end - position);
    return true;
}

int LogFile::Load(std::string& scenario, std::string& date, std::vector<std::vector<std::string>>& decisions,
                  std::vector<std::vector<std::string>>& part_sums, std::vector<LogSummary>& summaries) {
    std::string raw;
    // Fewer than three bytes hold no text at all.
    if (!read_binary_file(m_path, raw) || raw.size() < 3) {
        return 0;
    }
    m_decoded = Unscramble(raw);
    // Frees the decoded text on every way out of Load. The swap gives up the buffer instead of
    // only setting the length to 0, and it happens after the last NextRecord call, which still
    // reads m_decoded.
    struct ReleaseDecoded {
        std::string& text;
        ~ReleaseDecoded() { std::string().swap(text); }
    } release{m_decoded};

    std::string record;
    bool followed = false;
    // A header with no mark after it has no records, and this gives 0 without a box of its own.
    if (!NextRecord(0, record, followed) || !followed) {
        return 0;
    }
    const std::vector<std::string> header = split_fields(record);
    // The third field, the seed, must be present but is not handed to the caller.
    if (header.size() < 3) {
        return report(msg::corrupted, msg::corrupted_caption);
    }
    scenario = header[0];
    date = header[1];

    // Steps over the mark as well: a header of "A\nB\nC\n" takes bytes 0 to 5, its mark is byte 6,
    // and the first record starts at 7.
    size_t position = record.size() + 1;
    // Each NextRecord call renews followed, so the loop ends after the record that runs to the end
    // of the text.
    while (followed) {
        if (!NextRecord(position, record, followed)) {
            return 0;
        }
        position += record.size() + 1;
        std::vector<std::string> fields;
        switch (record_kind(record)) {
        case kind_action:
        case kind_policy:
            if (!take_fields(split_fields(record), decision_fields, fields)) {
                return report(msg::corrupted, msg::corrupted_caption);
            }
            decisions.push_back(std::move(fields));
            break;
        case kind_part_sum:
            if (!take_fields(split_fields(record), part_sum_fields, fields)) {
                return report(msg::corrupted, msg::corrupted_caption);
            }
            part_sums.push_back(std::move(fields));
            break;
        case kind_summary: {
            LogSummary summary;
            if (!parse_summary(record, summary)) {
                return report(msg::corrupted, msg::corrupted_caption);
            }
            summaries.push_back(std::move(summary));
            // A summary ends the reading; records after it are neither checked nor returned.
            return 1;
        }
        // An unknown kind word fails the whole load, so a new kind of record has to be added to
        // record_kind and to this switch before it is written.
        case kind_other:
            return report(msg::corrupted, msg::corrupted_caption);
        }
    }
    // Reached when the records run out without a summary. Every successful load thus appends
    // exactly one, with as many fields as a real one.
    summaries.push_back(LogSummary{std::vector<std::string>(part_sum_fields, no_value), {}});
    return 1;
}
