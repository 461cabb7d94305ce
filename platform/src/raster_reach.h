#pragma once
// A caller's coordinates may lie anywhere in 32 bits, and mapped to the device they may leave
// 32 bits, while the rasteriser's own sums (spans, line steps, box sizes) need far less room.
// Line and blit calls map in 64 bits and cut whatever lies beyond the reach before they draw.
#include <cstdint>
#include <optional>
#include <utility>
#include "dc_table.h"

namespace plat::detail {

// Device coordinates no further than this from the origin go to the rasteriser unchanged.
constexpr int64_t kRasterReach = int64_t{1} << 24;

struct WidePoint {
    int64_t x = 0;
    int64_t y = 0;
};

// A logical point in device units, without overflow.
WidePoint device_point_wide(const Dc& dc, int64_t x, int64_t y);
bool within_reach(WidePoint p);
// Only for points within reach.
inline Point narrow(WidePoint p) { return {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)}; }

// The part of the segment a-b that lies in `box` grown by `margin` on every side, its ends
// kept where they already lie in it; none when the segment misses it.
std::optional<std::pair<Point, Point>> cut_segment(WidePoint a, WidePoint b, const Rect& box, int32_t margin);

}  // namespace plat::detail
