#pragma once
// A graph model without a window: its rectangle given, its sets filled from lists.
#include <algorithm>
#include <initializer_list>
#include "graphlib/graph_object.h"
#include "graphlib/graph_sets.h"
#include "graphlib/transform.h"

namespace graphtest {

// A graph without a window whose rectangle is given.
struct LooseGraph {
    ktp::Graph g;
    explicit LooseGraph(plat::Rect r = {60, 40, 280, 120}) {
        g.graph_rect = r;
        ktp::update_transform(g);
    }
    ktp::GraphSet& add(int32_t id, std::initializer_list<double> xs, std::initializer_list<double> ys) {
        ktp::add_graph_set(g, id, nullptr, nullptr, 0);
        ktp::GraphSet& set = *ktp::find_graph_set(g, id);
        set.x = ktp::PointVector::create(2, static_cast<int32_t>(xs.size()));
        set.y = ktp::PointVector::create(2, static_cast<int32_t>(ys.size()));
        int i = 0;
        for (double x : xs) set.x->set(i++, x);
        i = 0;
        for (double y : ys) set.y->set(i++, y);
        set.point_count = static_cast<int32_t>(std::min(xs.size(), ys.size()));
        return set;
    }
};

}  // namespace graphtest
