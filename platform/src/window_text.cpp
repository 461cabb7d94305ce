// Window texts (Windows-1252 bytes), class names and the window longs.
#include <QWidget>
#include <algorithm>
#include <cstring>
#include "chan_remote.h"
#include "qt_text.h"
#include "plat/window.h"
#include "window_class.h"
#include "window_geometry.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Reads and writes window titles, class names and the per-window longs. Titles travel as
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH, so a window's own procedure can answer them, and
// default_text_message serves them from the record's title. For peer handles the text functions
// ask the remote side instead. Buffers are filled by copy_text, which cuts long text and always
// terminates what it writes.
int copy_text(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "Hello" into a buffer of 4 copies "Hel" and answers 3.
    const int n = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace

void show_title(const WindowRecord& r) {
    if (!r.widget) return;
    // Only a top-level widget has a title shown by the window manager. WS_CAPTION is made of two
    // bits, so a child must have both, not just a border, to count as captioned.
    if (!r.parent) {
        r.widget->setWindowTitle(to_qstring(r.title));
    } else if ((r.style & WS_CAPTION) == WS_CAPTION) {
        // A child's caption bar is the layer's own drawing.
        r.widget->update();
    }
}

// Default handling of the text messages.
LResult default_text_message(WindowRecord* r, Uint message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_SETTEXT:
        // The text is copied into the record, so the sender's buffer need not outlive the message.
        // Null clears the title.
        r->title = lparam ? reinterpret_cast<const char*>(lparam) : "";
        show_title(*r);
        return 1;
    case WM_GETTEXT: return copy_text(r->title, reinterpret_cast<char*>(lparam), static_cast<int>(wparam));
    case WM_GETTEXTLENGTH: return static_cast<LResult>(r->title.size());
    default: return 0;
    }
}

}  // namespace plat::detail

namespace plat {

using detail::find_record;
using detail::WindowRecord;

bool set_window_text(Hwnd hwnd, const char* text) {
    if (detail::is_peer_handle(hwnd)) return detail::remote_set_text(hwnd, text);
    if (!find_record(hwnd)) return false;
    // The result is the handler's answer, so a window procedure that returns 0 makes this report
    // failure.
    return send_message(hwnd, WM_SETTEXT, 0, reinterpret_cast<LParam>(text ? text : "")) != 0;
}

int get_window_text(Hwnd hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Makes the buffer an empty string even if the handle is unknown or the handler writes
    // nothing.
    buffer[0] = '\0';
    if (detail::is_peer_handle(hwnd)) return detail::copy_text(detail::remote_text(hwnd), buffer, size);
    if (!find_record(hwnd)) return 0;
    const LResult n = send_message(hwnd, WM_GETTEXT, static_cast<WParam>(size), reinterpret_cast<LParam>(buffer));
    // A window's own handler may leave out the terminator or answer a wrong count. With size 10 an
    // answer of 50 is cut to 9.
    buffer[size - 1] = '\0';
    return static_cast<int>(std::clamp<LResult>(n, 0, size - 1));
}

int get_window_text_length(Hwnd hwnd) {
    if (detail::is_peer_handle(hwnd)) return static_cast<int>(detail::remote_text(hwnd).size());
    if (!find_record(hwnd)) return 0;
    return static_cast<int>(send_message(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string get_window_text(Hwnd hwnd) {
    if (detail::is_peer_handle(hwnd)) return detail::remote_text(hwnd);
    const int length = get_window_text_length(hwnd);
    if (length <= 0) return std::string();
    // One byte more than the length, for the terminator that get_window_text writes.
    std::string s(static_cast<size_t>(length) + 1, '\0');
    const int n = get_window_text(hwnd, s.data(), length + 1);
    // The text may have become shorter between the two messages, so the count actually copied
    // decides.
    s.resize(static_cast<size_t>(n));
    return s;
}

int get_class_name(Hwnd hwnd, char* buffer, int size) {
    WindowRecord* r = find_record(hwnd);
    if (!r) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return detail::copy_text(r->window_class->name, buffer, size);
}

std::string get_class_name(Hwnd hwnd) {
    WindowRecord* r = find_record(hwnd);
    return r ? r->window_class->name : std::string();
}

intptr_t get_window_long(Hwnd hwnd, int index) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return 0;
    switch (index) {
    case GWL_ID: return r->id;
    case GWL_STYLE: return static_cast<intptr_t>(r->style);
    case GWL_EXSTYLE: return static_cast<intptr_t>(r->ex_style);
    case GWL_USERDATA: return r->user_data;
    default: return 0;
    }
}

intptr_t set_window_long(Hwnd hwnd, int index, intptr_t value) {
    WindowRecord* r = find_record(hwnd);
    if (!r) return 0;
    // Read before the change. A previous value of 0 can't be told from the 0 returned for a bad
    // handle or index.
    const intptr_t previous = get_window_long(hwnd, index);
    switch (index) {
    case GWL_ID: r->id = static_cast<uint32_t>(value); break;
    case GWL_STYLE: {
        // Showing and hiding go through show_window; the other bits take effect at once.
        const uint32_t keep = r->style & WS_VISIBLE;
        r->style = (static_cast<uint32_t>(value) & ~WS_VISIBLE) | keep;
        // This may send WM_SIZE, whose handler can destroy the window, so the record isn't touched
        // afterwards.
        detail::apply_frame_change(hwnd);
        break;
    }
    case GWL_EXSTYLE:
        r->ex_style = static_cast<uint32_t>(value);
        detail::apply_frame_change(hwnd);
        break;
    case GWL_USERDATA: r->user_data = value; break;
    default: return 0;
    }
    return previous;
}

}  // namespace plat
