/*
 * Supplies a graph's defaults, finds its sets by id, cuts caller texts and tests whether a set's
 * points can be read.
 */
#include "graphlib/graph_object.h"
#include <cstring>
#include "graphlib/layout.h"

namespace ktp {

std::string cut_text(const char* text, size_t chars) {
    if (!text) return {};
    // strnlen looks at no more than chars bytes, so a longer text needs no terminator within them;
    // "abcdef" cut to 3 gives "abc".
    return std::string(text, strnlen(text, chars));
}

bool GraphSet::holds_points() const {
    // Longer vectors pass: for 5 points, counts of 5 and 8 are accepted, 4 and 8 are not.
    return x && y && point_count > 0 && x->count() >= point_count && y->count() >= point_count;
}

Graph::Graph() {
    colors = {0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const plat::LogFont font = default_font();
    x.val_font = font;
    y.val_font = font;
    main_title.font = font;
    x_title.font = font;
    y_title.font = font;
    tracer.val_font = font;
}

GraphSet* find_graph_set(Graph& g, int32_t id) {
    for (auto& set : g.sets) {
        if (set->id == id) return set.get();
    }
    return nullptr;
}

int graph_set_index(const Graph& g, int32_t id) {
    for (size_t i = 0; i < g.sets.size(); ++i) {
        if (g.sets[i]->id == id) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ktp
