#pragma once
// How every export reaches its graph: a handle that names no live graph does nothing and the
// export answers 0. The graph stays alive until the call returns, even if it is destroyed on
// the way.
#include <memory>
#include "graphlib/graph_table.h"
#include "graphlib/ktp32.h"

namespace ktp {

template <typename Work>
int32_t with_graph(KtpGraphHandle handle, Work work) {
    const std::shared_ptr<Graph> graph = find_graph(handle);
    if (graph) work(*graph);
    return 0;
}

// The generic setter: one field stored; a non-zero redraw invalidates the whole client area.
void store_and_invalidate(Graph& g, int32_t& field, int32_t value, int32_t redraw);

}  // namespace ktp
