// Message-map lookup and command enabling.
#include "plat/msgmap.h"
#include "plat/app.h"

namespace plat {

const MsgMapEntry* find_msgmap_entry(const MsgMap* map, bool (*match)(const MsgMapEntry&, const void*),
                                     const void* context) {
    // Entries of the most derived map are tried first and then those of its bases, so the first
    // match wins and a derived class overrides its base. A map with null entries is skipped, and a
    // null base function ends the walk.
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MsgMapEntry* e = map->entries; e && e->kind != MsgMapKind::end; ++e) {
            if (match(*e, context)) return e;
        }
    }
    return nullptr;
}

const MsgMap* CmdTarget::this_message_map() {
    static const MsgMapEntry entries[] = {MsgMapEntry{}};
    static const MsgMap map{nullptr, entries};
    return &map;
}

const MsgMap* CmdTarget::get_message_map() const { return this_message_map(); }

namespace {

bool id_in(const MsgMapEntry& e, uint32_t id) { return id >= e.id_first && id <= e.id_last; }

bool match_command(const MsgMapEntry& e, const void* context) {
    const auto* r = static_cast<const CmdRequest*>(context);
    switch (r->kind) {
    // The notification code has to match as well as the id range, whose two ends are both
    // included.
    case CmdRequest::Kind::execute: return e.kind == MsgMapKind::command && e.code == r->code && id_in(e, r->id);
    case CmdRequest::Kind::update: return e.kind == MsgMapKind::update && id_in(e, r->id);
    // A probe counts handlers for code 0; an entry for the same id under another code does not
    // answer it.
    case CmdRequest::Kind::probe: return e.kind == MsgMapKind::command && e.code == 0 && id_in(e, r->id);
    }
    return false;
}

}  // namespace

bool CmdTarget::on_cmd_msg(CmdRequest& request) {
    const MsgMapEntry* e = find_msgmap_entry(get_message_map(), &match_command, &request);
    if (!e) return false;
    // A probe reports that a handler exists without running it, so it must leave before the thunk
    // is called.
    if (request.kind == CmdRequest::Kind::probe) return true;
    HandlerCall call;
    call.message = WM_COMMAND;
    call.wparam = make_wparam(static_cast<int>(request.id), static_cast<int>(request.code));
    call.id = request.id;
    call.update = request.update;
    e->thunk(this, call);
    return true;
}

void CommandUpdate::enable(bool on) {
    m_enable_set = true;
    m_enabled = on;
}

void CommandUpdate::set_check(int state) {
    m_check_set = true;
    m_check = state;
}

void CommandUpdate::set_text(const char* text) {
    m_text_set = true;
    m_text = text ? text : "";
}

// The update handler gets the first say, and finding one ends the matter even if it sets nothing.
// Without one, the item is enabled exactly when the target has a command handler for the id: an id
// nobody handles comes out disabled.
void CommandUpdate::run_update(CmdTarget& target) {
    CmdRequest update;
    update.kind = CmdRequest::Kind::update;
    update.id = m_id;
    update.update = this;
    if (target.on_cmd_msg(update)) return;
    CmdRequest probe;
    probe.kind = CmdRequest::Kind::probe;
    probe.id = m_id;
    enable(target.on_cmd_msg(probe));
}

}  // namespace plat
