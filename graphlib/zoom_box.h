#pragma once
// The zoom box: a rectangle with eight sizing handles dragged over the graph with the left
// button; a double click inside it makes it the view. Reached through internal entry points
// only; while the zoom mode is 0 nothing of it happens.
#include <array>
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Entry points by graph handle (no export names them): each answers 0.
int32_t zoom_start(uint32_t graph, int32_t mode);
int32_t zoom_end(uint32_t graph);
int32_t zoom_apply(uint32_t graph);

// The 5 x 5 handles of a rectangle, clockwise from the top left.
std::array<plat::Rect, 8> zoom_handles(const plat::Rect& r);
// 1 to 8 a handle, 9 inside the box, 0 neither; the point's x includes the scroll offset.
int32_t zoom_hit_test(const Graph& g, plat::Point p);
// The box drawn again over what a paint put in the rectangle, in its present style.
void zoom_on_paint(Graph& g, const plat::Rect& paint);
void zoom_on_mouse(Graph& g, plat::Uint message, plat::Point at);
// Moves the edges a grip holds by (dx, dy), turns the grip into its mirror when edges cross,
// and normalises the rectangle; answers the grip that holds on.
int32_t drag_zoom_rect(plat::Rect& r, int32_t grip, int32_t dx, int32_t dy);

}  // namespace ktp
