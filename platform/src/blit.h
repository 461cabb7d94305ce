#pragma once
// The common end of every block transfer: pixels of a source already resampled to the
// target's size and colour kind, combined with pattern and destination by a ternary raster
// operation.
#include <vector>
#include "raster.h"

namespace plat::detail {

struct SourcePixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> valid;   // 0 where the source had no pixel (outside its image)
    bool has(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height && valid[static_cast<size_t>(y) * width + x];
    }
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The raster operation's truth table (code bits 16-23) applied bitwise to each channel.
uint32_t apply_rop3(uint32_t rop, uint32_t pattern, uint32_t source, uint32_t destination);
bool rop_uses_source(uint32_t rop);
bool rop_uses_pattern(uint32_t rop);

// Combines the target rectangle (device pixels) with the source (null for pattern-only
// operations) and the context's brush as pattern.
void blit_pixels(Dc& dc, Canvas& canvas, const Rect& target, const SourcePixels* source, uint32_t rop);

}  // namespace plat::detail
