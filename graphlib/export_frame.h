#pragma once
// How every export reaches its graph: a handle that names no live graph does nothing and the
// export answers 0, or the answer of its family below. The graph stays alive until the call
// returns, even if it is destroyed on the way.
#include <memory>
#include "graphlib/errors.h"
#include "graphlib/graph_table.h"
#include "graphlib/ktp32.h"

namespace ktp {

// The work answers for a live graph; a dead handle gets dead_answer.
template <typename Work>
int32_t answer_with_graph(KtpGraphHandle handle, int32_t dead_answer, Work work) {
    const std::shared_ptr<Graph> graph = find_graph(handle);
    if (!graph) return dead_answer;
    return static_cast<int32_t>(work(*graph));
}

template <typename Work>
int32_t with_graph(KtpGraphHandle handle, Work work) {
    return answer_with_graph(handle, 0, [&](Graph& g) {
        work(g);
        return 0;
    });
}

// Exports that report errors answer 1 on success and the error code otherwise; a dead handle
// is error 8, told to the caller without a box, as no graph window can own one.
template <typename Work>
int32_t reporting(KtpGraphHandle handle, Work work) {
    return answer_with_graph(handle, static_cast<int32_t>(kInvalidHandleCode), work);
}

// Bookmark exports answer 0 on success and 1 on failure; a dead handle is a failure.
inline constexpr int32_t kBookmarkFailed = 1;

template <typename Work>
int32_t bookmarking(KtpGraphHandle handle, Work work) {
    return answer_with_graph(handle, kBookmarkFailed, work);
}

// The generic setter: one field stored; a non-zero redraw invalidates the whole client area.
void store_and_invalidate(Graph& g, int32_t& field, int32_t value, int32_t redraw);

}  // namespace ktp
