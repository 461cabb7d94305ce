#pragma once
// A slot's rectangle, and its own Y view and Y tick step when it has them, put in place of the
// graph's while a painter or a reading runs; everything is put back when the scope ends.
#include "graphlib/graph_object.h"

namespace ktp {

class SlotInPlace {
public:
    SlotInPlace(Graph& g, int slot);
    ~SlotInPlace();
    SlotInPlace(const SlotInPlace&) = delete;
    SlotInPlace& operator=(const SlotInPlace&) = delete;

private:
    Graph& g_;
    plat::Rect rect_;
    Transform transform_;
    double y_min_;
    double y_max_;
    double y_tick_step_;
};

// Runs the painter once per slot with that slot in place; with one slot, once on the graph as
// it is.
template <typename Painter>
void for_each_slot(Graph& g, Painter painter) {
    if (g.slot_count <= 1) {
        painter();
        return;
    }
    for (int i = 0; i < g.slot_count; ++i) {
        const SlotInPlace in_place(g, i);
        painter();
    }
}

}  // namespace ktp
