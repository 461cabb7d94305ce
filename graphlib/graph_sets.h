#pragma once
// Creating, filling, emptying and deleting the sets of a graph.
#include <cstdint>
#include <memory>
#include "graphlib/graph_object.h"

namespace ktp {

// Replaces a set with the same id; the new set goes last with the default look.
void add_graph_set(Graph& g, int32_t id, std::unique_ptr<PointVector> x, std::unique_ptr<PointVector> y,
                   int32_t redraw);
void delete_graph_set(Graph& g, int32_t id, int32_t redraw);
void replace_graph_set_vectors(Graph& g, GraphSet& set, std::unique_ptr<PointVector> x, std::unique_ptr<PointVector> y);
void clear_graph_set_vectors(Graph& g, GraphSet& set);
// 1, or the code of error 1 for an unknown set or a count the vectors cannot take.
uint32_t resize_graph_set(Graph& g, int32_t id, int32_t count);
void set_point(Graph& g, int32_t id, int32_t index, const double* x, const double* y);
void add_point(Graph& g, int32_t id, const double* x, const double* y);
// 300 points across the view: 1 damped cosine, 2 sine, 3 square, 4 sawtooth, other random.
void generate_sample_set(Graph& g, GraphSet& set, int32_t waveform);
// A driver's block of Y values (kind 2) appended to a set: converted to the set's Y kind, the
// new part painted at once, or the graph scrolled to it when it starts beyond the view.
// Answers false (nothing changed) for a block of another kind or a size the set cannot take.
bool append_point_block(Graph& g, GraphSet& set, const PointVector& y_block);
// Converts every set's X (or Y) vector; an unknown kind converts nothing.
void convert_set_vectors(Graph& g, bool x_axis, int32_t kind);

}  // namespace ktp
