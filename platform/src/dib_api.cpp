// Painting DIBs, bitmaps made from them and DIBs made from bitmaps.
#include "dc_table.h"
#include "dib_decode.h"
#include "gdi_object_table.h"

namespace plat {

using namespace detail;

namespace {

Hbitmap bitmap_from_image(QImage&& image) {
    GdiObject o;
    o.kind = GdiKind::bitmap;
    o.bitmap = std::move(image);
    return gdi_add(std::move(o));
}

// Runs a transfer from a temporary memory context holding the DIB's pixels.
template <typename Transfer>
bool with_dib_context(const uint8_t* dib, size_t size, int32_t& dib_height, Transfer&& transfer) {
    QImage image = decode_dib(dib, size);
    if (image.isNull()) return false;
    // Set before the transfer runs, because the callbacks read it by reference to flip their
    // source rows.
    dib_height = image.height();
    Hbitmap bitmap = bitmap_from_image(std::move(image));
    Hdc source = create_compatible_dc(0);
    Hgdiobj previous = select_object(source, bitmap);
    bool ok = transfer(source);
    // Clean-up runs whether or not the transfer worked, and in this order so that the temporary
    // context is done with the bitmap before it is deleted.
    select_object(source, previous);
    delete_dc(source);
    delete_object(bitmap);
    return ok;
}

// Writes the low byte first whatever the host's order; the vector must already reach past at + 1.
void put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}

}  // namespace

int32_t set_dibits_to_device(Hdc hdc, int32_t x, int32_t y, int32_t width, int32_t height,
                             int32_t source_x, int32_t source_y, const uint8_t* dib, size_t size) {
    if (!dc_lookup(hdc) || width <= 0 || height <= 0) return 0;
    int32_t dib_height = 0;
    bool ok = with_dib_context(dib, size, dib_height, [&](Hdc source) {
        // source_y counts up from the bottom row, while the decoded image has its top row first: a
        // 100-row DIB with source_y 10 and height 30 is read from row 60.
        return bit_blt(hdc, x, y, width, height, source, source_x, dib_height - source_y - height, SRCCOPY);
    });
    return ok ? height : 0;
}

int32_t stretch_dibits(Hdc hdc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t source_x,
                       int32_t source_y, int32_t source_width, int32_t source_height, const uint8_t* dib,
                       size_t size, uint32_t rop) {
    if (!dc_lookup(hdc)) return 0;
    int32_t dib_height = 0;
    bool ok = with_dib_context(dib, size, dib_height, [&](Hdc source) {
        return stretch_blt(hdc, x, y, width, height, source, source_x, dib_height - source_y - source_height,
                           source_width, source_height, rop);
    });
    // Reports the source rows asked for as a positive count, even when a negative height was
    // given.
    return ok ? (source_height < 0 ? -source_height : source_height) : 0;
}

Hbitmap create_dibitmap(Hdc hdc, const uint8_t* dib, size_t size) {
    // A context is optional and only checked for being live; the bitmap does not depend on it.
    if (hdc != 0 && !dc_lookup(hdc)) return 0;
    QImage image = decode_dib(dib, size);
    return image.isNull() ? 0 : bitmap_from_image(std::move(image));
}

bool get_dibits(Hbitmap bitmap, uint16_t bit_count, std::vector<uint8_t>& packed) {
    const GdiObject* b = gdi_lookup(bitmap, GdiKind::bitmap);
    if (!b || (bit_count != 1 && bit_count != 24 && bit_count != 32)) return false;
    const QImage& image = b->bitmap;
    const int32_t w = image.width(), h = image.height();
    const size_t table = bit_count == 1 ? 8 : 0;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes and so 16.
    const size_t row_bytes = static_cast<size_t>((static_cast<int64_t>(w) * bit_count + 31) / 32 * 4);
    // The zero fill matters: header fields not set below, row padding and the fourth byte of
    // 32-bit pixels stay 0, and the 1-bit path only ever sets bits.
    packed.assign(DIB_INFO_HEADER_SIZE + table + row_bytes * static_cast<size_t>(h), 0);
    put32(packed, 0, DIB_INFO_HEADER_SIZE);
    put32(packed, 4, static_cast<uint32_t>(w));
    put32(packed, 8, static_cast<uint32_t>(h));
    put16(packed, 12, 1);
    put16(packed, 14, bit_count);
    put32(packed, 20, static_cast<uint32_t>(row_bytes * static_cast<size_t>(h)));
    if (bit_count == 1) {
        put32(packed, 32, 2);
        put32(packed, 44, 0x00FFFFFFu);   // entry 0 black, entry 1 white
    }
    const size_t bits = DIB_INFO_HEADER_SIZE + table;
    for (int32_t y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // A positive height in the header means rows stored bottom up, so image row 0 goes last.
        uint8_t* dst = packed.data() + bits + static_cast<size_t>(h - 1 - y) * row_bytes;
        for (int32_t x = 0; x < w; ++x) {
            uint32_t p = src[x];
            if (bit_count == 1) {
                // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
                if (mono_pixel(p) & 0xFFFFFFu) dst[x / 8] = static_cast<uint8_t>(dst[x / 8] | (0x80 >> (x % 8)));
                continue;
            }
            size_t step = bit_count / 8;
            dst[x * step] = static_cast<uint8_t>(p);
            dst[x * step + 1] = static_cast<uint8_t>(p >> 8);
            dst[x * step + 2] = static_cast<uint8_t>(p >> 16);
        }
    }
    return true;
}

}  // namespace plat
