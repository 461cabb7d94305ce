#include "dib_decode.h"
#include "gdi_object_table.h"
#include <array>
#include <bit>

namespace plat::detail {
namespace {

// A DIB larger than this is refused rather than allocated.
constexpr int64_t kMaxPixels = int64_t{1} << 26;
// The most pixels one two-byte run of a run-length stream places.
constexpr uint64_t kMaxPixelsPerRunCode = 255;
// A run-length picture up to this size is taken whatever its stream: its end-of-bitmap code or
// its moves may leave most of it to the first colour, and filling it costs little.
constexpr uint64_t kRunLengthPixelsTakenWhole = uint64_t{1} << 20;

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool known_header_size(uint32_t size) {
    return size == DIB_CORE_HEADER_SIZE || size == 40 || size == 52 || size == 56 || size == 108 ||
           size == 124;
}

struct Masks {
    uint32_t mask[3];   // red, green, blue
};

Masks channel_masks(const uint8_t* dib, const DibHeader& h) {
    if (h.compression == BI_BITFIELDS) {
        // Right after the information header, or inside the longer headers at the same place.
        const uint8_t* at = dib + 40;
        return {{read32(at), read32(at + 4), read32(at + 8)}};
    }
    if (h.bit_count == 16) return {{0x7C00u, 0x03E0u, 0x001Fu}};
    return {{0x00FF0000u, 0x0000FF00u, 0x000000FFu}};
}

uint32_t channel(uint32_t value, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    uint32_t top = mask >> shift;
    return static_cast<uint32_t>((static_cast<uint64_t>((value & mask) >> shift) * 255 + top / 2) / top);
}

// The colour table as pixels, with every index up to 255 answering something.
std::array<uint32_t, 256> colour_table(const uint8_t* dib, const DibHeader& h) {
    std::array<uint32_t, 256> table;
    table.fill(0xFF000000u);
    const uint8_t* at = dib + h.bits_offset - static_cast<size_t>(h.color_count) * h.color_entry_size;
    for (uint32_t i = 0; i < h.color_count && i < 256; ++i) {
        const uint8_t* e = at + static_cast<size_t>(i) * h.color_entry_size;
        table[i] = 0xFF000000u | (static_cast<uint32_t>(e[2]) << 16) | (static_cast<uint32_t>(e[1]) << 8) | e[0];
    }
    return table;
}

void decode_plain(const uint8_t* dib, const DibHeader& h, QImage& image) {
    const auto table = colour_table(dib, h);
    const Masks masks = channel_masks(dib, h);
    for (int32_t row = 0; row < h.height; ++row) {
        const uint8_t* src = dib + h.bits_offset + static_cast<size_t>(row) * h.row_bytes;
        int32_t y = h.top_down ? row : h.height - 1 - row;
        auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < h.width; ++x) {
            switch (h.bit_count) {
                case 1: dst[x] = table[(src[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: dst[x] = table[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
                case 8: dst[x] = table[src[x]]; break;
                case 24:
                    dst[x] = 0xFF000000u | (static_cast<uint32_t>(src[x * 3 + 2]) << 16) |
                             (static_cast<uint32_t>(src[x * 3 + 1]) << 8) | src[x * 3];
                    break;
                case 16:
                case 32: {
                    uint32_t v = h.bit_count == 16 ? read16(src + x * 2) : read32(src + x * 4);
                    dst[x] = 0xFF000000u | (channel(v, masks.mask[0]) << 16) |
                             (channel(v, masks.mask[1]) << 8) | channel(v, masks.mask[2]);
                    break;
                }
            }
        }
    }
}

// Run-length streams: (count, index) runs; 0 escapes: 0 end of line, 1 end of bitmap,
// 2 a move right and up, n >= 3 n literal indices padded to 16 bits. Rows go bottom up.
// Pixels outside the image are dropped; the stream never reads past its bytes.
bool decode_rle(const uint8_t* dib, size_t size, const DibHeader& h, QImage& image) {
    const auto table = colour_table(dib, h);
    image.fill(table[0]);
    const bool four = h.compression == BI_RLE4;
    const uint8_t* p = dib + h.bits_offset;
    size_t available = size - h.bits_offset;
    if (h.size_image != 0) available = h.size_image;
    const uint8_t* end = p + available;
    int64_t x = 0, row = 0;
    auto put = [&](uint32_t index) {
        if (row < h.height && x < h.width)
            reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(h.height - 1 - row)))[x] = table[index & 0xFF];
        ++x;
    };
    while (end - p >= 2) {
        uint8_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (uint8_t i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0xF : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (end - p < 2) return false;
            x += p[0];
            row += p[1];
            p += 2;
        } else {
            size_t bytes = four ? (value + 1u) / 2u : value;
            size_t padded = (bytes + 1u) & ~size_t{1};
            if (static_cast<size_t>(end - p) < bytes) return false;
            for (uint8_t i = 0; i < value; ++i) put(four ? (i % 2 ? p[i / 2] & 0xF : p[i / 2] >> 4) : p[i]);
            p += std::min(padded, static_cast<size_t>(end - p));
        }
        if (row >= h.height) return true;
    }
    // A stream that ends without its end-of-bitmap mark ends the picture there.
    return true;
}

}  // namespace

QImage decode_dib(const uint8_t* dib, size_t size) {
    DibHeader h;
    if (!dib_read_header(dib, size, h)) return QImage();
    QImage image(h.width, h.height, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
        if (!decode_rle(dib, size, h, image)) return QImage();
    } else {
        decode_plain(dib, h, image);
    }
    return image;
}

}  // namespace plat::detail

namespace plat {

bool dib_read_header(const uint8_t* dib, size_t size, DibHeader& out) {
    using namespace detail;
    if (!dib || size < 4) return false;
    DibHeader h;
    h.header_size = read32(dib);
    if (!known_header_size(h.header_size) || size < h.header_size) return false;
    uint16_t planes;
    int64_t height;
    if (h.header_size == DIB_CORE_HEADER_SIZE) {
        h.width = read16(dib + 4);
        height = read16(dib + 6);
        planes = read16(dib + 8);
        h.bit_count = read16(dib + 10);
        h.color_entry_size = 3;
    } else {
        h.width = static_cast<int32_t>(read32(dib + 4));
        height = static_cast<int32_t>(read32(dib + 8));
        planes = read16(dib + 12);
        h.bit_count = read16(dib + 14);
        h.compression = read32(dib + 16);
        h.size_image = read32(dib + 20);
        h.colors_used = read32(dib + 32);
    }
    h.top_down = height < 0;
    if (height < 0) height = -height;
    if (h.width <= 0 || height <= 0 || planes != 1) return false;
    if (static_cast<int64_t>(h.width) * height > kMaxPixels) return false;
    h.height = static_cast<int32_t>(height);
    switch (h.bit_count) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
    }
    switch (h.compression) {
        case BI_RGB: break;
        case BI_RLE8: if (h.bit_count != 8 || h.top_down) return false; break;
        case BI_RLE4: if (h.bit_count != 4 || h.top_down) return false; break;
        case BI_BITFIELDS: if (h.bit_count != 16 && h.bit_count != 32) return false; break;
        default: return false;
    }
    uint32_t full_table = h.bit_count <= 8 ? (1u << h.bit_count) : 0;
    if (h.colors_used > (full_table ? full_table : 256u)) return false;
    h.color_count = h.colors_used != 0 ? h.colors_used : full_table;
    uint64_t offset = h.header_size;
    if (h.compression == BI_BITFIELDS && h.header_size == 40) offset += 12;
    offset += static_cast<uint64_t>(h.color_count) * h.color_entry_size;
    if (offset > size) return false;
    h.bits_offset = static_cast<size_t>(offset);
    h.row_bytes = static_cast<size_t>((static_cast<uint64_t>(h.width) * h.bit_count + 31) / 32 * 4);
    const bool run_length = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    uint64_t needed = run_length ? h.size_image : static_cast<uint64_t>(h.row_bytes) * static_cast<uint64_t>(h.height);
    if (offset + needed > size) return false;
    // Plain rows are all in the file; a run-length picture is sized, filled and converted pixel
    // by pixel whatever its stream holds, so a large one may not claim more pixels than its runs
    // could place.
    if (run_length) {
        const uint64_t stream = h.size_image != 0 ? h.size_image : size - offset;
        const uint64_t pixels = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
        if (pixels > kRunLengthPixelsTakenWhole && pixels > stream / 2 * kMaxPixelsPerRunCode) return false;
    }
    out = h;
    return true;
}

bool dib_decode(const uint8_t* dib, size_t size, int32_t& width, int32_t& height, std::vector<Colorref>& pixels) {
    QImage image = detail::decode_dib(dib, size);
    if (image.isNull()) return false;
    width = image.width();
    height = image.height();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int32_t x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = detail::colorref_from_pixel(row[x]);
    }
    return true;
}

}  // namespace plat
