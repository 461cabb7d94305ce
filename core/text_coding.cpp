/*
 * Translates text byte by byte through a fixed substitution table or its inverse, for strings,
 * buffers and whole files. The inverse is derived from the table at compile time, so there is one
 * table to maintain. Coding and decoding a file share one routine, which reads and translates the
 * text, writes it to a temporary file and copies that over the input. That routine does not look
 * at whether the file is already coded, so a caller that needs to know must ask first.
 */
#include "core/text_coding.h"

#include <array>

#include "core/file_helpers.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/path_text.h"
#include "plat/input.h"
#include "plat/msgbox.h"

namespace {

namespace msg {
constexpr const char* caption = "File Coding";
constexpr const char* cannot_open = "Unable to open input file";
constexpr const char* cannot_write = "Unable to write output file";
constexpr const char* coded = "File coded succesfully into: %s";
constexpr const char* uncoded = "File uncoded succesfully into: %s";
}  // namespace msg

// The substitution. Changing one entry makes every coded file written before unreadable.
constexpr std::array<uint8_t, 256> code_table = {
    0x00, 0xB1, 0x27, 0x6D, 0xC2, 0xC3, 0x2A, 0x74, 0x71, 0xAE, 0x0A, 0x67, 0x40, 0x0D, 0x94, 0x0B,
    0x17, 0x46, 0x96, 0x64, 0x59, 0x63, 0x5F, 0x47, 0xEB, 0x05, 0x1A, 0x0F, 0xA0, 0x36, 0x3F, 0xFF,
    0xFB, 0xB0, 0xC1, 0x70, 0x56, 0x1B, 0x4D, 0x92, 0x3A, 0xBF, 0x2C, 0x89, 0x8F, 0x79, 0x44, 0x25,
    0x2F, 0x14, 0x38, 0xA6, 0x69, 0x2D, 0x7B, 0xDC, 0xC7, 0x13, 0x6A, 0x37, 0x55, 0x3E, 0xC9, 0x8E,
    0x28, 0xA2, 0xB6, 0xE3, 0x9B, 0x82, 0xD6, 0x9A, 0xE4, 0xC5, 0xBE, 0xBB, 0xFE, 0xF1, 0x97, 0xE2,
    0xD7, 0xE9, 0xE8, 0xEE, 0x93, 0xEA, 0x9D, 0x91, 0x80, 0xCB, 0xD1, 0x5B, 0xE5, 0x5D, 0x5E, 0xF3,
    0xC6, 0xAC, 0x98, 0x9F, 0xEC, 0x95, 0xA3, 0x81, 0xB3, 0xF8, 0xCC, 0xB4, 0xD5, 0xFC, 0xB7, 0xAF,
    0xD9, 0xFA, 0xDF, 0xF0, 0xB9, 0xCF, 0xFD, 0xCD, 0xCE, 0xDE, 0xA8, 0x43, 0x66, 0x3C, 0x34, 0x75,
    0xAD, 0xA1, 0x7E, 0x49, 0x07, 0x5A, 0x76, 0x6F, 0xD3, 0xF2, 0xAB, 0x20, 0x73, 0x53, 0xED, 0x7A,
    0x19, 0x78, 0xDA, 0xB8, 0x41, 0x31, 0x7D, 0x04, 0xF9, 0xB5, 0x7C, 0x61, 0xE7, 0x8B, 0x84, 0x90,
    0x39, 0x1C, 0xBA, 0xB2, 0x15, 0x9E, 0x4E, 0xD0, 0x4F, 0x4A, 0x21, 0xCA, 0x12, 0xC8, 0x8C, 0x48,
    0x60, 0xD2, 0x30, 0x01, 0xF4, 0xF6, 0x57, 0x23, 0x72, 0xDB, 0x08, 0xF5, 0x24, 0x1D, 0x99, 0x58,
    0xA4, 0x65, 0xBC, 0x52, 0x2B, 0x09, 0xD4, 0x5C, 0xAA, 0xE6, 0x4B, 0x1E, 0x02, 0x3D, 0x45, 0x11,
    0xA5, 0x2E, 0xDD, 0x50, 0x6C, 0xC0, 0x7F, 0x54, 0x03, 0x06, 0x0C, 0x68, 0x62, 0x86, 0x9C, 0x32,
    0x51, 0x35, 0x10, 0x4C, 0x83, 0x3B, 0x22, 0xEF, 0xE0, 0x6E, 0x85, 0x16, 0x42, 0x8D, 0xBD, 0x26,
    0xA9, 0x33, 0x77, 0xE1, 0x0E, 0x1F, 0xD8, 0xA7, 0x29, 0x18, 0x88, 0x6B, 0xF7, 0x87, 0x8A, 0xC4,
};

// Where table[b] is v, inverse[v] becomes b. A repeated value would overwrite an earlier one and
// leave some other position at 0, so the result undoes the table only if the table has no repeats.
constexpr std::array<uint8_t, 256> invert(const std::array<uint8_t, 256>& table) {
    std::array<uint8_t, 256> inverse{};
    for (size_t b = 0; b < 256; ++b) {
        inverse[table[b]] = static_cast<uint8_t>(b);
    }
    return inverse;
}

constexpr std::array<uint8_t, 256> decode_table = invert(code_table);

// 256 entries without a repeat must use every byte value once, so looking for a duplicate is
// enough.
constexpr bool is_permutation_of_bytes(const std::array<uint8_t, 256>& table) {
    std::array<bool, 256> seen{};
    for (uint8_t v : table) {
        if (seen[v]) {
            return false;
        }
        seen[v] = true;
    }
    return true;
}
static_assert(is_permutation_of_bytes(code_table), "the coding must be undoable");

void translate(std::string& text, const std::array<uint8_t, 256>& table) {
    for (char& c : text) {
        // Plain char may be signed; without the cast to uint8_t a byte of 128 or more could become
        // an index outside the table.
        c = static_cast<char>(table[static_cast<uint8_t>(c)]);
    }
}

// Failures show their box whatever announce says; the flag governs the success box alone.
bool rewrite_file(std::string_view path, bool announce, const std::array<uint8_t, 256>& table,
                  const char* success_message) {
    // The wait cursor for the length of the run, cleared on every path.
    const plat::WaitCursor busy;
    // The file found (perhaps in other letter case) is the one rewritten.
    const std::string input = resolve_read_path(path);
    std::string text;
    if (!read_text_file(input, text)) {
        plat::message_box(0, msg::cannot_open, msg::caption, plat::MB_OK | plat::MB_TASKMODAL);
        return false;
    }
    translate(text, table);
    // The temporary name keeps the input's directory and cuts the file name at its first dot:
    // "data/a.b.txt" goes through "data/a.tmp". Inputs in one directory that share the part before
    // the dot therefore share a temporary file.
    const size_t name_start = last_component_start(input);
    const std::string temp = input.substr(0, name_start) +
                             name_before_dot(std::string_view(input).substr(name_start)) + ".tmp";
    // The order matters: the input is overwritten only after the whole translated text has been
    // written beside it. If that first write fails, the copy is not tried and the input keeps its
    // old content.
    if (!write_whole_file(temp, text) || !copy_file_binary(temp, input)) {
        plat::message_box(0, msg::cannot_write, msg::caption, plat::MB_OK | plat::MB_TASKMODAL);
        return false;
    }
    if (announce) {
        // The box names the path as the caller gave it, not the spelling that was found on disk.
        const std::string done = format_text(success_message, std::string(path).c_str());
        plat::message_box(0, done.c_str(), msg::caption, plat::MB_OK | plat::MB_TASKMODAL);
    }
    return true;
}

}  // namespace

uint8_t code_byte(uint8_t b) {
    return code_table[b];
}

uint8_t decode_byte(uint8_t b) {
    return decode_table[b];
}

void code_line(std::string& text) {
    translate(text, code_table);
}

void decode_line(std::string& text) {
    translate(text, decode_table);
}

// Goes by the count and not by a terminator, so a zero byte inside the buffer does not end the
// work.
void decode_buffer(char* bytes, int16_t n) {
    for (int16_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<char>(decode_table[static_cast<uint8_t>(bytes[i])]);
    }
}

bool is_coded_file(std::string_view path) {
    std::string text;
    if (!read_text_file(path, text)) return false;
    return is_coded_text(text);
}

bool is_coded_text(std::string_view text) {
    TextLineReader reader;
    // Only the first 99 bytes are copied for the reader, so the cost does not grow with the text.
    reader.open_text(std::string(text.substr(0, 99)));
    std::string line;
    if (!reader.read_line(line, 99) || line.size() < 2) {
        return false;
    }
    // At least two characters are present here, so at least one gets tested.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(line[i]);
        // One byte outside the range decides: a tab or a '~' is enough, as is a byte of 128 or
        // more.
        if (b != '\n' && (b < ' ' || b > 'z')) {
            return true;
        }
    }
    return false;
}

bool code_file(std::string_view path, bool announce) {
    return rewrite_file(path, announce, code_table, msg::coded);
}

bool uncode_file(std::string_view path, bool announce) {
    return rewrite_file(path, announce, decode_table, msg::uncoded);
}
