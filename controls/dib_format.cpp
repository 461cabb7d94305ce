/*
 * Re-encodes a picture at another depth or compression by way of full-colour pixels. convert
 * settles the depth, decodes the source and picks a colour table; build_dib then maps the pixels
 * to that table and packs the rows into a new block. The bitmap entry point first turns the bitmap
 * into a temporary DIB and then takes the same path. The source is only read, no state is kept
 * between calls, and the caller frees the result with dib_free.
 */
#include "controls/dib_format.h"

#include <cstring>
#include <vector>

#include "controls/dib_bytes.h"
#include "controls/gfx_palette.h"
#include "core/heap.h"
#include "plat/dib.h"
#include "plat/gdi.h"

using namespace dib_bytes;

namespace {

using Table = std::vector<plat::Colorref>;

// The depth a request comes to, or 0 when the pair is refused.
int32_t resolved_depth(int32_t current, int32_t requested, uint32_t compression) {
    // The compression must suit the depth that results, not the one requested: 0 with BI_RLE8
    // passes for an 8-bit source and is refused for a 24-bit one.
    const int32_t bits = requested == 0 ? current : requested;
    switch (bits) {
    case 1:
    case 24: return compression == plat::BI_RGB ? bits : 0;
    case 4: return compression == plat::BI_RGB || compression == plat::BI_RLE4 ? bits : 0;
    case 8: return compression == plat::BI_RGB || compression == plat::BI_RLE8 ? bits : 0;
    default: return 0;
    }
}

// Table entries are stored blue, green, red.
plat::Colorref rgb_of(const uint8_t* bgr) { return plat::rgb(bgr[2], bgr[1], bgr[0]); }

// The squared distance, without a root, since only the order matters. Its largest value, 3 x 255 x
// 255 = 195,075, fits easily.
int32_t distance(plat::Colorref a, plat::Colorref b) {
    const int32_t dr = static_cast<int32_t>(a & 0xFF) - static_cast<int32_t>(b & 0xFF);
    const int32_t dg = static_cast<int32_t>((a >> 8) & 0xFF) - static_cast<int32_t>((b >> 8) & 0xFF);
    const int32_t db = static_cast<int32_t>((a >> 16) & 0xFF) - static_cast<int32_t>((b >> 16) & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The table needs at least one entry, as the first is read unconditionally, and at most 256 for
// the index to fit a byte. On a tie the lowest index wins, and an exact match ends the search.
uint8_t nearest(const Table& table, plat::Colorref c) {
    size_t best = 0;
    int32_t best_distance = distance(table[0], c);
    for (size_t i = 1; i < table.size() && best_distance != 0; ++i) {
        const int32_t d = distance(table[i], c);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

// A table for a depth when neither the source nor the caller gives one that fits.
Table made_table(int32_t bits, const std::vector<plat::Colorref>& pixels) {
    Table t;
    if (bits == 1) return Table{plat::rgb(0, 0, 0), plat::rgb(255, 255, 255)};
    if (bits == 4) {
        // An index has four bits at this depth, so the palette must not exceed 16 colours.
        for (int32_t i = 0; i < GFX_PALETTE_SIZE; ++i) t.push_back(gfx_color(i));
        return t;
    }
    // Depth 8: the picture's own colours when they fit, else levels of red, green and blue.
    for (const plat::Colorref c : pixels) {
        bool known = false;
        for (const plat::Colorref k : t) known = known || k == c;
        if (known) continue;
        // Reached at the 257th distinct colour; a picture with exactly 256 keeps them all.
        if (t.size() == 256) {
            t.clear();
            // The index splits into 3 bits of red, 3 of green and 2 of blue. Index 100 is red 3,
            // green 1, blue 0, which gives (109, 36, 0).
            for (int32_t i = 0; i < 256; ++i)
                t.push_back(plat::rgb((i >> 5) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3));
            return t;
        }
        t.push_back(c);
    }
    // Without pixels there would be no entry for nearest to start from.
    if (t.empty()) t.push_back(plat::rgb(0, 0, 0));
    return t;
}

// The leftmost pixel takes the highest bits. Below 8 bits the index is ORed in, so the row must
// start zeroed. At 4 bits x = 5 is the low half of byte 2; at 1 bit x = 10 is 0x20 in byte 1.
void put_index(uint8_t* row, int32_t x, int32_t bits, uint8_t index) {
    if (bits == 8) {
        row[x] = index;
    } else if (bits == 4) {
        row[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    } else if (index) {
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
}

// One row of indices as a run-length stream: runs of equal pixels, literal stretches of at
// least three pixels (padded to a 16-bit boundary), then the end of the line.
void encode_row(const std::vector<uint8_t>& indices, int32_t bits, std::vector<uint8_t>& out) {
    // At 8 bits the indices 5 5 5 1 2 3 4 become 03 05 for the run, then 00 04 01 02 03 04 for the
    // literal stretch.
    const size_t n = indices.size();
    size_t i = 0;
    // The length stops at 255 because the count is a single byte; a longer run continues as
    // another one.
    auto run_at = [&](size_t from) {
        size_t r = 1;
        while (from + r < n && indices[from + r] == indices[from] && r < 255) ++r;
        return r;
    };
    while (i < n) {
        const size_t run = run_at(i);
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(run));
            const uint8_t v = indices[i];
            out.push_back(bits == 4 ? static_cast<uint8_t>(v << 4 | v) : v);
            i += run;
            continue;
        }
        // The stretch grows until a run of two or more begins, so that run is left for the next
        // pass of the loop.
        size_t literal = 1;
        while (i + literal < n && literal < 255 && run_at(i + literal) < 2) ++literal;
        // After a zero byte, counts 1 and 2 are escapes (end of picture and position jump), not
        // literal lengths. One or two pixels are therefore written as runs of one: 7 9 becomes 01
        // 07 01 09.
        if (literal < 3) {
            for (size_t k = 0; k < literal; ++k) {
                out.push_back(1);
                const uint8_t v = indices[i + k];
                out.push_back(bits == 4 ? static_cast<uint8_t>(v << 4) : v);
            }
        } else {
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(literal));
            size_t bytes = 0;
            if (bits == 8) {
                for (size_t k = 0; k < literal; ++k) out.push_back(indices[i + k]);
                bytes = literal;
            } else {
                for (size_t k = 0; k < literal; k += 2) {
                    const uint8_t hi = indices[i + k];
                    // An odd stretch fills its last low half with zero: 1 2 3 is stored as 00 03
                    // 12 30.
                    const uint8_t lo = k + 1 < literal ? indices[i + k + 1] : 0;
                    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
                }
                bytes = (literal + 1) / 2;
            }
            // Five pixels at 4 bits take 3 bytes and need the padding byte; the count written
            // before them stays 5.
            if (bytes % 2) out.push_back(0);
        }
        i += literal;
    }
}

// Expects width x height pixels, a compression that suits the depth, and a table with entries
// unless the depth is 24.
Dib build_dib(int32_t width, int32_t height, int32_t bits, uint32_t compression, const Table& table,
              const std::vector<plat::Colorref>& pixels) {
    const size_t table_bytes = table.size() * 4;
    const size_t row_bytes = dib_row_bytes(width, bits);
    std::vector<uint8_t> rows;
    if (compression == plat::BI_RGB) {
        // The zeros serve put_index, which only sets bits, and also fill the row padding.
        // Run-length rows are appended to an empty vector instead, as their length is not known
        // beforehand.
        rows.assign(row_bytes * static_cast<size_t>(height), 0);
    }
    std::vector<uint8_t> indices(static_cast<size_t>(width));
    for (int32_t line = 0; line < height; ++line) {
        // Rows are stored bottom first; the decoded pixels come top first.
        const plat::Colorref* source = pixels.data() + static_cast<size_t>(height - 1 - line) * width;
        if (bits == 24) {
            uint8_t* row = rows.data() + static_cast<size_t>(line) * row_bytes;
            for (int32_t x = 0; x < width; ++x) {
                // A Colorref holds red in its lowest byte, while the file order starts with blue.
                row[x * 3] = static_cast<uint8_t>(source[x] >> 16);
                row[x * 3 + 1] = static_cast<uint8_t>(source[x] >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(source[x]);
            }
            continue;
        }
        for (int32_t x = 0; x < width; ++x) indices[static_cast<size_t>(x)] = nearest(table, source[x]);
        if (compression == plat::BI_RGB) {
            uint8_t* row = rows.data() + static_cast<size_t>(line) * row_bytes;
            for (int32_t x = 0; x < width; ++x) put_index(row, x, bits, indices[static_cast<size_t>(x)]);
        } else {
            encode_row(indices, bits, rows);
            // encode_row writes no end mark itself, because only this loop knows which line is the
            // last.
            rows.push_back(0);
            rows.push_back(static_cast<uint8_t>(line + 1 < height ? 0 : 1));   // end of line, or of the picture
        }
    }
    Dib dib;
    const size_t size = plat::DIB_INFO_HEADER_SIZE + table_bytes + rows.size();
    dib.bytes = static_cast<uint8_t*>(heap_alloc(size));
    if (!dib.bytes) return Dib{};
    dib.size = size;
    // Header fields not set below and the fourth byte of each table entry stay zero.
    std::memset(dib.bytes, 0, size);
    uint8_t* p = dib.bytes;
    put32(p, plat::DIB_INFO_HEADER_SIZE);
    put32(p + 4, static_cast<uint32_t>(width));
    put32(p + 8, static_cast<uint32_t>(height));
    put16(p + 12, 1);
    put16(p + 14, static_cast<uint16_t>(bits));
    put32(p + 16, compression);
    put32(p + 20, static_cast<uint32_t>(rows.size()));
    // The real count is stored because a table may be shorter than the depth allows, and the start
    // of the rows is worked out from it.
    put32(p + 32, static_cast<uint32_t>(table.size()));
    uint8_t* entry = p + plat::DIB_INFO_HEADER_SIZE;
    for (const plat::Colorref c : table) {
        entry[0] = static_cast<uint8_t>(c >> 16);
        entry[1] = static_cast<uint8_t>(c >> 8);
        entry[2] = static_cast<uint8_t>(c);
        entry += 4;
    }
    if (!rows.empty()) std::memcpy(entry, rows.data(), rows.size());
    return dib;
}

// A null given means that the caller has no table of its own.
Dib convert(const Dib& dib, int32_t bits_per_pixel, uint32_t compression, const Table* given) {
    if (dib.empty()) return Dib{};
    plat::DibHeader header;
    if (!plat::dib_read_header(dib.bytes, dib.size, header)) return Dib{};
    const int32_t bits = resolved_depth(header.bit_count, bits_per_pixel, compression);
    if (bits == 0) return Dib{};
    int32_t width = 0, height = 0;
    std::vector<plat::Colorref> pixels;
    if (!plat::dib_decode(dib.bytes, dib.size, width, height, pixels)) return Dib{};
    Table table;
    if (bits != 24) {
        const size_t room = size_t{1} << bits;
        // The caller's table comes before the source's own. One too large for the depth is passed
        // over, not cut: 256 entries are not used at depth 4.
        if (given && !given->empty() && given->size() <= room) {
            table = *given;
        } else if (header.color_count > 0 && header.color_count <= room) {
            // The step follows the source's entry size, so 3-byte and 4-byte entries are both
            // read.
            const uint8_t* e = dib.bytes + header.header_size;
            for (uint32_t i = 0; i < header.color_count; ++i, e += header.color_entry_size) table.push_back(rgb_of(e));
        } else {
            table = made_table(bits, pixels);
        }
    }
    return build_dib(width, height, bits, compression, table, pixels);
}

}  // namespace

Dib change_dib_format(const Dib& dib, int32_t bits_per_pixel, uint32_t compression) {
    return convert(dib, bits_per_pixel, compression, nullptr);
}

Dib change_bitmap_format(plat::Hbitmap bitmap, int32_t bits_per_pixel, uint32_t compression,
                         plat::Hpalette palette) {
    // bitmap_to_dib gives 1 or 24 bits, depths that have no run-length form, so depth 0 must be
    // settled from the compression.
    if (bits_per_pixel == 0) {
        if (compression == plat::BI_RLE8) bits_per_pixel = 8;
        else if (compression == plat::BI_RLE4) bits_per_pixel = 4;
        else return Dib{};
    }
    Dib whole = bitmap_to_dib(bitmap, palette);
    if (whole.empty()) return whole;
    Table given;
    uint16_t count = 0;
    if (palette && plat::get_object(palette, count) && count > 0) {
        std::vector<plat::PaletteEntry> entries(count);
        plat::get_palette_entries(palette, 0, count, entries.data());
        for (const plat::PaletteEntry& e : entries) given.push_back(plat::rgb(e.red, e.green, e.blue));
    }
    // The result has its own block, so the temporary DIB can be freed whether or not the
    // conversion worked.
    Dib changed = convert(whole, bits_per_pixel, compression, given.empty() ? nullptr : &given);
    dib_free(whole);
    return changed;
}
