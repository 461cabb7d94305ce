/*
 * Saves the graph's rectangle, transform and Y view, then overwrites them for one slot.
 */
#include "graphlib/slot_scope.h"
#include "graphlib/transform.h"

namespace ktp {

SlotInPlace::SlotInPlace(Graph& g, int slot)
    : g_(g),
      rect_(g.graph_rect),
      transform_(g.transform),
      y_min_(g.y.view_min),
      y_max_(g.y.view_max),
      y_tick_step_(g.y.tick_step) {
    // Asked before graph_rect changes, because slot_rect works from the same graph.
    const plat::Rect r = slot_rect(g, slot);
    g.graph_rect = r;
    if (slot >= 0 && slot < kSlotMax && g.slots[static_cast<size_t>(slot)].own_y_view) {
        const SlotView& view = g.slots[static_cast<size_t>(slot)];
        g.y.view_min = view.y_min;
        g.y.view_max = view.y_max;
        g.y.tick_step = view.y_tick_step;
    }
    // Comes last, since the transform must match the new rectangle and view.
    update_transform(g);
}

SlotInPlace::~SlotInPlace() {
    g_.graph_rect = rect_;
    g_.transform = transform_;
    g_.y.view_min = y_min_;
    g_.y.view_max = y_max_;
    g_.y.tick_step = y_tick_step_;
}

}  // namespace ktp
