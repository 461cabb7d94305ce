#pragma once
// Windows: classes, creation and destruction, handles and ids, messages and the procedure
// chain, placement, painting and timers. A dead handle makes a call do nothing and answer 0.
#include <cstdint>
#include <functional>
#include <string>
#include "plat/msgmap.h"
#include "plat/types.h"
#include "plat/winmsg.h"

namespace plat {

using WndProc = LResult (*)(Hwnd hwnd, Uint message, WParam wparam, LParam lparam);

// ---------------------------------------------------------------------------------------
// Classes

struct WndClass {
    const char* class_name = nullptr;  // compared ignoring ASCII case
    uint32_t style = 0;                // CS_*
    Hbrush background = 0;             // 0: erasing leaves the pixels as they are
    Hcursor cursor = 0;                // 0: the cursor last set stays over the window
};

// Registering a name that exists succeeds and changes nothing. The standard control names
// are the layer's own and cannot be registered.
bool register_class(const WndClass& wc);
bool is_class_registered(const char* class_name);

enum : int { GCL_HBRBACKGROUND = -10, GCL_HCURSOR = -12, GCL_STYLE = -26 };
// A window copies its class's values at creation; changing them affects that window only.
uintptr_t get_class_long(Hwnd hwnd, int index);
uintptr_t set_class_long(Hwnd hwnd, int index, uintptr_t value);  // answers the previous

// ---------------------------------------------------------------------------------------
// The C++ object behind a window

// lParam of WM_CREATE.
struct CreateStruct {
    void* create_params = nullptr;
    Hwnd parent = 0;
    uint32_t id = 0;
    int32_t cy = 0;
    int32_t cx = 0;
    int32_t y = 0;
    int32_t x = 0;
    uint32_t style = 0;
    const char* name = nullptr;
    const char* class_name = nullptr;
    uint32_t ex_style = 0;
};

class Wnd : public CmdTarget {
public:
    Wnd() = default;
    // Destroys the window if it still exists (without this object's handlers).
    ~Wnd() override;
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    Hwnd hwnd() const { return m_hwnd; }
    // The object of a live window, or null.
    static Wnd* from_handle(Hwnd hwnd);

    // Last step of the procedure chain: the message map, then default_proc.
    virtual LResult window_proc(Uint message, WParam wparam, LParam lparam);
    // The window kind's defaults (plain windows: def_window_proc); dialogs and controls
    // put theirs here. Handlers may call it explicitly.
    virtual LResult default_proc(Uint message, WParam wparam, LParam lparam);
    // Searches the message maps; false when no entry took the message.
    virtual bool on_wnd_msg(Uint message, WParam wparam, LParam lparam, LResult* result);
    // WM_COMMAND: a control's notification is first offered to the control itself, then
    // looked up as a command. Answers whether a handler took it.
    virtual bool on_command(WParam wparam, LParam lparam);
    // WM_NOTIFY, the same way.
    virtual bool on_notify(WParam wparam, LParam lparam, LResult* result);
    // A notification or drawing request about this window sent to its parent: the window may
    // claim it (reflection entries) before the parent sees it.
    virtual bool on_child_notify(Uint message, WParam wparam, LParam lparam, LResult* result);
    // After the window is gone and no handler of it is still running. An object that owns
    // itself deletes itself here.
    virtual void post_nc_destroy() {}

protected:
    MSGMAP_DECLARE()

private:
    friend struct WndAttach;
    Hwnd m_hwnd = 0;
};

// A main window with an active view: a WM_COMMAND from a menu or accelerator (lParam 0)
// goes to the view, then the frame itself, then the application; the first handler wins.
class FrameWnd : public Wnd {
public:
    void set_active_view(Wnd* view) { m_active_view = view; }
    Wnd* active_view() const { return m_active_view; }
    bool on_cmd_msg(CmdRequest& request) override;

protected:
    MSGMAP_DECLARE()

private:
    Wnd* m_active_view = nullptr;
};

// ---------------------------------------------------------------------------------------
// Creation and destruction

// Sends WM_CREATE (-1 fails creation: WM_DESTROY follows and 0 is answered), then WM_SIZE
// and WM_MOVE, before returning. `object` null makes a plain window. For a top-level window
// x, y, width and height are the outer rectangle on the desktop; for a child, in the parent's
// client area. A window shows only with WS_VISIBLE or show_window.
Hwnd create_window(uint32_t ex_style, const char* class_name, const char* title, uint32_t style,
                   int32_t x, int32_t y, int32_t width, int32_t height, Hwnd parent, uint32_t id,
                   Wnd* object, void* create_params = nullptr);

// WM_DESTROY reaches the window before its children; children, owned windows and timers end
// with it. Safe inside the window's own handler.
bool destroy_window(Hwnd hwnd);

// ---------------------------------------------------------------------------------------
// Handles, relations, texts

bool is_window(Hwnd hwnd);
// A child's parent, a pop-up's owner, else 0.
Hwnd get_parent(Hwnd hwnd);
// GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_HWNDFIRST, GW_HWNDLAST (creation order), GW_OWNER.
Hwnd get_window(Hwnd hwnd, uint32_t relation);
// The first direct child with this id, in creation order.
Hwnd get_dlg_item(Hwnd parent, uint32_t id);
uint32_t get_dlg_ctrl_id(Hwnd hwnd);
// All descendants, depth first in creation order, until `visit` answers false.
void enum_child_windows(Hwnd parent, const std::function<bool(Hwnd)>& visit);
// The live top-level windows of this program, in creation order.
void enum_top_level_windows(const std::function<bool(Hwnd)>& visit);

// Windows-1252 texts, through WM_SETTEXT / WM_GETTEXT.
bool set_window_text(Hwnd hwnd, const char* text);
// Copies at most size - 1 bytes and terminates; answers the bytes copied.
int get_window_text(Hwnd hwnd, char* buffer, int size);
std::string get_window_text(Hwnd hwnd);
int get_window_text_length(Hwnd hwnd);
int get_class_name(Hwnd hwnd, char* buffer, int size);
std::string get_class_name(Hwnd hwnd);

// GWL_ID, GWL_STYLE, GWL_EXSTYLE, GWL_USERDATA. set answers the previous value.
intptr_t get_window_long(Hwnd hwnd, int index);
intptr_t set_window_long(Hwnd hwnd, int index, intptr_t value);

// ---------------------------------------------------------------------------------------
// Showing, enabling, placement

// Answers whether the window was visible before.
bool show_window(Hwnd hwnd, int command);
// Raises the window's top-level window and makes it active, as far as the desktop allows.
// Answers the top-level window of this program that was active, or 0.
Hwnd set_active_window(Hwnd hwnd);
// The window and all its ancestors are shown.
bool is_window_visible(Hwnd hwnd);
// Answers whether the window was disabled before.
bool enable_window(Hwnd hwnd, bool enable);
bool is_window_enabled(Hwnd hwnd);

// Outer rectangle in desktop coordinates.
bool get_window_rect(Hwnd hwnd, Rect* rect);
// (0, 0, client width, client height).
bool get_client_rect(Hwnd hwnd, Rect* rect);
Rect window_rect(Hwnd hwnd);
Rect client_rect(Hwnd hwnd);
bool move_window(Hwnd hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint = true);
bool set_window_pos(Hwnd hwnd, Hwnd insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint32_t flags);

// ---------------------------------------------------------------------------------------
// Messages and the procedure chain

// Runs the target's procedure chain and answers its result (0 for a dead window).
LResult send_message(Hwnd hwnd, Uint message, WParam wparam = 0, LParam lparam = 0);
// Queues the message; served in order by whatever loop runs. Window 0 reaches the
// application's thread-message handler. A post to a dead window is dropped (false).
bool post_message(Hwnd hwnd, Uint message, WParam wparam = 0, LParam lparam = 0);

// Puts `proc` in front of the window's procedure chain; answers the procedure it replaces
// (0 for a dead window). Putting the previous one back, even from inside the chain, is safe.
WndProc set_window_proc(Hwnd hwnd, WndProc proc);
WndProc get_window_proc(Hwnd hwnd);
LResult call_window_proc(WndProc proc, Hwnd hwnd, Uint message, WParam wparam, LParam lparam);
// Plain defaults; 0 for messages it does not know.
LResult def_window_proc(Hwnd hwnd, Uint message, WParam wparam, LParam lparam);

// ---------------------------------------------------------------------------------------
// Painting

struct PaintStruct {
    Hdc hdc = 0;
    bool erase = false;  // true when the background still needs erasing
    Rect paint;          // bounding box of the area to paint
};

// Sends WM_ERASEBKGND first when an erase was asked; the context is clipped to the update
// region, which becomes empty.
Hdc begin_paint(Hwnd hwnd, PaintStruct* ps);
bool end_paint(Hwnd hwnd, const PaintStruct* ps);
// rect null: the whole client area.
bool invalidate_rect(Hwnd hwnd, const Rect* rect, bool erase);
bool validate_rect(Hwnd hwnd, const Rect* rect);
// Bounding box of the update region; answers whether it is non-empty.
bool get_update_rect(Hwnd hwnd, Rect* rect);
// Paints at once if anything is invalid, and shows the pixels.
bool update_window(Hwnd hwnd);
// RDW_* flags; rect null: the whole client area.
bool redraw_window(Hwnd hwnd, const Rect* rect, uint32_t flags);
// Moves the pixels of `scroll` (null: the client area) by (dx, dy) within `clip` (null: no
// limit) and invalidates the band uncovered. With `scroll` null, child windows move too.
bool scroll_window(Hwnd hwnd, int32_t dx, int32_t dy, const Rect* scroll = nullptr, const Rect* clip = nullptr);

// ---------------------------------------------------------------------------------------
// Timers

// Answers id (0 for a dead window). Setting a running id restarts it; ids are per window;
// under 10 ms counts as 10. WM_TIMER comes last in service order and at most one is pending
// per timer.
uint32_t set_timer(Hwnd hwnd, uint32_t id, uint32_t milliseconds);
bool kill_timer(Hwnd hwnd, uint32_t id);

namespace testing {

// The window of ours that the window manager is told `window` belongs to (on X11 its
// WM_TRANSIENT_FOR): the top-level window it stays above; 0 when none.
Hwnd owner_hint_of(Hwnd window);
// The same for the window holding the input now (a dialog, a message box, a file dialog); 0
// when none holds it or it names no owner.
Hwnd owner_hint_of_modal_window();
// Whether the window holding the input now is the active window.
bool modal_window_active();
// Whether the window manager is asked to keep the top-level window above the others.
bool kept_on_top(Hwnd window);

}  // namespace testing
}  // namespace plat
