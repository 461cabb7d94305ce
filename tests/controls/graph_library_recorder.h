#pragma once
// A stand-in for the charting library that records every call a graph window makes, as
// "Name(arg,arg,...)" lines, with the graph handle left out and doubles printed shortest.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "controls/graph_library.h"

namespace graphrec {

inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}
// What KtpCreateGraph answers; 0 makes the creation fail.
inline KtpGraphHandle& next_graph() {
    static KtpGraphHandle handle = 77;
    return handle;
}
// The rectangle KtpGetSlotRect answers for slot n: (10, 40 + 100 n, 300, 120 + 100 n).
inline int32_t& slot_rect_shift() {
    static int32_t shift = 0;
    return shift;
}
// Runs inside KtpDestroyGraph.
inline std::function<void()>& on_destroy_graph() {
    static std::function<void()> hook;
    return hook;
}

inline std::string arg(int32_t v) { return std::to_string(v); }
inline std::string arg(uint32_t v) { return std::to_string(v); }
inline std::string arg(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
inline std::string arg(const char* v) { return v ? std::string("\"") + v + "\"" : "null"; }

template <typename... Args>
void record(const char* name, Args... args) {
    std::string line = name;
    line += '(';
    bool first = true;
    ((line += (first ? "" : ","), line += arg(args), first = false), ...);
    line += ')';
    calls().push_back(line);
}

inline GraphLibrary recording_library() {
    GraphLibrary lib;
    lib.create_graph = [](plat::Hinstance, plat::Hwnd) -> KtpGraphHandle {
        record("CreateGraph");
        return next_graph();
    };
    lib.destroy_graph = [](KtpGraphHandle) -> int32_t {
        record("DestroyGraph");
        if (on_destroy_graph()) on_destroy_graph()();
        return 0;
    };
    lib.redraw_graph = [](KtpGraphHandle, int32_t mode, int32_t id) -> int32_t {
        record("RedrawGraph", mode, id);
        return 0;
    };
    lib.add_empty_graph_set = [](KtpGraphHandle, int32_t id) -> int32_t {
        record("AddEmptyGraphSet", id);
        return 0;
    };
    lib.add_point = [](KtpGraphHandle, int32_t id, const double* x, const double* y) -> int32_t {
        record("AddPoint", id, *x, *y);
        return 0;
    };
    lib.set_graph_set_color = [](KtpGraphHandle, int32_t id, uint32_t c, int32_t r) -> int32_t {
        record("SetGraphSetColor", id, c, r);
        return 0;
    };
    lib.set_graph_set_slot = [](KtpGraphHandle, int32_t id, int32_t s, int32_t r) -> int32_t {
        record("SetGraphSetSlot", id, s, r);
        return 0;
    };
    lib.set_graph_set_visible = [](KtpGraphHandle, int32_t id, int32_t on, int32_t r) -> int32_t {
        record("SetGraphSetVisible", id, on, r);
        return 0;
    };
    lib.set_graph_set_point_style = [](KtpGraphHandle, int32_t id, int32_t v, int32_t r) -> int32_t {
        record("SetGraphSetPointStyle", id, v, r);
        return 0;
    };
    lib.set_graph_set_point_size = [](KtpGraphHandle, int32_t id, int32_t v, int32_t r) -> int32_t {
        record("SetGraphSetPointSize", id, v, r);
        return 0;
    };
    lib.set_graph_set_line_width = [](KtpGraphHandle, int32_t id, int32_t v, int32_t r) -> int32_t {
        record("SetGraphSetLineWidth", id, v, r);
        return 0;
    };
    lib.set_tracer_line_visible = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetTracerLineVisible", v);
        return 0;
    };
    lib.set_tracer_line_active = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetTracerLineActive", v);
        return 0;
    };
    lib.set_tracer_line_type = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetTracerLineType", v);
        return 0;
    };
    lib.set_tracer_val_visible = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetTracerValVisible", v);
        return 0;
    };
    lib.set_tracer_val_active = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetTracerValActive", v);
        return 0;
    };
    lib.set_tracer_val_type = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetTracerValType", v);
        return 0;
    };
    lib.set_view_x_min = [](KtpGraphHandle, double v, int32_t r) -> int32_t {
        record("SetViewXMin", v, r);
        return 0;
    };
    lib.set_view_x_max = [](KtpGraphHandle, double v, int32_t r) -> int32_t {
        record("SetViewXMax", v, r);
        return 0;
    };
    lib.set_view_y_min = [](KtpGraphHandle, double v, int32_t r) -> int32_t {
        record("SetViewYMin", v, r);
        return 0;
    };
    lib.set_view_y_max = [](KtpGraphHandle, double v, int32_t r) -> int32_t {
        record("SetViewYMax", v, r);
        return 0;
    };
    lib.set_y_tick_each = [](KtpGraphHandle, double v, int32_t r) -> int32_t {
        record("SetYTickEach", v, r);
        return 0;
    };
    lib.set_slot_view_y_min = [](KtpGraphHandle, int32_t s, double v, int32_t r) -> int32_t {
        record("SetSlotViewYMin", s, v, r);
        return 0;
    };
    lib.set_slot_view_y_max = [](KtpGraphHandle, int32_t s, double v, int32_t r) -> int32_t {
        record("SetSlotViewYMax", s, v, r);
        return 0;
    };
    lib.set_slot_y_tick_each = [](KtpGraphHandle, int32_t s, double v, int32_t r) -> int32_t {
        record("SetSlotYTickEach", s, v, r);
        return 0;
    };
    lib.set_graph_slots = [](KtpGraphHandle, int32_t n, int32_t r) -> int32_t {
        record("SetGraphSlots", n, r);
        return 0;
    };
    lib.get_slot_rect = [](KtpGraphHandle, int32_t s, plat::Rect* rect) -> int32_t {
        record("GetSlotRect", s);
        *rect = {10, 40 + 100 * s + slot_rect_shift(), 300, 120 + 100 * s + slot_rect_shift()};
        return 0;
    };
    lib.add_label = [](KtpGraphHandle, const char* id, const char* text, const void*, int32_t mode, double x, double y,
                       int32_t, int32_t, uint32_t color, int32_t r) -> int32_t {
        record("AddLabel", id, text, mode, x, y, color, r);
        return 1;
    };
    lib.remove_all_labels = [](KtpGraphHandle) -> int32_t {
        record("RemoveAllLabels");
        return 1;
    };
    lib.set_label_xy = [](KtpGraphHandle, const char* id, double x, double y, int32_t r) -> int32_t {
        record("SetLabelXY", id, x, y, r);
        return 1;
    };
    lib.set_label_text = [](KtpGraphHandle, const char* id, const char* text, int32_t r) -> int32_t {
        record("SetLabelText", id, text, r);
        return 1;
    };
    lib.add_bookmark = [](KtpGraphHandle, int32_t id, double x, const char* text, int32_t flag,
                          int32_t r) -> int32_t {
        record("AddBookmark", id, x, text, flag, r);
        return 0;
    };
    lib.set_x_val_first_month = [](KtpGraphHandle, int32_t m, int32_t r) -> int32_t {
        record("SetXValFirstMonth", m, r);
        return 0;
    };
    lib.set_x_val_months = [](KtpGraphHandle, const int32_t* months, int32_t n, int32_t r) -> int32_t {
        std::string table;
        for (int32_t i = 0; i < 14 && i < n; ++i) table += (i ? " " : "") + std::to_string(months[i]);
        record("SetXValMonths", table.c_str(), n, r);
        return 0;
    };
    // Calls of one shape, recorded by name.
    lib.set_main_title = [](KtpGraphHandle, const char* t, int32_t r) -> int32_t { record("SetMainTitle", t, r); return 0; };
    lib.set_x_title = [](KtpGraphHandle, const char* t, int32_t r) -> int32_t { record("SetXTitle", t, r); return 0; };
    lib.set_y_title = [](KtpGraphHandle, const char* t, int32_t r) -> int32_t { record("SetYTitle", t, r); return 0; };
    lib.set_main_title_font = [](KtpGraphHandle, plat::Hfont f, int32_t r) -> int32_t {
        record("SetMainTitleFont", f ? 1 : 0, r);
        return 0;
    };
    lib.set_x_title_font = [](KtpGraphHandle, plat::Hfont f, int32_t r) -> int32_t {
        record("SetXTitleFont", f ? 1 : 0, r);
        return 0;
    };
    lib.set_y_title_font = [](KtpGraphHandle, plat::Hfont f, int32_t r) -> int32_t {
        record("SetYTitleFont", f ? 1 : 0, r);
        return 0;
    };
    lib.set_graph_display_space = [](KtpGraphHandle, int32_t l, int32_t t, int32_t rt, int32_t b, int32_t r) -> int32_t {
        record("SetGraphDisplaySpace", l, t, rt, b, r);
        return 0;
    };
#define GRAPHREC_INT2(field, name)                                             \
    lib.field = [](KtpGraphHandle, int32_t v, int32_t r) -> int32_t { \
        record(name, v, r);                                                    \
        return 0;                                                              \
    };
    GRAPHREC_INT2(set_auto_graph_location, "SetAutoGraphLocation")
    GRAPHREC_INT2(set_x_min_max_scale, "SetXMinMaxScale")
    GRAPHREC_INT2(set_y_min_max_scale, "SetYMinMaxScale")
    GRAPHREC_INT2(set_x_axis_visible, "SetXAxisVisible")
    GRAPHREC_INT2(set_y_axis_visible, "SetYAxisVisible")
    GRAPHREC_INT2(set_x_tick_pos, "SetXTickPos")
    GRAPHREC_INT2(set_y_tick_pos, "SetYTickPos")
    GRAPHREC_INT2(set_x_tick_scale, "SetXTickScale")
    GRAPHREC_INT2(set_y_tick_scale, "SetYTickScale")
    GRAPHREC_INT2(set_x_tick_size, "SetXTickSize")
    GRAPHREC_INT2(set_y_tick_size, "SetYTickSize")
    GRAPHREC_INT2(set_x_big_tick_visible, "SetXBigTickVisible")
    GRAPHREC_INT2(set_y_big_tick_visible, "SetYBigTickVisible")
    GRAPHREC_INT2(set_x_val_pos, "SetXValPos")
    GRAPHREC_INT2(set_x_val_scale, "SetXValScale")
    GRAPHREC_INT2(set_y_val_pos, "SetYValPos")
#undef GRAPHREC_INT2
    lib.set_x_tick_each = [](KtpGraphHandle, double v, int32_t r) -> int32_t {
        record("SetXTickEach", v, r);
        return 0;
    };
    lib.set_scroller_unit_change = [](KtpGraphHandle, int32_t v) -> int32_t {
        record("SetScrollerUnitChange", v);
        return 0;
    };
    lib.set_scroller_small_change = [](KtpGraphHandle, double v) -> int32_t {
        record("SetScrollerSmallChange", v);
        return 0;
    };
    lib.set_scroller_big_change = [](KtpGraphHandle, double v) -> int32_t {
        record("SetScrollerBigChange", v);
        return 0;
    };
    lib.add_ref = [](KtpGraphHandle, const char* id, int32_t type, int32_t pen, int32_t width, double x1, double y1,
                     double x2, double y2, uint32_t color, int32_t r) -> int32_t {
        record("AddRef", id, type, pen, width, x1, y1, x2, y2, color, r);
        return 0;
    };
    return lib;
}

// Takes the calls recorded so far.
inline std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(calls());
    return taken;
}

}  // namespace graphrec
