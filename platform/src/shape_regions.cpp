/*
 * Works out which device pixels a closed shape covers, row by row, as a Coverage. Ellipses and
 * rounded rectangles get each row's run from the curve's equation. Pies and chords start from the
 * ellipse and clear the pixels outside the sweep or beyond the chord. Polygons sort each row's
 * edge crossings and fill between them. Curved shapes test pixel centres, half a unit in, while
 * polygons sample rows at whole coordinates because their vertices are pixel positions.
 */
#include "shape_regions.h"
#include <algorithm>
#include <cmath>

namespace plat::detail {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Sweep {
    double cx, cy;     // box centre
    double start;      // radians, counter-clockwise on screen (y up)
    double extent;     // radians, (0, 2 pi]

    Sweep(const Rect& box, Point from, Point to) {
        cx = (box.left + box.right) / 2.0;
        cy = (box.top + box.bottom) / 2.0;
        start = angle_to(from.x, from.y);
        double end = angle_to(to.x, to.y);
        // atan2 gives angles from -pi to pi, so the difference may be negative; the added two
        // turns keep fmod's result from being so. From 90 to 0 degrees gives -90 + 720 = 630,
        // which leaves 270.
        extent = std::fmod(end - start + 4 * kPi, 2 * kPi);
        if (extent == 0.0) extent = 2 * kPi;
    }
    // Device y grows downwards, so it is negated to make angles grow counter-clockwise on screen.
    double angle_to(double x, double y) const { return std::atan2(-(y - cy), x - cx); }
    bool contains_centre_of(int32_t x, int32_t y) const {
        double a = angle_to(x + 0.5, y + 0.5);
        double offset = std::fmod(a - start + 4 * kPi, 2 * kPi);
        // The small allowance keeps centres lying on the closing ray despite rounding.
        return offset <= extent + 1e-9;
    }
};

}  // namespace

Coverage ellipse_region(const Rect& box) {
    Coverage c(box);
    // Leaving here also avoids dividing by a zero half height below.
    if (box.is_empty()) return c;
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double a = box.width() / 2.0, b = box.height() / 2.0;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        double d = (y + 0.5 - cy) / b;
        if (d * d > 1.0) continue;
        double half = a * std::sqrt(1.0 - d * d);
        // A column belongs when x + 0.5 lies within cx - half to cx + half, so both ends round
        // inwards. In a 4 x 4 box at 0 the top row has d = -0.75 and half about 1.32, which gives
        // columns 1 and 2.
        int32_t x0 = static_cast<int32_t>(std::ceil(cx - half - 0.5));
        int32_t x1 = static_cast<int32_t>(std::floor(cx + half - 0.5));
        c.set_span(y, x0, x1 + 1);
    }
    return c;
}

Coverage round_rect_region(const Rect& box, int32_t corner_width, int32_t corner_height) {
    Coverage c(box);
    if (box.is_empty()) return c;
    // Capping at the box keeps opposite corners from overlapping; negative sizes count by their
    // magnitude.
    double rx = std::min(std::abs(corner_width), box.width()) / 2.0;
    double ry = std::min(std::abs(corner_height), box.height()) / 2.0;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        double yc = y + 0.5, inset = 0.0;
        double dy = 0.0;
        // dy is how far the row's centre lies inside a corner band; between the bands it stays 0
        // and the row runs the full width.
        if (yc < box.top + ry) dy = box.top + ry - yc;
        else if (yc > box.bottom - ry) dy = yc - (box.bottom - ry);
        if (dy > 0.0 && ry > 0.0) {
            double t = dy / ry;
            if (t > 1.0) continue;
            // With both radii 4, the top row has dy = 3.5 and t = 0.875, so the inset is about
            // 2.06 and two pixels drop off each end.
            inset = rx - rx * std::sqrt(1.0 - t * t);
        }
        int32_t x0 = static_cast<int32_t>(std::ceil(box.left + inset - 0.5));
        int32_t x1 = static_cast<int32_t>(std::floor(box.right - inset - 0.5));
        c.set_span(y, x0, x1 + 1);
    }
    return c;
}

void keep_sweep(Coverage& coverage, const Rect& box, Point from, Point to) {
    Sweep sweep(box, from, to);
    const Rect& r = coverage.box();
    // The loop covers the coverage's own box, while the rays start from the centre of `box`; the
    // two need not be equal.
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            if (coverage.get(x, y) && !sweep.contains_centre_of(x, y)) coverage.clear(x, y);
}

Coverage pie_region(const Rect& box, Point from, Point to) {
    Coverage c = ellipse_region(box);
    keep_sweep(c, box, from, to);
    return c;
}

Coverage chord_region(const Rect& box, Point from, Point to) {
    Coverage c = ellipse_region(box);
    Sweep sweep(box, from, to);
    // After a full turn both chord ends coincide and no line divides the ellipse, so all of it
    // stays.
    if (sweep.extent >= 2 * kPi) return c;
    double a = box.width() / 2.0, b = box.height() / 2.0;
    auto on_ellipse = [&](double angle) {
        return std::pair<double, double>{sweep.cx + a * std::cos(angle), sweep.cy - b * std::sin(angle)};
    };
    auto [x1, y1] = on_ellipse(sweep.start);
    auto [x2, y2] = on_ellipse(sweep.start + sweep.extent);
    // The middle of the arc lies off the chord, so its side shows which part to keep.
    auto [mx, my] = on_ellipse(sweep.start + sweep.extent / 2);
    // Named captures: a lambda may not capture structured bindings under every compiler.
    auto side = [x1 = x1, y1 = y1, x2 = x2, y2 = y2](double px, double py) {
        // A cross product: its sign tells on which side of the chord the point lies, and it is
        // zero on the line.
        return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
    };
    bool arc_positive = side(mx, my) >= 0;
    const Rect& r = c.box();
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            if (!c.get(x, y)) continue;
            double s = side(x + 0.5, y + 0.5);
            if (arc_positive ? s < -1e-9 : s > 1e-9) c.clear(x, y);
        }
    return c;
}

Coverage polygon_region(const Point* points, int count, int fill_mode) {
    if (count < 3) return Coverage();
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    Coverage c(Rect{box.left, box.top, box.right + 1, box.bottom + 1});
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            Point p = points[i], q = points[(i + 1) % count];
            if (p.y == q.y) continue;
            int direction = q.y > p.y ? 1 : -1;
            int32_t lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
            // The lower y counts and the higher does not, so a corner where the outline passes on
            // downwards gives one crossing, not two. Level edges were skipped above, which also
            // keeps the division below from being by zero.
            if (y < lo || y >= hi) continue;
            double x = p.x + static_cast<double>(y - p.y) * (q.x - p.x) / (q.y - p.y);
            crossings.push_back({x, direction});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].direction;
            // ALTERNATE fills every other gap between crossings. For two nested squares drawn in
            // the same direction the winding runs 1, 2, 1, so WINDING fills the inner one while
            // ALTERNATE leaves it open.
            bool inside = fill_mode == WINDING ? winding != 0 : (k % 2 == 0);
            if (!inside) continue;
            // Rounding both ends up leaves out the right edge: crossings at 2 and 5 fill columns 2
            // to 4, and a polygon sharing the edge at 5 starts at column 5 without overlap.
            int32_t x0 = static_cast<int32_t>(std::ceil(crossings[k].x));
            int32_t x1 = static_cast<int32_t>(std::ceil(crossings[k + 1].x));
            c.set_span(y, x0, x1);
        }
    }
    return c;
}

}  // namespace plat::detail
