#pragma once
// Message maps: static tables of handlers per class, searched from the most derived class
// towards its bases, then the window kind's default procedure.
//
//   class CMyView : public plat::Wnd {
//       MSGMAP_DECLARE()
//       plat::LResult on_size(plat::WParam, plat::LParam);
//       void on_file_open();
//       void on_update_file_open(plat::CommandUpdate* update);
//   };
//   MSGMAP_BEGIN(CMyView, plat::Wnd)
//       MSG_ENTRY(WM_SIZE, on_size)
//       COMMAND_ENTRY(101, on_file_open)
//       UPDATE_ENTRY(101, on_update_file_open)
//   MSGMAP_END()
//
// Handler signatures, checked at compile time:
//   LResult f(WParam, LParam)      any entry; answers the message's result
//   void f()                       any entry; answers 0
//   void f(uint32_t id)            command and control entries (the id that fired)
//   void f(CommandUpdate*)         update entries
//   void f(NmHdr*, LResult*)       notify entries (the result starts at 0)
#include <cstdint>
#include <string>
#include <type_traits>
#include "plat/types.h"
#include "plat/winmsg.h"

namespace plat {

class CmdTarget;
class CommandUpdate;

// Header of every WM_NOTIFY parameter block.
struct NmHdr {
    Hwnd hwnd_from = 0;
    uintptr_t id_from = 0;
    uint32_t code = 0;
};

enum class MsgMapKind : uint8_t {
    end,
    message,          // a window message by number
    command,          // WM_COMMAND: id range and notification code
    notify,           // WM_NOTIFY: id range and notification code
    update,           // command enabling for an id range
    reflect_command,  // a control's own WM_COMMAND notification, before its parent sees it
    reflect_notify,   // a control's own WM_NOTIFY, before its parent sees it
    reflect_message,  // WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR* about a control, to it first
};

// What a handler is called with; each signature takes the part it needs.
struct HandlerCall {
    Uint message = 0;
    WParam wparam = 0;
    LParam lparam = 0;
    uint32_t id = 0;
    CommandUpdate* update = nullptr;
    NmHdr* nmhdr = nullptr;
    LResult* result = nullptr;
};

using MsgThunk = LResult (*)(CmdTarget* target, HandlerCall& call);

struct MsgMapEntry {
    MsgMapKind kind = MsgMapKind::end;
    Uint message = 0;
    uint32_t code = 0;
    uint32_t id_first = 0;
    uint32_t id_last = 0;
    MsgThunk thunk = nullptr;
};

struct MsgMap {
    const MsgMap* (*base)();  // null at the root
    const MsgMapEntry* entries;  // ends with a MsgMapKind::end entry
};

// A command looked for along a route: executed, asked for its enabling, or only probed for
// whether anybody handles it.
struct CmdRequest {
    enum class Kind { execute, update, probe };
    Kind kind = Kind::execute;
    uint32_t id = 0;
    uint32_t code = 0;
    bool from_control = false;  // WM_COMMAND with a control's handle in lParam
    CommandUpdate* update = nullptr;
};

// Finds the first entry, from the most derived table towards the root, that accepts `match`.
const MsgMapEntry* find_msgmap_entry(const MsgMap* map, bool (*match)(const MsgMapEntry&, const void*),
                                     const void* context);

class CmdTarget {
public:
    virtual ~CmdTarget() = default;

    // Looks the command up in this object's own map (overridden to route further).
    virtual bool on_cmd_msg(CmdRequest& request);

    virtual const MsgMap* get_message_map() const;

protected:
    static const MsgMap* this_message_map();
};

// Command enabling: one object per menu item or accelerator asked about; the update handler
// found along the route says what it should look like.
class CommandUpdate {
public:
    explicit CommandUpdate(uint32_t id) : m_id(id) {}
    virtual ~CommandUpdate() = default;

    uint32_t id() const { return m_id; }
    virtual void enable(bool on = true);
    virtual void set_check(int state = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void set_text(const char* text);

    // What the handler asked; unset values leave the item as it was.
    bool enable_set() const { return m_enable_set; }
    bool enabled() const { return m_enabled; }
    bool check_set() const { return m_check_set; }
    int check() const { return m_check; }
    bool text_set() const { return m_text_set; }
    const std::string& text() const { return m_text; }

    // Asks the route behind `target`: its update handler decides what it sets; without one
    // the item is enabled exactly when a command handler exists for the id.
    void run_update(CmdTarget& target);

private:
    uint32_t m_id;
    bool m_enable_set = false;
    bool m_enabled = true;
    bool m_check_set = false;
    int m_check = 0;
    bool m_text_set = false;
    std::string m_text;
};

namespace detail {

template <typename T>
struct handler_class;
template <typename R, typename C, typename... A>
struct handler_class<R (C::*)(A...)> {
    using type = C;
};

template <auto Fn>
LResult handler_thunk(CmdTarget* target, HandlerCall& call) {
    using Fp = decltype(Fn);
    using C = typename handler_class<Fp>::type;
    C* self = static_cast<C*>(target);
    if constexpr (std::is_same_v<Fp, LResult (C::*)(WParam, LParam)>) {
        return (self->*Fn)(call.wparam, call.lparam);
    } else if constexpr (std::is_same_v<Fp, void (C::*)()>) {
        (self->*Fn)();
        return 0;
    } else if constexpr (std::is_same_v<Fp, void (C::*)(uint32_t)>) {
        (self->*Fn)(call.id);
        return 0;
    } else if constexpr (std::is_same_v<Fp, void (C::*)(CommandUpdate*)>) {
        (self->*Fn)(call.update);
        return 0;
    } else if constexpr (std::is_same_v<Fp, void (C::*)(NmHdr*, LResult*)>) {
        (self->*Fn)(call.nmhdr, call.result);
        return call.result ? *call.result : 0;
    } else {
        static_assert(sizeof(Fp) == 0, "unsupported message handler signature");
        return 0;
    }
}

}  // namespace detail
}  // namespace plat

// In the class body.
#define MSGMAP_DECLARE() \
protected: \
    static const ::plat::MsgMap* this_message_map(); \
public: \
    const ::plat::MsgMap* get_message_map() const override; \
private:

#define MSGMAP_BEGIN(the_class, base_class) \
    const ::plat::MsgMap* the_class::get_message_map() const { return this_message_map(); } \
    const ::plat::MsgMap* the_class::this_message_map() { \
        using ThisClass [[maybe_unused]] = the_class; \
        using TheBaseClass = base_class; \
        static const ::plat::MsgMapEntry entries[] = {

#define MSGMAP_END() \
            ::plat::MsgMapEntry{} \
        }; \
        static const ::plat::MsgMap map{&TheBaseClass::this_message_map, entries}; \
        return &map; \
    }

#define PLAT_THUNK(fn) &::plat::detail::handler_thunk<&ThisClass::fn>

#define MSG_ENTRY(msg, fn) {::plat::MsgMapKind::message, (msg), 0, 0, 0, PLAT_THUNK(fn)},
#define COMMAND_ENTRY(id, fn) {::plat::MsgMapKind::command, ::plat::WM_COMMAND, 0, (id), (id), PLAT_THUNK(fn)},
#define COMMAND_RANGE_ENTRY(first, last, fn) \
    {::plat::MsgMapKind::command, ::plat::WM_COMMAND, 0, (first), (last), PLAT_THUNK(fn)},
#define CONTROL_ENTRY(code, id, fn) \
    {::plat::MsgMapKind::command, ::plat::WM_COMMAND, (code), (id), (id), PLAT_THUNK(fn)},
#define CONTROL_RANGE_ENTRY(code, first, last, fn) \
    {::plat::MsgMapKind::command, ::plat::WM_COMMAND, (code), (first), (last), PLAT_THUNK(fn)},
#define NOTIFY_ENTRY(code, id, fn) \
    {::plat::MsgMapKind::notify, ::plat::WM_NOTIFY, static_cast<uint32_t>(code), (id), (id), PLAT_THUNK(fn)},
#define NOTIFY_RANGE_ENTRY(code, first, last, fn) \
    {::plat::MsgMapKind::notify, ::plat::WM_NOTIFY, static_cast<uint32_t>(code), (first), (last), PLAT_THUNK(fn)},
#define UPDATE_ENTRY(id, fn) {::plat::MsgMapKind::update, 0, 0, (id), (id), PLAT_THUNK(fn)},
#define UPDATE_RANGE_ENTRY(first, last, fn) {::plat::MsgMapKind::update, 0, 0, (first), (last), PLAT_THUNK(fn)},
#define REFLECT_CONTROL_ENTRY(code, fn) \
    {::plat::MsgMapKind::reflect_command, ::plat::WM_COMMAND, (code), 0, 0, PLAT_THUNK(fn)},
#define REFLECT_NOTIFY_ENTRY(code, fn) \
    {::plat::MsgMapKind::reflect_notify, ::plat::WM_NOTIFY, static_cast<uint32_t>(code), 0, 0, PLAT_THUNK(fn)},
#define REFLECT_MSG_ENTRY(msg, fn) {::plat::MsgMapKind::reflect_message, (msg), 0, 0, 0, PLAT_THUNK(fn)},
