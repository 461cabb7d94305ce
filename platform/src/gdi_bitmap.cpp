// Bitmaps: colour ones 32 bits per pixel, monochrome ones black and white.
#include <cstring>
#include "dc_table.h"
#include "gdi_object_table.h"

namespace plat {

using namespace detail;

namespace {

// Larger bitmaps than this are refused rather than allocated.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// A packed row is padded to a 16-bit boundary: width 16 takes (31 / 16) * 2 = 2 bytes, and width
// 17 takes (32 / 16) * 2 = 4.
int32_t mono_row_bytes(int32_t width) { return ((width + 15) / 16) * 2; }

// Row length in the caller's buffer, not in the QImage: a monochrome image is kept at 32 bits per
// pixel too, and is packed to one bit only when its bits are exchanged.
int32_t row_bytes(const GdiObject& b) {
    return b.bitmap_mono ? mono_row_bytes(b.bitmap.width()) : b.bitmap.width() * 4;
}

Hbitmap new_bitmap(int32_t width, int32_t height, bool mono) {
    // The width is widened before multiplying, so two large 32-bit sizes can't overflow and slip
    // under the limit.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels) return 0;
    GdiObject o;
    o.kind = GdiKind::bitmap;
    o.bitmap = QImage(width, height, QImage::Format_RGB32);
    if (o.bitmap.isNull()) return 0;
    // QImage leaves new pixels uninitialised, so every bitmap starts as opaque black.
    o.bitmap.fill(0xFF000000u);
    o.bitmap_mono = mono;
    return gdi_add(std::move(o));
}

}  // namespace

Hbitmap create_bitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bits_per_pixel,
                      const void* bits) {
    bool mono = planes * bits_per_pixel == 1;
    // Initial bits are accepted at 1 or 32 bits per pixel only. Without bits any depth is
    // accepted, and whatever isn't monochrome becomes a 32-bit bitmap.
    if (bits && !mono && bits_per_pixel != 32) return 0;
    Hbitmap bitmap = new_bitmap(width, height, mono);
    if (bitmap && bits) {
        // The caller's buffer must hold row_bytes() * height bytes; its size isn't passed in, so
        // it is worked out from the bitmap just made.
        const GdiObject* b = gdi_lookup(bitmap, GdiKind::bitmap);
        set_bitmap_bits(bitmap, static_cast<size_t>(row_bytes(*b)) * static_cast<size_t>(height), bits);
    }
    return bitmap;
}

Hbitmap create_compatible_bitmap(Hdc hdc, int32_t width, int32_t height) {
    Dc* dc = dc_lookup(hdc);
    if (!dc || width < 0 || height < 0) return 0;
    // A zero size still yields a usable handle, a 1 by 1 monochrome bitmap, while a negative one
    // was refused above.
    if (width == 0 || height == 0) return new_bitmap(1, 1, true);
    return new_bitmap(width, height, dc_is_mono(*dc));
}

bool get_object(Hgdiobj object, BitmapInfo& out) {
    const GdiObject* b = gdi_lookup(object, GdiKind::bitmap);
    if (!b) return false;
    out = BitmapInfo{};
    out.width = b->bitmap.width();
    out.height = b->bitmap.height();
    out.width_bytes = row_bytes(*b);
    out.planes = 1;
    out.bits_pixel = b->bitmap_mono ? 1 : 32;
    return true;
}

// Copies whole rows only and returns the bytes written. A 10-pixel colour row is 40 bytes, so a
// size of 100 gives two rows and returns 80.
int32_t get_bitmap_bits(Hbitmap bitmap, size_t size, void* bits) {
    const GdiObject* b = gdi_lookup(bitmap, GdiKind::bitmap);
    if (!b || !bits) return 0;
    const QImage& image = b->bitmap;
    size_t stride = static_cast<size_t>(row_bytes(*b));
    auto* out = static_cast<uint8_t*>(bits);
    size_t copied = 0;
    for (int32_t y = 0; y < image.height() && copied + stride <= size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uint8_t* dst = out + copied;
        if (b->bitmap_mono) {
            // The loop below only sets bits, so the row is cleared first. The leftmost pixel is
            // the highest bit: x = 10 lands in byte 1 under mask 0x80 >> 2 = 0x20.
            std::memset(dst, 0, stride);
            for (int32_t x = 0; x < image.width(); ++x)
                if (row[x] & 0xFFFFFFu) dst[x / 8] = static_cast<uint8_t>(dst[x / 8] | (0x80 >> (x % 8)));
        } else {
            for (int32_t x = 0; x < image.width(); ++x) {
                uint32_t p = row[x];
                dst[x * 4 + 0] = static_cast<uint8_t>(p);
                dst[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
                dst[x * 4 + 2] = static_cast<uint8_t>(p >> 16);
                // The image's 0xFF alpha isn't handed out; the fourth byte reads as 0.
                dst[x * 4 + 3] = 0;
            }
        }
        copied += stride;
    }
    return static_cast<int32_t>(copied);
}

// The inverse of get_bitmap_bits(), with the same row layout and whole-row rule. Rows beyond the
// given size keep their pixels, and stock objects are never written.
int32_t set_bitmap_bits(Hbitmap bitmap, size_t size, const void* bits) {
    GdiObject* b = gdi_lookup(bitmap, GdiKind::bitmap);
    if (!b || !bits || b->stock) return 0;
    QImage& image = b->bitmap;
    size_t stride = static_cast<size_t>(row_bytes(*b));
    const auto* in = static_cast<const uint8_t*>(bits);
    size_t copied = 0;
    for (int32_t y = 0; y < image.height() && copied + stride <= size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint8_t* src = in + copied;
        // The fourth source byte is ignored and alpha forced to 0xFF, as the RGB32 format expects:
        // bytes 10 20 30 00 (hex) become 0xFF302010.
        for (int32_t x = 0; x < image.width(); ++x) {
            if (b->bitmap_mono)
                row[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
            else
                row[x] = 0xFF000000u | (static_cast<uint32_t>(src[x * 4 + 2]) << 16) |
                         (static_cast<uint32_t>(src[x * 4 + 1]) << 8) | src[x * 4 + 0];
        }
        copied += stride;
    }
    return static_cast<int32_t>(copied);
}

}  // namespace plat
