// Sets of points: creating, filling, styling, querying and deleting them.
#include <algorithm>
#include <cstring>
#include "graphlib/export_frame.h"
#include "graphlib/graph_sets.h"
#include "graphlib/layout.h"
#include "graphlib/transform.h"
#include "graphlib/vector_table.h"

using namespace ktp;

namespace {

// A set's look changes: a non-zero redraw repaints the graph rectangle.
template <typename Change>
int32_t change_set(KtpGraphHandle handle, int32_t id, int32_t redraw, bool only_when_visible, Change change) {
    return with_graph(handle, [&](Graph& g) {
        GraphSet* set = find_graph_set(g, id);
        // An unknown id changes nothing and causes no repaint.
        if (!set) return;
        change(g, *set);
        if (!redraw) return;
        // Both branches cover the same rectangle; the first also requires the window to be
        // visible. The change has already been made, so a hidden window keeps it and shows it at
        // its next paint.
        if (only_when_visible) {
            invalidate_graph_rect_when_visible(g);
        } else {
            invalidate_graph_rect(g);
        }
    });
}

// The size must be at least 1, or size - 1 would wrap around. The tail is filled with zeros, so no
// old bytes of the caller's structure remain. With a size of 8, "abc" is copied as 3 characters
// and 5 zeros, while a text of 12 characters is cut to 7 and one zero.
void copy_field(char* out, size_t size, const std::string& text) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    std::memset(out + n, 0, size - n);
}

void fill_info(const GraphSet& set, KtpGraphSetInfo& info) {
    info.id = set.id;
    copy_field(info.name, sizeof info.name, set.name);
    copy_field(info.connect_a, sizeof info.connect_a, set.connect_a);
    copy_field(info.connect_b, sizeof info.connect_b, set.connect_b);
    copy_field(info.query, sizeof info.query, set.query);
    info.point_count = set.point_count;
    info.color = set.color;
    info.point_style = set.point_style;
    info.point_size = set.point_size;
    info.line_style = set.line_style;
    info.line_width = set.line_width;
}

// b must not be null, as strlen reads it at once. Comparing the lengths first keeps the loop
// inside both texts and rules out a match on a mere prefix: "Temp" equals "TEMP" but not
// "Temperature".
bool equal_ignoring_ascii_case(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // 'A' is 65 and becomes 97, 'a'. Bytes outside A to Z are compared as they are, so
        // accented letters match only in the same case.
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

// Callers allocate this structure themselves, so its size is part of the interface. A changed
// field stops the build here instead of making fill_info write past an older caller's structure.
static_assert(sizeof(KtpGraphSetInfo) == 484);

extern "C" {

int32_t KtpAddGraphSet(KtpGraphHandle handle, int32_t set_id, KtpVectorHandle x, KtpVectorHandle y, int32_t redraw) {
    // Both vectors are taken before add_graph_set runs, whatever it then makes of set_id.
    // KtpSetGraphSet differs in taking them only once the set is found.
    return with_graph(handle, [&](Graph& g) { add_graph_set(g, set_id, take_vector(x), take_vector(y), redraw); });
}

int32_t KtpAddEmptyGraphSet(KtpGraphHandle handle, int32_t set_id) {
    return with_graph(handle, [&](Graph& g) {
        // A set that already has this id keeps its points and its look.
        if (!find_graph_set(g, set_id)) add_graph_set(g, set_id, nullptr, nullptr, 0);
    });
}

int32_t KtpSetGraphSet(KtpGraphHandle handle, int32_t set_id, KtpVectorHandle x, KtpVectorHandle y, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        GraphSet* set = find_graph_set(g, set_id);
        if (!set) return;  // the vectors stay the caller's
        replace_graph_set_vectors(g, *set, take_vector(x), take_vector(y));
        if (redraw) invalidate_graph_rect_when_visible(g);
    });
}

int32_t KtpDeleteGraphSet(KtpGraphHandle handle, int32_t set_id, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) { delete_graph_set(g, set_id, redraw); });
}

int32_t KtpClearGraphSet(KtpGraphHandle handle, int32_t set_id, int32_t redraw) {
    return change_set(handle, set_id, redraw, true, [](Graph& g, GraphSet& set) { clear_graph_set_vectors(g, set); });
}

int32_t KtpSetSampleGraph(KtpGraphHandle handle, int32_t set_id, int32_t waveform, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        GraphSet* set = find_graph_set(g, set_id);
        if (!set) return;
        // Waveform 0 empties the set, and any other number goes to the generator.
        if (waveform == 0) {
            clear_graph_set_vectors(g, *set);
        } else {
            generate_sample_set(g, *set, waveform);
        }
        if (!redraw || !plat::is_window_visible(g.window)) return;
        // The graph rectangle is enough only when min_max_scale is 2 on both axes. Otherwise the
        // whole client area is repainted, including what lies around the rectangle.
        if (g.x.min_max_scale == 2 && g.y.min_max_scale == 2) {
            invalidate_graph_rect(g);
        } else {
            invalidate_client(g);
        }
    });
}

int32_t KtpSetPoint(KtpGraphHandle handle, int32_t set_id, int32_t index, const double* x, const double* y) {
    return with_graph(handle, [&](Graph& g) { set_point(g, set_id, index, x, y); });
}

int32_t KtpAddPoint(KtpGraphHandle handle, int32_t set_id, const double* x, const double* y) {
    return with_graph(handle, [&](Graph& g) { add_point(g, set_id, x, y); });
}

int32_t KtpSetDefaultX(KtpGraphHandle handle, int32_t on) {
    return with_graph(handle, [&](Graph& g) { g.default_x = on; });
}

int32_t KtpSetAssumeX(KtpGraphHandle handle, int32_t mode) {
    return with_graph(handle, [&](Graph& g) { g.assume_x = mode; });
}

int32_t KtpSetGraphSetColor(KtpGraphHandle handle, int32_t set_id, uint32_t color, int32_t redraw) {
    return change_set(handle, set_id, redraw, false, [&](Graph&, GraphSet& set) { set.color = color; });
}

int32_t KtpSetGraphSetName(KtpGraphHandle handle, int32_t set_id, const char* name, int32_t redraw) {
    // The name is cut before it is stored, so KtpGetGraphSetID compares with the cut name and a
    // longer original no longer matches.
    return change_set(handle, set_id, redraw, false,
                      [&](Graph&, GraphSet& set) { set.name = cut_text(name, kSetNameChars); });
}

int32_t KtpSetGraphSetOrder(KtpGraphHandle handle, int32_t set_id, int32_t index, int32_t redraw) {
    return with_graph(handle, [&](Graph& g) {
        const int present = graph_set_index(g, set_id);
        // An unknown set, a position outside the list or the position the set already has ends the
        // call with no change and no repaint.
        if (present < 0 || index < 0 || index >= static_cast<int32_t>(g.sets.size()) || index == present) return;
        // The pointer is moved out before its element is erased; otherwise the erase would destroy
        // the set itself.
        auto set = std::move(g.sets[static_cast<size_t>(present)]);
        g.sets.erase(g.sets.begin() + present);
        // The index is the set's position in the finished list. With ids 10, 20, 30, 40, moving 10
        // to index 2 first leaves 20, 30, 40 and then gives 20, 30, 10, 40. Index 3 equals the
        // shortened size and so appends.
        g.sets.insert(g.sets.begin() + std::min<size_t>(static_cast<size_t>(index), g.sets.size()), std::move(set));
        if (redraw) invalidate_graph_rect(g);
    });
}

int32_t KtpSetGraphSetSlot(KtpGraphHandle handle, int32_t set_id, int32_t slot, int32_t redraw) {
    // An out-of-range slot is pulled to the nearest end, not refused: with 4 slots, 9 becomes 3
    // and -2 becomes 0. The clamp needs slot_count to be at least 1.
    return change_set(handle, set_id, redraw, true,
                      [&](Graph& g, GraphSet& set) { set.slot = std::clamp(slot, 0, g.slot_count - 1); });
}

int32_t KtpSetGraphSetVisible(KtpGraphHandle handle, int32_t set_id, int32_t on, int32_t redraw) {
    return change_set(handle, set_id, redraw, true, [&](Graph&, GraphSet& set) { set.visible = on; });
}

int32_t KtpSetGraphSetPointStyle(KtpGraphHandle handle, int32_t set_id, int32_t style, int32_t redraw) {
    return change_set(handle, set_id, redraw, false, [&](Graph&, GraphSet& set) { set.point_style = style; });
}

int32_t KtpSetGraphSetPointSize(KtpGraphHandle handle, int32_t set_id, int32_t pixels, int32_t redraw) {
    return change_set(handle, set_id, redraw, false, [&](Graph&, GraphSet& set) { set.point_size = pixels; });
}

int32_t KtpSetGraphSetLineStyle(KtpGraphHandle handle, int32_t set_id, int32_t style, int32_t redraw) {
    return change_set(handle, set_id, redraw, false, [&](Graph&, GraphSet& set) { set.line_style = style; });
}

int32_t KtpSetGraphSetLineWidth(KtpGraphHandle handle, int32_t set_id, int32_t pixels, int32_t redraw) {
    return change_set(handle, set_id, redraw, false, [&](Graph&, GraphSet& set) { set.line_width = pixels; });
}

int32_t KtpGetNumGraphSets(KtpGraphHandle handle, int32_t* count) {
    return with_graph(handle, [&](Graph& g) {
        if (count) *count = static_cast<int32_t>(g.sets.size());
    });
}

int32_t KtpGetGraphSetInfo(KtpGraphHandle handle, int32_t index, KtpGraphSetInfo* info) {
    return with_graph(handle, [&](Graph& g) {
        // The index is a position in the list, so KtpSetGraphSetOrder or a deletion can make it
        // mean another set. Out of range, info is left exactly as the caller passed it.
        if (info && index >= 0 && index < static_cast<int32_t>(g.sets.size())) {
            fill_info(*g.sets[static_cast<size_t>(index)], *info);
        }
    });
}

int32_t KtpGetGraphSetInfoByID(KtpGraphHandle handle, int32_t set_id, KtpGraphSetInfo* info) {
    return with_graph(handle, [&](Graph& g) {
        const GraphSet* set = find_graph_set(g, set_id);
        // An unknown id leaves info unwritten, so the caller should not read it without knowing
        // that the set exists.
        if (info && set) fill_info(*set, *info);
    });
}

int32_t KtpIsGraphSetExist(KtpGraphHandle handle, int32_t set_id) {
    // Stays 0 both for an unknown set and when the lambda does not run.
    int32_t exists = 0;
    with_graph(handle, [&](Graph& g) { exists = find_graph_set(g, set_id) ? 1 : 0; });
    return exists;
}

int32_t KtpGetGraphSetID(KtpGraphHandle handle, const char* name, int32_t* set_id) {
    return with_graph(handle, [&](Graph& g) {
        if (!set_id) return;
        *set_id = 0;
        // The answer has been set to 0 by now, so a null name and a name that matches nothing both
        // give 0.
        if (!name) return;
        for (const auto& set : g.sets) {
            // Names need not be unique: the first match in list order wins, so reordering the sets
            // can change which id is answered.
            if (equal_ignoring_ascii_case(set->name, name)) {
                *set_id = set->id;
                return;
            }
        }
    });
}

}  // extern "C"
