#pragma once
// Regions as lists of non-overlapping rectangles: all that clipping and region handles need.
#include <vector>
#include "plat/types.h"

namespace plat::detail {

using RectList = std::vector<Rect>;

Rect intersect_rects(const Rect& a, const Rect& b);   // empty rectangles come back as {}
RectList intersect_lists(const RectList& a, const RectList& b);
RectList subtract_rect(const RectList& a, const Rect& cut);
RectList subtract_lists(const RectList& a, const RectList& b);
RectList union_lists(const RectList& a, const RectList& b);
RectList xor_lists(const RectList& a, const RectList& b);
Rect bounding_box(const RectList& list);
bool list_contains(const RectList& list, int32_t x, int32_t y);

}  // namespace plat::detail
