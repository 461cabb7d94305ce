/*
 * Set operations on regions held as lists of rectangles. Subtraction is the basis: union adds only
 * what the first list lacks, and xor joins the two differences. Lists that come in without
 * overlaps therefore go out without them, and an empty list serves as the empty region.
 */
#include "rect_list.h"
#include <algorithm>

namespace plat::detail {

Rect intersect_rects(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.is_empty() ? Rect{} : r;
}

RectList intersect_lists(const RectList& a, const RectList& b) {
    RectList out;
    for (const Rect& x : a)
        for (const Rect& y : b) {
            Rect r = intersect_rects(x, y);
            if (!r.is_empty()) out.push_back(r);
        }
    return out;
}

RectList subtract_rect(const RectList& a, const Rect& cut) {
    RectList out;
    for (const Rect& r : a) {
        // Pieces are measured against the overlap, not `cut` itself, which may reach beyond r.
        Rect c = intersect_rects(r, cut);
        if (c.is_empty()) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the band above, the band below, and the two sides between.
        if (r.top < c.top) out.push_back({r.left, r.top, r.right, c.top});
        if (c.bottom < r.bottom) out.push_back({r.left, c.bottom, r.right, r.bottom});
        // The bands above and below take the full width, so the sides span only the overlap's rows
        // and no corner is covered twice. {0, 0, 10, 10} minus {3, 3, 6, 6} leaves {0, 0, 10, 3},
        // {0, 6, 10, 10}, {0, 3, 3, 6} and {6, 3, 10, 6}.
        if (r.left < c.left) out.push_back({r.left, c.top, c.left, c.bottom});
        if (c.right < r.right) out.push_back({c.right, c.top, r.right, c.bottom});
    }
    return out;
}

RectList subtract_lists(const RectList& a, const RectList& b) {
    RectList out = a;
    // Each cut works on what the earlier ones left.
    for (const Rect& r : b) out = subtract_rect(out, r);
    return out;
}

RectList union_lists(const RectList& a, const RectList& b) {
    RectList out = a;
    RectList extra = subtract_lists(b, a);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

RectList xor_lists(const RectList& a, const RectList& b) {
    return union_lists(subtract_lists(a, b), subtract_lists(b, a));
}

Rect bounding_box(const RectList& list) {
    Rect box;
    bool first = true;
    for (const Rect& r : list) {
        // An empty rectangle covers no pixel, yet its edges would stretch the box.
        if (r.is_empty()) continue;
        if (first) {
            box = r;
            first = false;
        } else {
            box.left = std::min(box.left, r.left);
            box.top = std::min(box.top, r.top);
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
    }
    return box;
}

bool list_contains(const RectList& list, int32_t x, int32_t y) {
    for (const Rect& r : list)
        if (r.contains({x, y})) return true;
    return false;
}

}  // namespace plat::detail
