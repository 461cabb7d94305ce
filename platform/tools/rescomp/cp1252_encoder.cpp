/*
 * Converts a line one character at a time: a strict decoder yields a code point and its length, a
 * lookup turns the code point into a byte, and the byte is appended. The first malformed sequence
 * or unmappable character stops the work with a message, and the output then holds only the bytes
 * converted before it.
 */
#include "cp1252_encoder.h"
#include <cstdint>
#include <cstdio>

namespace rescomp {

namespace {

// The code page's characters in 0x80..0x9F; the five unassigned bytes have none.
constexpr char32_t high_block[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte for a code point, or -1 when the code page has none.
int cp1252_byte(char32_t cp) {
    // These ranges have the same value in both encodings. U+0080..U+009F are left to the table,
    // which does not list them, so U+0085 gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (int i = 0; i < 32; ++i) {
        // The index supplies the low bits: U+2122 stands at index 25 and gives 0x99.
        if (high_block[i] != 0 && high_block[i] == cp) {
            return 0x80 + i;
        }
    }
    return -1;
}

std::string hex_byte(uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// Decodes one UTF-8 sequence at `pos`; answers its length, or 0 when it is malformed
// (truncated, overlong, a surrogate or beyond U+10FFFF).
size_t decode_one(std::string_view s, size_t pos, char32_t& cp) {
    const uint8_t lead = static_cast<uint8_t>(s[pos]);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum is the smallest code point that needs this length. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        length = 2; cp = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; cp = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; cp = lead & 0x07; minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length - 1 bytes past the lead.
    if (pos + length > s.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

bool utf8_to_cp1252_strict(std::string_view utf8, std::string& cp1252, std::string& error) {
    cp1252.clear();
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const size_t length = decode_one(utf8, pos, cp);
        if (length == 0) {
            // Names the lead byte of the sequence, even when a later byte is the wrong one.
            error = "invalid UTF-8 (byte " + hex_byte(static_cast<uint8_t>(utf8[pos])) + ")";
            return false;
        }
        const int byte = cp1252_byte(cp);
        if (byte < 0) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "character U+%04X is not in Windows-1252", static_cast<unsigned>(cp));
            error = buf;
            return false;
        }
        cp1252.push_back(static_cast<char>(byte));
        pos += length;
    }
    return true;
}

}  // namespace rescomp
