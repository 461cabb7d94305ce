/*
 * Draws lines around a box, first cutting a segment that has an end more than kNear pixels outside
 * it. A polyline whose points are all near goes out in one call; otherwise each pair of
 * neighbouring points passes through line_within on its own.
 */
#include "graphlib/segment_clip.h"
#include <cmath>

namespace ktp {
namespace {

constexpr int64_t kNear = 4096;  // within this of the box a segment is drawn as given
constexpr int32_t kCutMargin = 64;  // wide pens stay whole at the box's edges

// kNear is 64-bit, so the sums cannot overflow at extreme coordinates.
bool near_box(const plat::Rect& box, plat::Point p) {
    return p.x >= box.left - kNear && p.x <= box.right + kNear && p.y >= box.top - kNear && p.y <= box.bottom + kNear;
}

// Cuts the segment to the box (Liang-Barsky); false when nothing of it lies inside.
bool cut_to_box(const plat::Rect& box, plat::Point& a, plat::Point& b) {
    const double x0 = a.x, y0 = a.y, dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - (box.left - kCutMargin), (box.right + kCutMargin) - x0, y0 - (box.top - kCutMargin),
                         (box.bottom + kCutMargin) - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0) return false;
            continue;
        }
        // For a box from 0 to 100 and a level segment from x = -10000 to 10000, the widened limits
        // -64 and 164 give t0 = 0.4968 and t1 = 0.5082.
        const double t = q[i] / p[i];
        // A negative p enters across this side and raises t0; a positive one leaves and lowers t1.
        if (p[i] < 0) t0 = std::fmax(t0, t);
        else t1 = std::fmin(t1, t);
        if (t0 > t1) return false;
    }
    const plat::Point from{static_cast<int32_t>(std::lround(x0 + t0 * dx)), static_cast<int32_t>(std::lround(y0 + t0 * dy))};
    const plat::Point to{static_cast<int32_t>(std::lround(x0 + t1 * dx)), static_cast<int32_t>(std::lround(y0 + t1 * dy))};
    a = from;
    b = to;
    return true;
}

}  // namespace

void polyline_within(plat::Hdc dc, const plat::Rect& box, const plat::Point* points, int count) {
    bool all_near = true;
    for (int i = 0; i < count && all_near; ++i) all_near = near_box(box, points[i]);
    if (all_near) {
        plat::polyline(dc, points, count);
        return;
    }
    for (int i = 0; i + 1 < count; ++i) line_within(dc, box, points[i], points[i + 1]);
}

void line_within(plat::Hdc dc, const plat::Rect& box, plat::Point a, plat::Point b) {
    if (!near_box(box, a) || !near_box(box, b)) {
        if (!cut_to_box(box, a, b)) return;
    }
    const plat::Point segment[2] = {a, b};
    plat::polyline(dc, segment, 2);
}

}  // namespace ktp
