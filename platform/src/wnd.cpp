// The C++ object behind a window: message-map dispatch, reflection and command routing.
#include "plat/app.h"
#include "plat/window.h"
#include "window_class.h"
#include "window_registry.h"

namespace plat {

// Gives the layer access to the object's handle without making it public to change.
struct WndAttach {
    // Connects C++ window objects to handles and routes messages to them. window_proc tries
    // on_wnd_msg first, which looks in the object's message map, and passes what is left to
    // default_proc. Commands, notifications and drawing requests are offered first to the control
    // they come from, through on_child_notify, and only then to the parent itself. Frames extend
    // the command route to the active view and the application.
    static void set(Wnd& w, Hwnd h) { w.m_hwnd = h; }
};

namespace detail {
void attach_object(Wnd& object, Hwnd hwnd) { WndAttach::set(object, hwnd); }
}  // namespace detail

MSGMAP_BEGIN(Wnd, CmdTarget)
MSGMAP_END()

MSGMAP_BEGIN(FrameWnd, Wnd)
MSGMAP_END()

Wnd::~Wnd() {
    const Hwnd h = m_hwnd;
    if (!h) return;
    detail::WindowRecord* record = detail::find_record(h);
    // Both links are cut before destroy_window, so messages sent during destruction no longer
    // reach this half-destroyed object through from_handle.
    if (record && record->object == this) record->object = nullptr;
    m_hwnd = 0;
    destroy_window(h);
}

Wnd* Wnd::from_handle(Hwnd hwnd) {
    detail::WindowRecord* record = detail::find_record(hwnd);
    // Null also for a live window that has no object attached.
    return record ? record->object : nullptr;
}

LResult Wnd::window_proc(Uint message, WParam wparam, LParam lparam) {
    LResult result = 0;
    if (on_wnd_msg(message, wparam, lparam, &result)) return result;
    return default_proc(message, wparam, lparam);
}

LResult Wnd::default_proc(Uint message, WParam wparam, LParam lparam) {
    // A standard control keeps its class's behaviour whatever object is attached to it.
    const detail::WindowRecord* record = detail::find_record(m_hwnd);
    if (record && record->window_class && record->window_class->class_proc) {
        return record->window_class->class_proc(m_hwnd, message, wparam, lparam);
    }
    return def_window_proc(m_hwnd, message, wparam, lparam);
}

namespace {

bool is_ctlcolor(Uint m) { return m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC; }

// The context must point to a Uint here; each matcher casts it to its own key type, so matcher and
// key have to be passed as a pair.
bool match_message(const MsgMapEntry& e, const void* context) {
    return e.kind == MsgMapKind::message && e.message == *static_cast<const Uint*>(context);
}

struct ReflectKey {
    Uint message;
    uint32_t code;
};

bool match_reflect(const MsgMapEntry& e, const void* context) {
    const auto* k = static_cast<const ReflectKey*>(context);
    switch (e.kind) {
    case MsgMapKind::reflect_command: return k->message == WM_COMMAND && e.code == k->code;
    case MsgMapKind::reflect_notify: return k->message == WM_NOTIFY && e.code == k->code;
    // Plain reflected messages have no code to compare; the message number alone decides.
    case MsgMapKind::reflect_message: return e.message == k->message;
    default: return false;
    }
}

struct NotifyKey {
    uint32_t code;
    uint32_t id;
};

bool match_notify(const MsgMapEntry& e, const void* context) {
    const auto* k = static_cast<const NotifyKey*>(context);
    // The id range includes both ends: an entry for 100 to 105 matches 100 and 105.
    return e.kind == MsgMapKind::notify && e.code == k->code && k->id >= e.id_first && k->id <= e.id_last;
}

// The control a drawing or colour request is about.
Hwnd reflected_child(Hwnd self, Uint message, WParam wparam, LParam lparam) {
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        // These two carry a control id, which is looked up among the direct children. An id of 0
        // means a menu, so no control is asked.
        return wparam ? get_dlg_item(self, static_cast<uint32_t>(wparam)) : 0;
    }
    return static_cast<Hwnd>(lparam);
}

}  // namespace

bool Wnd::on_wnd_msg(Uint message, WParam wparam, LParam lparam, LResult* result) {
    // Commands and notifications leave through their own branches, so a plain message entry for
    // WM_COMMAND or WM_NOTIFY is never consulted.
    if (message == WM_COMMAND) {
        *result = 0;
        return on_command(wparam, lparam);
    }
    if (message == WM_NOTIFY) {
        *result = 0;
        return on_notify(wparam, lparam, result);
    }
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM || is_ctlcolor(message)) {
        Wnd* child = from_handle(reflected_child(m_hwnd, message, wparam, lparam));
        // If the control doesn't take the request, the search goes on in this window's own map.
        // The test against this keeps a window from reflecting to itself.
        if (child && child != this && child->on_child_notify(message, wparam, lparam, result)) return true;
    }
    const MsgMapEntry* e = find_msgmap_entry(get_message_map(), &match_message, &message);
    // False tells window_proc to run the default handling.
    if (!e) return false;
    HandlerCall call;
    call.message = message;
    call.wparam = wparam;
    call.lparam = lparam;
    *result = e->thunk(this, call);
    return true;
}

bool Wnd::on_command(WParam wparam, LParam lparam) {
    const bool from_control = lparam != 0;
    // Only controls put their handle in lparam; menus and accelerators send 0 there.
    if (from_control) {
        Wnd* child = from_handle(static_cast<Hwnd>(lparam));
        LResult ignored = 0;
        if (child && child != this && child->on_child_notify(WM_COMMAND, wparam, lparam, &ignored)) return true;
    }
    CmdRequest request;
    request.kind = CmdRequest::Kind::execute;
    // An accelerator for id 300 arrives as wparam 0x0001012C and becomes id 300 with code 0.
    request.id = loword(wparam);
    // Menus send code 0 and accelerators 1: both are plain commands.
    request.code = from_control ? hiword(wparam) : 0;
    request.from_control = from_control;
    return on_cmd_msg(request);
}

bool Wnd::on_notify(WParam wparam, LParam lparam, LResult* result) {
    auto* nm = reinterpret_cast<NmHdr*>(lparam);
    if (!nm) return false;
    Wnd* child = from_handle(nm->hwnd_from);
    if (child && child != this && child->on_child_notify(WM_NOTIFY, wparam, lparam, result)) return true;
    NotifyKey key{nm->code, static_cast<uint32_t>(nm->id_from)};
    const MsgMapEntry* e = find_msgmap_entry(get_message_map(), &match_notify, &key);
    if (!e) return false;
    HandlerCall call;
    call.message = WM_NOTIFY;
    call.wparam = wparam;
    call.lparam = lparam;
    call.id = key.id;
    call.nmhdr = nm;
    call.result = result;
    *result = 0;
    // The handler answers through call.result, preset to 0; the thunk's return value isn't used
    // here, unlike in on_wnd_msg.
    e->thunk(this, call);
    return true;
}

// Runs on the control's object, not the parent's, and matches only the reflect entries of its map.
// False hands the message back to the parent.
bool Wnd::on_child_notify(Uint message, WParam wparam, LParam lparam, LResult* result) {
    ReflectKey key{message, 0};
    if (message == WM_COMMAND) key.code = hiword(wparam);
    if (message == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NmHdr*>(lparam);
        if (!nm) return false;
        key.code = nm->code;
    }
    const MsgMapEntry* e = find_msgmap_entry(get_message_map(), &match_reflect, &key);
    if (!e) return false;
    HandlerCall call;
    call.message = message;
    call.wparam = wparam;
    call.lparam = lparam;
    call.id = loword(wparam);
    call.nmhdr = message == WM_NOTIFY ? reinterpret_cast<NmHdr*>(lparam) : nullptr;
    call.result = result;
    // on_wnd_msg and on_notify pass the caller's result, but null is accepted too.
    if (result) *result = 0;
    const LResult r = e->thunk(this, call);
    if (result) *result = r;
    return true;
}

bool FrameWnd::on_cmd_msg(CmdRequest& request) {
    // Menu and accelerator commands go to the active view, then the frame, then the application,
    // and stop at the first that handles them. Commands from controls are tried on the frame
    // alone, so a control id that equals a menu id can't set off a view or application command.
    if (!request.from_control && m_active_view && m_active_view->on_cmd_msg(request)) return true;
    if (CmdTarget::on_cmd_msg(request)) return true;
    if (!request.from_control && app() && app()->on_cmd_msg(request)) return true;
    return false;
}

}  // namespace plat
