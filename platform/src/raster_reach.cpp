/*
 * Maps logical points to device units in 64 bits and cuts segments down to a box, so that what
 * reaches the rasteriser fits its 32-bit points. A mapped point within reach can be narrowed
 * directly; a segment with an end beyond it goes through the cut first.
 */
#include "raster_reach.h"
#include <algorithm>
#include <cmath>

namespace plat::detail {
namespace {

// (a x b) / c rounded half away from zero, as the 32-bit mapping rounds, without overflow.
int64_t mul_div_round_wide(int64_t a, int64_t b, int64_t c) {
    // A zero window extent therefore maps that axis to the viewport origin.
    if (c == 0) return 0;
    const __int128 n = static_cast<__int128>(a) * b;
    const bool negative = (n < 0) != (c < 0);
    const __int128 an = n < 0 ? -n : n, ac = c < 0 ? -static_cast<__int128>(c) : c;
    const __int128 limit = static_cast<__int128>(1) << 62;
    // Doubling keeps the added half whole: 7 x 1 / 2 gives (14 + 2) / 4 = 4, and -7 gives -4. The
    // cap makes the cast to 64 bits fit.
    const __int128 q = std::min((an * 2 + ac) / (ac * 2), limit);
    return static_cast<int64_t>(negative ? -q : q);
}

int64_t round_to_int(long double v) { return static_cast<int64_t>(std::llround(v)); }

}  // namespace

WidePoint device_point_wide(const Dc& dc, int64_t x, int64_t y) {
    const DcState& s = dc.state;
    if (s.map_mode == MM_TEXT) return {x - s.window_org.x + s.viewport_org.x, y - s.window_org.y + s.viewport_org.y};
    return {mul_div_round_wide(x - s.window_org.x, s.viewport_ext.cx, s.window_ext.cx) + s.viewport_org.x,
            mul_div_round_wide(y - s.window_org.y, s.viewport_ext.cy, s.window_ext.cy) + s.viewport_org.y};
}

bool within_reach(WidePoint p) {
    return p.x >= -kRasterReach && p.x <= kRasterReach && p.y >= -kRasterReach && p.y <= kRasterReach;
}

std::optional<std::pair<Point, Point>> cut_segment(WidePoint a, WidePoint b, const Rect& box, int32_t margin) {
    // Liang-Barsky: the part of the segment's parameter range [0, 1] inside each edge.
    const long double x_min = static_cast<long double>(box.left) - margin, x_max = static_cast<long double>(box.right) + margin;
    const long double y_min = static_cast<long double>(box.top) - margin, y_max = static_cast<long double>(box.bottom) + margin;
    const long double dx = static_cast<long double>(b.x - a.x), dy = static_cast<long double>(b.y - a.y);
    long double t0 = 0, t1 = 1;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {a.x - x_min, x_max - a.x, a.y - y_min, y_max - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // The segment runs parallel to this edge: it is either wholly outside or not limited
            // by it.
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const long double t = q[i] / p[i];
        // A negative p enters through the edge, a positive one leaves. From x = -10 to 30 with
        // x_min = 0, t is -10 / -40 = 0.25.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    auto at = [&](long double t) -> Point {
        // Rounding in t * dx may overshoot the edge slightly; the clamp keeps the cut end in the
        // box.
        const long double x = std::clamp(a.x + t * dx, x_min, x_max), y = std::clamp(a.y + t * dy, y_min, y_max);
        return {static_cast<int32_t>(round_to_int(x)), static_cast<int32_t>(round_to_int(y))};
    };
    return std::make_pair(t0 == 0 ? narrow(a) : at(t0), t1 == 1 ? narrow(b) : at(t1));
}

}  // namespace plat::detail
