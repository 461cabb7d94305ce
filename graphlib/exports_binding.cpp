// Binding a graph to the caller's window, its window procedure, redraw and errors.
#include <cstring>
#include <memory>
#include "graphlib/bookmarks.h"
#include "graphlib/errors.h"
#include "graphlib/export_frame.h"
#include "graphlib/layout.h"
#include "graphlib/painters.h"
#include "graphlib/scales.h"
#include "graphlib/scroller.h"
#include "graphlib/tracer.h"
#include "graphlib/zoom_box.h"
#include "graphlib/titles.h"
#include "graphlib/transform.h"
#include "graphlib/value_text.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace ktp {

// The value is stored before the repaint is asked for, so the paint that follows sees it. A zero
// redraw stores the value and leaves the screen as it is until something else invalidates the
// window.
void store_and_invalidate(Graph& g, int32_t& field, int32_t value, int32_t redraw) {
    field = value;
    if (redraw) invalidate_client(g);
}

namespace {

// Copies at most KTP_VALUE_TEXT_SIZE - 1 characters and then a terminator, so the buffer must hold
// KTP_VALUE_TEXT_SIZE bytes. Longer text is cut, and a zero buffer gets nothing.
void write_value_text(plat::LParam buffer, const std::string& text) {
    if (!buffer) return;
    auto* out = reinterpret_cast<char*>(buffer);
    const size_t n = std::min(text.size(), static_cast<size_t>(KTP_VALUE_TEXT_SIZE - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The library's own handling of a message for a bound window, before the caller's procedure
// sees it. Answers true when the message goes no further (a paint).
bool handle_graph_message(Graph& g, plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam,
                          plat::LResult& result) {
    // Unpacked for every message but meaningful only for the mouse ones, where the low word is x
    // and the high word is y in client coordinates.
    const plat::Point at{plat::loword(static_cast<uintptr_t>(lparam)), plat::hiword(static_cast<uintptr_t>(lparam))};
    switch (message) {
    case plat::WM_SIZE:
        // The graph rectangle is updated first, so that the scales, the scroller and the tracer
        // are worked out with the new one in place.
        update_graph_rect(g);
        recompute_scales(g);
        place_scroller(g);
        update_scroller_for_resize(g);
        rebuild_tracer(g);
        break;
    case plat::WM_PAINT: {
        plat::PaintStruct ps;
        const plat::Hdc dc = plat::begin_paint(hwnd, &ps);
        paint_graph(g, dc, ps.paint);
        plat::end_paint(hwnd, &ps);
        // Runs after end_paint, when the paint's device context is no longer valid. It is
        // therefore given only the rectangle that was painted.
        zoom_on_paint(g, ps.paint);
        // begin_paint has already validated the update region, so the caller's procedure would
        // find nothing left to paint. Returning true keeps the message from it.
        result = 1;
        return true;
    }
    case plat::WM_TIMER: end_scroll_pause(g); break;
    case plat::WM_HSCROLL:
        scroller_on_hscroll(g, plat::loword(wparam), plat::hiword(wparam));
        break;
    case plat::WM_MOUSEMOVE:
        // The class cursor is cleared when the window is bound, so Windows does not restore a
        // shape by itself and the arrow has to be set on each move.
        plat::set_cursor(plat::load_cursor(plat::IDC_ARROW));
        zoom_on_mouse(g, message, at);
        tracer_on_mouse(g, message, at);
        break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONUP:
        zoom_on_mouse(g, message, at);
        tracer_on_mouse(g, message, at);
        break;
    case plat::WM_LBUTTONDBLCLK:
        // The tracer is not told of a double click, unlike the plain left button messages above.
        bookmark_on_double_click(g, at);
        zoom_on_mouse(g, message, at);
        break;
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP: tracer_on_mouse(g, message, at); break;
    // KTP_GM_APPENDPOINTS would carry a block for the library to free, from any sender: it is
    // taken from no one (a driver would call append_point_block).
    case KTP_GM_XVALUETEXT:
        // The answer travels through the buffer in lparam, not through result. The message then
        // goes on to the caller's procedure, whose return value is what the sender gets. Going
        // through intptr_t keeps the sign of a negative wparam.
        write_value_text(lparam, x_value_text(g, static_cast<int32_t>(static_cast<intptr_t>(wparam))));
        break;
    case KTP_GM_YVALUETEXT:
        write_value_text(lparam, y_value_text(g, static_cast<int32_t>(static_cast<intptr_t>(wparam))));
        break;
    default: break;
    }
    return false;
}

}  // namespace
}  // namespace ktp

using namespace ktp;

extern "C" {

KtpGraphHandle KtpCreateGraph(plat::Hinstance instance, plat::Hwnd window) {
    // A window already bound keeps its first graph in charge.
    if (!plat::is_window(window) || graph_of_window(window)) return 0;
    auto graph = std::make_shared<Graph>();
    graph->window = window;
    graph->instance = instance;
    load_bookmark_marker(*graph);
    if (!create_scroller(*graph)) return 0;
    // The window's procedure and class values are still untouched here, so a failure to get a
    // handle has nothing to restore on the window.
    const KtpGraphHandle handle = issue_graph_handle(graph);
    if (!handle) {
        destroy_scroller(*graph);
        return 0;
    }
    // The window must be registered before its procedure is replaced: KtpDefWndProc finds the
    // graph through the window, and an unregistered one would get only default handling.
    register_graph_window(window, handle);
    // Only this window's copy of the class values changes.
    plat::set_class_long(window, plat::GCL_HBRBACKGROUND, plat::get_stock_object(plat::NULL_BRUSH));
    plat::set_class_long(window, plat::GCL_HCURSOR, 0);
    graph->previous_proc = plat::set_window_proc(window, &KtpDefWndProc);
    return handle;
}

int32_t KtpDestroyGraph(KtpGraphHandle handle) {
    return with_graph(handle, [handle](Graph& g) {
        destroy_scroller(g);
        free_y_title_bitmap(g);
        destroy_tracer(g);
        g.sets.clear();
        g.ref_lines.clear();
        g.labels.clear();
        g.bookmarks.clear();
        free_bookmark_marker(g);
        // The old procedure is put back only while KtpDefWndProc is still the current one. If
        // another procedure was installed on top since, writing the old one back would cut that
        // one out of the chain.
        if (g.previous_proc && plat::get_window_proc(g.window) == &KtpDefWndProc) {
            plat::set_window_proc(g.window, g.previous_proc);
        }
        // The handle is retired last, so a message that arrives during the teardown can still find
        // its graph.
        retire_graph_handle(handle);
    });
}

plat::LResult KtpDefWndProc(plat::Hwnd window, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    plat::WndProc previous = nullptr;
    {
        // Holding the shared pointer keeps the graph alive while its message is handled, even if
        // the handle is retired meanwhile. The block ends before the caller's procedure is called,
        // so this reference is gone by then and only the copied procedure pointer is used.
        const std::shared_ptr<Graph> graph = find_graph(graph_of_window(window));
        if (!graph) return plat::def_window_proc(window, message, wparam, lparam);
        plat::LResult result = 0;
        if (handle_graph_message(*graph, window, message, wparam, lparam, result)) return result;
        previous = graph->previous_proc;
    }
    // The caller's procedure may destroy the graph: nothing of it is touched from here on.
    if (!previous) return plat::def_window_proc(window, message, wparam, lparam);
    return plat::call_window_proc(previous, window, message, wparam, lparam);
}

plat::LResult TestWndProc(plat::Hwnd window, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    if (message == plat::WM_PAINT) {
        plat::PaintStruct ps;
        const plat::Hdc dc = plat::begin_paint(window, &ps);
        plat::text_out(dc, 0, 3, "Test", 4);
        plat::end_paint(window, &ps);
    }
    // WM_PAINT comes here too. Its region was validated by begin_paint above, so the default
    // handling has nothing more to draw.
    return plat::def_window_proc(window, message, wparam, lparam);
}

int32_t KtpRedrawGraph(KtpGraphHandle handle, int32_t mode, int32_t set_id) {
    return with_graph(handle, [mode, set_id](Graph& g) {
        // Modes 1 and 2 only invalidate and leave the drawing to a later WM_PAINT, while 3 to 5
        // call the painters directly. Only 3 and 5 read set_id. An unknown id or mode draws
        // nothing.
        switch (mode) {
        case 1: invalidate_client(g); break;
        case 2: invalidate_graph_rect(g); break;
        case 3:
            if (GraphSet* set = find_graph_set(g, set_id)) paint_set_now(g, *set);
            break;
        case 4: paint_all_sets_now(g); break;
        case 5:
            if (GraphSet* set = find_graph_set(g, set_id)) paint_last_segment_now(g, *set);
            break;
        default: break;
        }
    });
}

int32_t KtpSetRunMode(KtpGraphHandle handle, int32_t mode) {
    return with_graph(handle, [mode](Graph& g) { g.run_mode = mode; });
}

KtpErrorCode KtpGetLastError(KtpGraphHandle handle) {
    const std::shared_ptr<Graph> graph = find_graph(handle);
    // Reading the error does not reset it; KtpClearError does. A dead handle answers with the
    // invalid handle code, as there is no graph to hold an error.
    return graph ? graph->last_error : kInvalidHandleCode;
}

int32_t KtpGetLastErrorMsg(KtpGraphHandle handle, char* buffer) {
    if (!buffer) return 0;
    const std::shared_ptr<Graph> graph = find_graph(handle);
    // A dead handle gives an empty text, so a non-null buffer is terminated in either case. The
    // return value is 0 throughout and says nothing about success.
    const std::string text = graph ? graph->last_error_text : std::string();
    const size_t n = std::min(text.size(), static_cast<size_t>(KTP_LAST_ERROR_TEXT_SIZE - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return 0;
}

int32_t KtpClearError(KtpGraphHandle handle) {
    return with_graph(handle, [](Graph& g) {
        g.last_error = 0;
        g.last_error_text.clear();
    });
}

}  // extern "C"
