#pragma once
// The layers of a graph's picture, each drawn on any device context: the window's, an
// off-screen bitmap's or a printer's (the printing flag converts clip rectangles).
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Layer bits, in painting order.
inline constexpr int32_t kLayerBackground = 1;
inline constexpr int32_t kLayerTitles = 64;
inline constexpr int32_t kLayerGrid = 8;
inline constexpr int32_t kLayerGraphBorder = 4;
inline constexpr int32_t kLayerXAxis = 16;
inline constexpr int32_t kLayerYAxis = 32;
inline constexpr int32_t kLayerRefLines = 256;
inline constexpr int32_t kLayerSets = 128;
inline constexpr int32_t kLayerLabels = 512;
inline constexpr int32_t kLayerFrame = 2;
inline constexpr int32_t kLayerBookmarks = 1024;

// paint_frame.cpp
void paint_background(Graph& g, plat::Hdc dc, const plat::Rect& paint);
void paint_graph_border(Graph& g, plat::Hdc dc);
void paint_frame(const Graph& g, plat::Hdc dc);
// Style 1: width nested outlines in the colour; 2 sunken, 3 raised, 4 a band; others nothing.
void draw_border_by_style(plat::Hdc dc, const plat::Rect& r, int32_t style, int32_t width, plat::Colorref color);

// paint_grid.cpp
void paint_grid(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing);

// paint_axes.cpp
void paint_x_axis(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing);
void paint_y_axis(Graph& g, plat::Hdc dc, const plat::Rect& paint);
// The X value texts alone, at their places (a scroll step paints them at once when they
// stand outside the graph).
void paint_x_values_only(Graph& g, plat::Hdc dc, const plat::Rect& paint);

// paint_annotations.cpp
void paint_ref_lines(Graph& g, plat::Hdc dc, bool printing);
void paint_labels(const Graph& g, plat::Hdc dc, bool printing);
void paint_bookmarks(const Graph& g, plat::Hdc dc);

// paint_sets.cpp
void paint_sets(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing);
// The range of points worth drawing for a paint rectangle; -1 for a missing or empty set.
int32_t first_visible_point(const Graph& g, int set_index, const plat::Rect& paint);
int32_t last_visible_point(const Graph& g, int set_index, const plat::Rect& paint);
// One set in its slot; last -1 means the set's last point.
void paint_graph_set(Graph& g, plat::Hdc dc, int set_index, int32_t first, int32_t last, bool printing);
// The lines and points of a range in the rectangle and transform in place.
void draw_set_range(Graph& g, plat::Hdc dc, const GraphSet& set, int32_t first, int32_t last, bool printing);

// dense_sets.cpp: one stroke per pixel column for sets of more than four points a column;
// false when the set does not qualify and nothing was drawn.
bool draw_set_decimated(const Graph& g, const GraphSet& set, plat::Hdc dc, int32_t first, int32_t last);

// set_symbols.cpp
Sprite* create_symbol_bitmap(const GraphSet& set, plat::Hdc dc);
void draw_symbol(plat::Hdc dc, plat::Colorref color, int32_t style, int32_t size, int32_t x, int32_t y);

// paint_pipeline.cpp
void paint_layers(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing);
// The window's paint: every layer into an off-screen bitmap, then the paint rectangle copied.
void paint_graph(Graph& g, plat::Hdc dc, const plat::Rect& paint);
// Drawing at once on the window: all points of one set (mode 3), of every set (mode 4), the
// last segment of one set (mode 5).
void paint_set_now(Graph& g, GraphSet& set);
void paint_all_sets_now(Graph& g);
void paint_last_segment_now(Graph& g, GraphSet& set);
// Points first to last of one set, drawn at once.
void paint_set_range_now(Graph& g, GraphSet& set, int32_t first, int32_t last);

}  // namespace ktp
