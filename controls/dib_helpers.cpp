/*
 * Creates, measures, converts and paints packed DIBs. The accessors tell the two header forms
 * apart by the size in the first four bytes, and the table size and the start of the rows follow
 * from what they read; palettes and painting build on them. The accessors take a bare pointer and
 * check no length, so the block must hold a whole header. DIBs returned here belong to the caller
 * and go back through dib_free. Palettes, bitmaps and stretch modes selected for a job are put
 * back before the function returns.
 */
#include "controls/dib_helpers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/dib_bytes.h"
#include "core/heap.h"
#include "plat/dib.h"
#include "plat/gdi.h"

using namespace dib_bytes;

namespace {

// Rounds up to the next depth on offer: 2 becomes 4 and 16 becomes 24, while 32 falls through to
// 4.
int32_t depth_class(int32_t bits) {
    if (bits <= 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    if (bits <= 24) return 24;
    return 4;
}

bool is_core_header(const uint8_t* dib) { return get32(dib) == plat::DIB_CORE_HEADER_SIZE; }

size_t header_size(const uint8_t* dib) { return get32(dib); }

// A zeroed block of n bytes; empty when it cannot be had.
Dib allocate_dib(size_t n) {
    Dib dib;
    dib.bytes = static_cast<uint8_t*>(heap_alloc(n));
    if (!dib.bytes) return dib;
    std::memset(dib.bytes, 0, n);
    dib.size = n;
    return dib;
}

// Sets only some of the fields, so the block must already be zeroed.
void write_info_header(uint8_t* p, int32_t width, int32_t height, int32_t bits, uint32_t colors, uint32_t image) {
    put32(p, plat::DIB_INFO_HEADER_SIZE);
    put32(p + 4, static_cast<uint32_t>(width));
    put32(p + 8, static_cast<uint32_t>(height));
    put16(p + 12, 1);
    put16(p + 14, static_cast<uint16_t>(bits));
    put32(p + 16, plat::BI_RGB);
    put32(p + 20, image);
    put32(p + 32, colors);
}

}  // namespace

// Negative arguments count as 0, and the product is taken in 64 bits so it cannot overflow. A
// width of 5 at 24 bits is 120 bits, which rounds up to 16 bytes.
size_t dib_row_bytes(int32_t width, int32_t bits_per_pixel) {
    const uint64_t bits = static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(bits_per_pixel, 0));
    return static_cast<size_t>((bits + 31) / 32 * 4);
}

int32_t dib_width(const uint8_t* dib) {
    // The core form has 16-bit sizes at 4 and 6; the information form has signed 32-bit ones at 4
    // and 8.
    return is_core_header(dib) ? get16(dib + 4) : static_cast<int32_t>(get32(dib + 4));
}

// May be negative in an information header, where that marks rows stored top first.
int32_t dib_height(const uint8_t* dib) {
    return is_core_header(dib) ? get16(dib + 6) : static_cast<int32_t>(get32(dib + 8));
}

int32_t dib_bit_count(const uint8_t* dib) { return is_core_header(dib) ? get16(dib + 10) : get16(dib + 14); }

int32_t dib_num_colors(const uint8_t* dib) {
    // A core header has no colours-used field, so its count comes from the depth alone.
    if (!is_core_header(dib)) {
        const uint32_t used = get32(dib + 32);
        if (used != 0) return static_cast<int32_t>(used);
    }
    switch (dib_bit_count(dib)) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

// 256 colours take 1,024 bytes after an information header and 768 after a core header.
int32_t dib_palette_size(const uint8_t* dib) { return dib_num_colors(dib) * (is_core_header(dib) ? 3 : 4); }

// For an 8-bit DIB with a 40-byte header and a full table the rows begin at 40 + 1,024 = 1,064.
uint8_t* dib_bits(uint8_t* dib) { return dib + header_size(dib) + dib_palette_size(dib); }
const uint8_t* dib_bits(const uint8_t* dib) { return dib + header_size(dib) + dib_palette_size(dib); }

Dib dib_create(int32_t width, int32_t height, int32_t bits_per_pixel) {
    if (width <= 0 || height <= 0) return Dib{};
    const int32_t bits = depth_class(bits_per_pixel);
    const uint32_t colors = bits == 24 ? 0 : (1u << bits);
    const uint64_t image = static_cast<uint64_t>(dib_row_bytes(width, bits)) * static_cast<uint64_t>(height);
    // Keeps the size within what the header's 32-bit field and the cast below can hold.
    if (image > 0x7FFFFFFFu) return Dib{};
    Dib dib = allocate_dib(plat::DIB_INFO_HEADER_SIZE + colors * 4 + static_cast<size_t>(image));
    if (dib.empty()) return dib;
    // The colour count is written as 0 although the block has room for the full table;
    // dib_num_colors then derives the same count from the depth, so dib_bits lands just past that
    // room.
    write_info_header(dib.bytes, width, height, bits, 0, static_cast<uint32_t>(image));
    return dib;
}

// Clears the caller's Dib as well, so it reads as empty afterwards; dib_read returns such a
// cleared one when reading fails.
void dib_free(Dib& dib) {
    heap_free(dib.bytes);
    dib = Dib{};
}

// ---- palettes ------------------------------------------------------------------------

plat::Hpalette dib_create_palette(const Dib& dib) {
    if (dib.empty()) return 0;
    const int32_t count = dib_num_colors(dib.bytes);
    // The palette call takes a 16-bit count. A stored count above the signed range arrives here as
    // a negative number and is refused too.
    if (count <= 0 || count > 0xFFFF) return 0;
    const int32_t entry = is_core_header(dib.bytes) ? 3 : 4;
    const uint8_t* table = dib.bytes + header_size(dib.bytes);
    // The table must lie wholly inside the block before its entries are read.
    if (header_size(dib.bytes) + static_cast<size_t>(count * entry) > dib.size) return 0;
    std::vector<plat::PaletteEntry> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // The table stores blue, green, red; PaletteEntry takes red first.
        const uint8_t* e = table + i * entry;
        entries[static_cast<size_t>(i)] = plat::PaletteEntry{e[2], e[1], e[0], 0};
    }
    return plat::create_palette(entries.data(), static_cast<uint16_t>(count));
}

int32_t palette_entries_on_device(plat::Hdc dc) {
    const int32_t size = plat::get_device_caps(dc, plat::SIZEPALETTE);
    return size != 0 ? size : plat::get_device_caps(dc, plat::NUMCOLORS);
}

plat::Hpalette system_palette() {
    const plat::Hdc screen = plat::get_dc(0);
    // A reported count of 0 or less becomes 1, so it neither wraps as unsigned nor leaves the
    // vector empty; 256 is the upper limit.
    const uint32_t count = std::clamp(palette_entries_on_device(screen), 1, 256);
    std::vector<plat::PaletteEntry> entries(count);
    plat::get_system_palette_entries(screen, 0, count, entries.data());
    plat::release_dc(0, screen);
    return plat::create_palette(entries.data(), static_cast<uint16_t>(count));
}

// ---- bitmaps -------------------------------------------------------------------------

plat::Hbitmap dib_to_bitmap(const Dib& dib, plat::Hpalette palette) {
    if (dib.empty()) return 0;
    const plat::Hdc screen = plat::get_dc(0);
    if (!screen) return 0;
    plat::Hpalette previous = 0;
    if (palette) {
        // The palette must be realised before the bitmap is made on this context, and the previous
        // one goes back before the context is released.
        previous = plat::select_palette(screen, palette, false);
        plat::realize_palette(screen);
    }
    const plat::Hbitmap bitmap = plat::create_dibitmap(screen, dib.bytes, dib.size);
    if (palette) plat::select_palette(screen, previous, false);
    plat::release_dc(0, screen);
    return bitmap;
}

Dib bitmap_to_dib(plat::Hbitmap bitmap, plat::Hpalette) {
    // The screen is true colour: the palette changes nothing in the bits read.
    plat::BitmapInfo info;
    if (!plat::get_object(bitmap, info)) return Dib{};
    // One plane of one bit is monochrome; every other layout is read as 24 bits, which needs no
    // colour table.
    const uint16_t bits = info.planes * info.bits_pixel == 1 ? 1 : 24;
    std::vector<uint8_t> packed;
    if (!plat::get_dibits(bitmap, bits, packed)) return Dib{};
    Dib dib = allocate_dib(packed.size());
    if (!dib.empty()) std::memcpy(dib.bytes, packed.data(), packed.size());
    return dib;
}

void draw_bitmap(plat::Hbitmap bitmap, plat::Hdc dc, int32_t x, int32_t y, uint32_t rop) {
    const plat::Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj previous = plat::select_object(memory, bitmap);
    plat::bit_blt(dc, x, y, bitmap_width(bitmap), bitmap_height(bitmap), memory, 0, 0, rop);
    // The bitmap is taken out of the memory context before that is deleted, which leaves it free
    // to be selected elsewhere.
    plat::select_object(memory, previous);
    plat::delete_dc(memory);
}

int32_t bitmap_width(plat::Hbitmap bitmap) {
    plat::BitmapInfo info;
    return plat::get_object(bitmap, info) ? info.width : 0;
}

int32_t bitmap_height(plat::Hbitmap bitmap) {
    plat::BitmapInfo info;
    return plat::get_object(bitmap, info) ? info.height : 0;
}

// ---- painting ------------------------------------------------------------------------

namespace {

// Selects the palette (as a background palette) for the life of a painting.
class PaletteInUse {
public:
    // A null palette leaves selected_ false, and the destructor then does nothing. The flag is
    // separate because previous_ can be 0 even after a selection.
    PaletteInUse(plat::Hdc dc, plat::Hpalette palette) : dc_(dc) {
        if (!palette) return;
        previous_ = plat::select_palette(dc, palette, true);
        plat::realize_palette(dc);
        selected_ = true;
    }
    ~PaletteInUse() {
        if (selected_) plat::select_palette(dc_, previous_, true);
    }
    // A copy would put the previous palette back a second time.
    PaletteInUse(const PaletteInUse&) = delete;
    PaletteInUse& operator=(const PaletteInUse&) = delete;

private:
    plat::Hdc dc_;
    plat::Hpalette previous_ = 0;
    bool selected_ = false;
};

}  // namespace

void dib_paint(plat::Hdc dc, const plat::Rect& destination, const Dib& dib, const plat::Rect& source,
               plat::Hpalette palette) {
    if (dib.empty()) return;
    // Lives until the function returns, so the palette is put back after the painting and after
    // the stretch mode is restored.
    PaletteInUse in_use(dc, palette);
    const int previous_mode = plat::set_stretch_blt_mode(dc, plat::COLORONCOLOR);
    if (destination.width() == source.width() && destination.height() == source.height()) {
        // These calls count the source y from the bottom row. In a DIB 100 high, a source from 10
        // to 30 starts at 100 - 30 = 70.
        plat::set_dibits_to_device(dc, destination.left, destination.top, destination.width(), destination.height(),
                                   source.left, dib_height(dib.bytes) - source.bottom, dib.bytes, dib.size);
    } else {
        plat::stretch_dibits(dc, destination.left, destination.top, destination.width(), destination.height(),
                             source.left, dib_height(dib.bytes) - source.bottom, source.width(), source.height(),
                             dib.bytes, dib.size, plat::SRCCOPY);
    }
    plat::set_stretch_blt_mode(dc, previous_mode);
}

void bitmap_paint(plat::Hdc dc, const plat::Rect& destination, plat::Hbitmap bitmap, const plat::Rect& source,
                  plat::Hpalette palette) {
    PaletteInUse in_use(dc, palette);
    const plat::Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj previous = plat::select_object(memory, bitmap);
    const int previous_mode = plat::set_stretch_blt_mode(dc, plat::COLORONCOLOR);
    // A bitmap in a context is counted from the top, so source.top is used as it is, unlike in
    // dib_paint.
    plat::stretch_blt(dc, destination.left, destination.top, destination.width(), destination.height(), memory,
                      source.left, source.top, source.width(), source.height(), plat::SRCCOPY);
    plat::set_stretch_blt_mode(dc, previous_mode);
    // The old object goes back first, as in draw_bitmap, so the caller's bitmap is not selected
    // when the context is deleted.
    plat::select_object(memory, previous);
    plat::delete_dc(memory);
}

void dib_paint_at(plat::Hdc dc, const Dib& dib, int32_t x, int32_t y, plat::Hpalette palette) {
    if (dib.empty()) return;
    const int32_t width = dib_width(dib.bytes);
    const int32_t height = dib_height(dib.bytes);
    // Both rectangles have the same size, so dib_paint takes its unstretched branch, and the
    // flipped source y comes to height - height = 0.
    dib_paint(dc, plat::Rect{x, y, x + width, y + height}, dib, plat::Rect{0, 0, width, height}, palette);
}
