/*
 * Keeps translations in one file-wide table of 256 buckets, chosen by the first byte of the source
 * text. load_language_file empties the table, takes the font face from the first line and makes
 * entries of the later ones; translate_text then scans a single bucket, and message_box_tr sends
 * its texts through it. While collecting, translate_text hands each text to collect_text instead,
 * which adds unknown ones to both file and table. Buckets are reallocated as they grow, so a
 * pointer to an entry holds only until the next addition to its bucket.
 */
#include "core/language.h"

#include <algorithm>
#include <cstring>

#include "core/file_io.h"
#include "core/heap.h"
#include "core/text_coding.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {

namespace msg {
constexpr const char* out_of_memory = "Out of memory";
constexpr const char* out_of_memory_caption = "Lang";
}  // namespace msg

constexpr const char* language_file_name = "vosk.lng";
// A longer line arrives in pieces, and each later piece is then split as if it were a line of its
// own.
constexpr size_t line_read_max = 329;
constexpr size_t font_face_max = 100;

struct Bucket {
    LanguageEntry* entries = nullptr;
    int32_t count = 0;
};

struct LanguageTable {
    Bucket buckets[256];
    std::string font_face;
    int32_t entry_count = 0;
    // Anything but 0 collects. Neither reset nor release touches it, which is how a load with mode
    // -1 keeps the current mode.
    int32_t collecting = 0;
};

LanguageTable g_table;
std::string g_file_override;

// The field must hold LANGUAGE_TEXT_MAX + 1 bytes: a text of 160 characters keeps 150, and the
// terminator lands in field[150].
void copy_cut(char* field, std::string_view text) {
    const size_t n = std::min(text.size(), LANGUAGE_TEXT_MAX);
    if (n > 0) {
        std::memcpy(field, text.data(), n);
    }
    field[n] = '\0';
}

// The size test comes first because it keeps the terminator look-up inside the field. That look-up
// rules out mere prefixes: for the text "Open" and the source "Open file", source[4] is a space,
// so they differ.
bool source_equals(const LanguageEntry& entry, std::string_view text) {
    return text.size() <= LANGUAGE_TEXT_MAX && entry.source[text.size()] == '\0' &&
           (text.empty() || std::memcmp(entry.source, text.data(), text.size()) == 0);
}

void release_buckets() {
    for (Bucket& bucket : g_table.buckets) {
        heap_free(bucket.entries);
        // Clearing the pointer along with the count lets the next addition start from a null block
        // instead of a freed one.
        bucket = Bucket();
    }
    g_table.font_face.clear();
    g_table.entry_count = 0;
}

std::string_view without_line_break(std::string_view s) {
    return !s.empty() && s.back() == '\n' ? s.substr(0, s.size() - 1) : s;
}

// The part before the first '=' and the part between the first and the second '='.
void split_line(std::string_view line, std::string_view& before, std::string_view& between) {
    // "Yes=Oui=x" gives "Yes" and "Oui"; "Yes" alone gives "Yes" and an empty translation. Both
    // results are views into the line and die with its next read.
    const size_t first = line.find('=');
    if (first == std::string_view::npos) {
        before = without_line_break(line);
        between = std::string_view();
        return;
    }
    before = without_line_break(line.substr(0, first));
    const std::string_view rest = line.substr(first + 1);
    between = without_line_break(rest.substr(0, rest.find('=')));
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

bool add_entry(std::string_view source, std::string_view translation) {
    LanguageEntry* entry = add_language_entry(source.empty() ? 0 : static_cast<uint8_t>(source[0]));
    if (entry == nullptr) {
        return false;
    }
    copy_cut(entry->source, source);
    copy_cut(entry->translation, translation);
    return true;
}

// Cuts the text as add_entry does, so a text of 200 characters is recognised by its first 150 once
// collected. Two long texts that share those 150 count as the same one.
bool is_known_text(std::string_view text) {
    const std::string_view cut = text.substr(0, std::min(text.size(), LANGUAGE_TEXT_MAX));
    const Bucket& bucket = g_table.buckets[cut.empty() ? 0 : static_cast<uint8_t>(cut[0])];
    for (int32_t i = 0; i < bucket.count; ++i) {
        if (source_equals(bucket.entries[i], cut)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void reset_language_table() {
    for (Bucket& bucket : g_table.buckets) {
        // The block stays allocated; the next addition to this bucket resizes it to a single
        // entry.
        bucket.count = 0;
    }
    g_table.font_face.clear();
    g_table.entry_count = 0;
}

LanguageEntry* add_language_entry(uint8_t first_byte) {
    Bucket& bucket = g_table.buckets[first_byte];
    const size_t grown = static_cast<size_t>(bucket.count) + 1;
    // The result goes into a separate variable because the old block survives a failure and the
    // bucket must go on pointing to it.
    void* block = heap_realloc(bucket.entries, grown * sizeof(LanguageEntry));
    if (block == nullptr) {
        plat::message_box(0, msg::out_of_memory, msg::out_of_memory_caption, plat::MB_OK);
        return nullptr;
    }
    bucket.entries = static_cast<LanguageEntry*>(block);
    LanguageEntry* entry = &bucket.entries[bucket.count];
    std::memset(entry, 0, sizeof(LanguageEntry));
    ++bucket.count;
    ++g_table.entry_count;
    return entry;
}

int load_language_file(int mode) {
    // The mode is set before the file is opened, so collecting starts even when there is no file
    // yet.
    if (mode != -1) {
        g_table.collecting = mode;
    }
    release_buckets();
    const std::string path = language_file_path();
    TextLineReader reader;
    if (!reader.open(path)) {
        return 0;
    }
    const bool coded = is_coded_file(path);
    std::string line;
    // The first line is reserved for the font and never becomes an entry, whatever its key. An
    // existing but empty file still counts as loaded.
    if (!reader.read_line(line, line_read_max)) {
        return 1;
    }
    if (coded) {
        decode_line(line);
    }
    std::string_view key;
    std::string_view face;
    split_line(line, key, face);
    if (equals_ignoring_case(key, "Font")) {
        g_table.font_face.assign(face.substr(0, std::min(face.size(), font_face_max)));
    }
    while (reader.read_line(line, line_read_max)) {
        if (coded) {
            decode_line(line);
        }
        // Tested after decoding. translate_text returns texts with such a first byte unchanged, so
        // an entry for one would never be looked up.
        if (static_cast<uint8_t>(line[0]) >= 128) {
            continue;
        }
        std::string_view source;
        std::string_view translation;
        split_line(line, source, translation);
        // When memory runs out, the entries read so far stay in use and the load still returns 1.
        if (!add_entry(source, translation)) {
            break;
        }
    }
    return 1;
}

std::string translate_text(std::string_view text) {
    if (g_table.collecting) {
        collect_text(text);
        return std::string(text);
    }
    // Stored sources end at LANGUAGE_TEXT_MAX, so a longer text could match no more than its own
    // beginning.
    if (text.empty() || static_cast<uint8_t>(text[0]) >= 128 || text.size() > LANGUAGE_TEXT_MAX) {
        return std::string(text);
    }
    const Bucket& bucket = g_table.buckets[static_cast<uint8_t>(text[0])];
    for (int32_t i = 0; i < bucket.count; ++i) {
        const LanguageEntry& entry = bucket.entries[i];
        // Entries without a translation are passed over, so a later duplicate that has one still
        // wins.
        if (entry.translation[0] != '\0' && source_equals(entry, text)) {
            return std::string(entry.translation);
        }
    }
    return std::string(text);
}

std::string language_font(std::string_view default_face) {
    return g_table.font_face.empty() ? std::string(default_face) : g_table.font_face;
}

void collect_text(std::string_view text) {
    // An empty text skips the first-byte test and is looked up in bucket 0.
    if (!text.empty()) {
        const uint8_t first = static_cast<uint8_t>(text[0]);
        if (first == 'X' || (first >= '0' && first <= '9') || first >= 128) {
            return;
        }
    }
    if (text.find_first_of("\n=") != std::string_view::npos || is_known_text(text)) {
        return;
    }
    // The file found (perhaps in other letter case) grows; one that can be neither opened nor
    // created loses the line, and the table still learns the text so it is not offered again.
    std::string line(1, '\n');
    // The break goes in front because the file's last line may lack one. In a newly created file
    // it also leaves the first line blank, so the text is not read as the font line.
    line += text;
    append_to_file(resolve_read_path(language_file_path()), line);
    add_entry(text, text);
}

int message_box_tr(plat::Hwnd owner, const char* text, const char* caption, uint32_t type) {
    std::string shown_caption;
    if (caption != nullptr) {
        // The caption goes first, so while collecting it also reaches the file before the text.
        shown_caption = translate_text(caption);
    }
    const std::string shown_text = translate_text(text != nullptr ? text : "");
    return plat::message_box(owner, shown_text.c_str(), caption != nullptr ? shown_caption.c_str() : nullptr,
                             type);
}

int32_t language_entry_count() {
    return g_table.entry_count;
}

// Entries already loaded stay until the next load, but collected texts go to the new path at once.
void set_language_file_path(std::string_view path) {
    g_file_override.assign(path);
}

std::string language_file_path() {
    return g_file_override.empty() ? join_path(plat::program_folder(), language_file_name) : g_file_override;
}
