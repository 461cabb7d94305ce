/*
 * Builds a table of function pointers that stand in for the charting library and write each call
 * as one line of text into a single shared log. A test passes the table from recording_library to
 * the window under test, lets it work, then empties the log with take and compares the lines.
 * Shared settings reached through accessor functions steer the answers: the handle a creation
 * returns, the shift of the slot rectangles and a hook run during destruction. These settings and
 * the log live as long as the process, so a test has to reset whatever an earlier one may have
 * changed.
 */
#pragma once
// A stand-in for the charting library that records every call a graph window makes, as
// "Name(arg,arg,...)" lines, with the graph handle left out and doubles printed shortest.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "controls/graph_library.h"

namespace graphrec {

// The log is a function-local static of an inline function, so each source file that includes this
// header appends to the same vector.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}
// What KtpCreateGraph answers; 0 makes the creation fail.
inline KtpGraphHandle& next_graph() {
    // Zero reaches the caller as a null handle, yet the creation call is still recorded.
    static KtpGraphHandle handle = 77;
    return handle;
}
// The rectangle KtpGetSlotRect answers for slot n: (10, 40 + 100 n, 300, 120 + 100 n).
inline int32_t& slot_rect_shift() {
    // Added to the top and bottom only: with a shift of 5, slot 1 answers (10, 145, 300, 225).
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
// %g keeps six significant digits and drops trailing zeros: 600.0 becomes "600", but 1234567
// becomes "1.23457e+06", so two large values that differ only further down record the same text.
inline std::string arg(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
// Text is quoted and a null pointer is not, so an empty string ("") and a null (null) stay
// distinct in the log.
inline std::string arg(const char* v) { return v ? std::string("\"") + v + "\"" : "null"; }

// Every argument type needs a matching arg overload; the fold expression below takes the arguments
// from left to right, so the line keeps the order of the call.
template <typename... Args>
void record(const char* name, Args... args) {
    std::string line = name;
    line += '(';
    // Suppresses the comma before the first argument: ("X", 1, 2.5) gives "X(1,2.5)", and no
    // arguments give "X()".
    bool first = true;
    ((line += (first ? "" : ","), line += arg(args), first = false), ...);
    line += ')';
    calls().push_back(line);
}

// A call's name as a template argument, so that one function without captures records every
// call of the same shape.
template <size_t N>
struct CallName {
    // Has to be public, because a class type is accepted as a template argument only when its
    // members are. N counts the terminating zero, so text can be read as an ordinary C string.
    char text[N];
    constexpr CallName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Stands for any library call: records its name and arguments (the graph handle left out)
// and answers `Result`; converts to whichever entry of the table it is put in.
template <CallName Name, int32_t Result = 0>
struct Recorded {
    // The argument types are deduced from the table entry, and they also pick the arg overload: an
    // int32_t prints as a whole number and a double through %g.
    template <typename... Args>
    static int32_t call(KtpGraphHandle, Args... args) {
        record(Name.text, args...);
        return Result;
    }
    template <typename... Args>
    using Entry = int32_t (*)(KtpGraphHandle, Args...);
    // Assigning a Recorded object to a table entry makes the compiler deduce Args from that
    // entry's pointer type and instantiate a matching call. This works only for entries that
    // return int32_t and take the graph handle first; others need a lambda of their own.
    template <typename... Args>
    operator Entry<Args...>() const {
        return &call<Args...>;
    }
};

// A font is recorded as whether one was given: its handle differs from run to run.
template <CallName Name>
int32_t record_font(KtpGraphHandle, plat::Hfont font, int32_t r) {
    record(Name.text, font ? 1 : 0, r);
    return 0;
}

// The lambdas below capture nothing, which is what lets them convert to plain function pointers;
// state therefore goes through the accessor functions above. Copies of the returned table still
// write to the same log.
inline GraphLibrary recording_library() {
    GraphLibrary lib;
    lib.create_graph = [](plat::Hinstance, plat::Hwnd) -> KtpGraphHandle {
        record("CreateGraph");
        return next_graph();
    };
    lib.destroy_graph = [](KtpGraphHandle) -> int32_t {
        record("DestroyGraph");
        // An empty std::function throws when called, hence the test first. The hook runs after the
        // call is logged and before the window gets its answer, so it sees the window's state in
        // the middle of its destruction.
        if (on_destroy_graph()) on_destroy_graph()();
        return 0;
    };
    lib.add_point = [](KtpGraphHandle, int32_t id, const double* x, const double* y) -> int32_t {
        // The coordinates arrive by address; the values are logged, since addresses would differ
        // between runs.
        record("AddPoint", id, *x, *y);
        return 0;
    };
    lib.get_slot_rect = [](KtpGraphHandle, int32_t s, plat::Rect* rect) -> int32_t {
        record("GetSlotRect", s);
        *rect = {10, 40 + 100 * s + slot_rect_shift(), 300, 120 + 100 * s + slot_rect_shift()};
        return 0;
    };
    lib.add_label = [](KtpGraphHandle, const char* id, const char* text, const void*, int32_t mode, double x, double y,
                       int32_t, int32_t, uint32_t color, int32_t r) -> int32_t {
        // The pointer and the two integers between y and the colour are left out of the line, so a
        // test cannot see them.
        record("AddLabel", id, text, mode, x, y, color, r);
        return 1;
    };
    lib.set_x_val_months = [](KtpGraphHandle, const int32_t* months, int32_t n, int32_t r) -> int32_t {
        std::string table;
        // Reads at most 14 entries and never more than n, joined by blanks: three months 1, 2, 3
        // give "1 2 3". The full n is still recorded after the text.
        for (int32_t i = 0; i < 14 && i < n; ++i) table += (i ? " " : "") + std::to_string(months[i]);
        record("SetXValMonths", table.c_str(), n, r);
        return 0;
    };
    lib.set_main_title_font = &record_font<"SetMainTitleFont">;
    lib.set_x_title_font = &record_font<"SetXTitleFont">;
    lib.set_y_title_font = &record_font<"SetYTitleFont">;
    // Every other call, recorded by name with all its arguments.
    lib.redraw_graph = Recorded<"RedrawGraph">{};
    lib.add_empty_graph_set = Recorded<"AddEmptyGraphSet">{};
    lib.set_graph_set_color = Recorded<"SetGraphSetColor">{};
    lib.set_graph_set_slot = Recorded<"SetGraphSetSlot">{};
    lib.set_graph_set_visible = Recorded<"SetGraphSetVisible">{};
    lib.set_graph_set_point_style = Recorded<"SetGraphSetPointStyle">{};
    lib.set_graph_set_point_size = Recorded<"SetGraphSetPointSize">{};
    lib.set_graph_set_line_width = Recorded<"SetGraphSetLineWidth">{};
    lib.set_tracer_line_visible = Recorded<"SetTracerLineVisible">{};
    lib.set_tracer_line_active = Recorded<"SetTracerLineActive">{};
    lib.set_tracer_line_type = Recorded<"SetTracerLineType">{};
    lib.set_tracer_val_visible = Recorded<"SetTracerValVisible">{};
    lib.set_tracer_val_active = Recorded<"SetTracerValActive">{};
    lib.set_tracer_val_type = Recorded<"SetTracerValType">{};
    lib.set_view_x_min = Recorded<"SetViewXMin">{};
    lib.set_view_x_max = Recorded<"SetViewXMax">{};
    lib.set_view_y_min = Recorded<"SetViewYMin">{};
    lib.set_view_y_max = Recorded<"SetViewYMax">{};
    lib.set_y_tick_each = Recorded<"SetYTickEach">{};
    lib.set_slot_view_y_min = Recorded<"SetSlotViewYMin">{};
    lib.set_slot_view_y_max = Recorded<"SetSlotViewYMax">{};
    lib.set_slot_y_tick_each = Recorded<"SetSlotYTickEach">{};
    lib.set_graph_slots = Recorded<"SetGraphSlots">{};
    // The label calls answer 1 where the others answer 0, in line with add_label above.
    lib.remove_all_labels = Recorded<"RemoveAllLabels", 1>{};
    lib.set_label_xy = Recorded<"SetLabelXY", 1>{};
    lib.set_label_text = Recorded<"SetLabelText", 1>{};
    lib.add_bookmark = Recorded<"AddBookmark">{};
    lib.set_x_val_first_month = Recorded<"SetXValFirstMonth">{};
    lib.set_main_title = Recorded<"SetMainTitle">{};
    lib.set_x_title = Recorded<"SetXTitle">{};
    lib.set_y_title = Recorded<"SetYTitle">{};
    lib.set_graph_display_space = Recorded<"SetGraphDisplaySpace">{};
    lib.set_auto_graph_location = Recorded<"SetAutoGraphLocation">{};
    lib.set_x_min_max_scale = Recorded<"SetXMinMaxScale">{};
    lib.set_y_min_max_scale = Recorded<"SetYMinMaxScale">{};
    lib.set_x_axis_visible = Recorded<"SetXAxisVisible">{};
    lib.set_y_axis_visible = Recorded<"SetYAxisVisible">{};
    lib.set_x_tick_pos = Recorded<"SetXTickPos">{};
    lib.set_y_tick_pos = Recorded<"SetYTickPos">{};
    lib.set_x_tick_scale = Recorded<"SetXTickScale">{};
    lib.set_y_tick_scale = Recorded<"SetYTickScale">{};
    lib.set_x_tick_size = Recorded<"SetXTickSize">{};
    lib.set_y_tick_size = Recorded<"SetYTickSize">{};
    lib.set_x_big_tick_visible = Recorded<"SetXBigTickVisible">{};
    lib.set_y_big_tick_visible = Recorded<"SetYBigTickVisible">{};
    lib.set_x_val_pos = Recorded<"SetXValPos">{};
    lib.set_x_val_scale = Recorded<"SetXValScale">{};
    lib.set_y_val_pos = Recorded<"SetYValPos">{};
    lib.set_x_tick_each = Recorded<"SetXTickEach">{};
    lib.set_scroller_unit_change = Recorded<"SetScrollerUnitChange">{};
    lib.set_scroller_small_change = Recorded<"SetScrollerSmallChange">{};
    lib.set_scroller_big_change = Recorded<"SetScrollerBigChange">{};
    lib.add_ref = Recorded<"AddRef">{};
    return lib;
}

// Takes the calls recorded so far.
inline std::vector<std::string> take() {
    // Swapping with a fresh vector empties the log, so each comparison covers only the calls made
    // since the previous take.
    std::vector<std::string> taken;
    taken.swap(calls());
    return taken;
}

}  // namespace graphrec
