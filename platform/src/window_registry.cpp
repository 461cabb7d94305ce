// Window handles: the low word is a slot unique among live windows, the high word counts how
// often the slot was used, so a stale handle never names a newer window.
#include "window_registry.h"
#include <algorithm>
#include <set>
#include <QVariant>

namespace plat::detail {
namespace {

// Hands out window handles and finds the record behind a handle. All functions share one Registry:
// allocate_handle takes a free slot and raises its use count, find_record checks slot and count
// against the table, and release_handle empties the slot but leaves the count. The table doesn't
// own the records. set_handle_range also limits what find_record accepts, so it belongs before the
// first allocation.
constexpr int kSlotCount = 0x10000;

struct Registry {
    uint16_t first = 0x0001;
    uint16_t last = 0x7FFF;
    std::vector<WindowRecord*> slot_table = std::vector<WindowRecord*>(kSlotCount, nullptr);
    std::vector<uint16_t> reuse = std::vector<uint16_t>(kSlotCount, 0);
    // Ordered, so begin() is the lowest free slot.
    std::set<uint16_t> free_slots;
    bool free_slots_filled = false;
    std::vector<WindowRecord*> top_levels;
};

Registry& registry() {
    static Registry r;
    return r;
}

void fill_free_slots(Registry& r) {
    if (r.free_slots_filled) return;
    for (uint32_t s = r.first; s <= r.last; ++s) {
        // Slots still in use are left out, which matters when the range is set again while windows
        // live.
        if (!r.slot_table[s]) r.free_slots.insert(static_cast<uint16_t>(s));
    }
    r.free_slots_filled = true;
}

}  // namespace

// The two ranges don't overlap, so a handle from one is refused by a program using the other. Slot
// 0 is in neither, which keeps handle 0 invalid.
void set_handle_range(HandleRange range) {
    Registry& r = registry();
    r.first = range == HandleRange::simulator ? 0x0001 : 0x8001;
    r.last = range == HandleRange::simulator ? 0x7FFF : 0xFFFE;
    r.free_slots.clear();
    r.free_slots_filled = false;
}

HandleRange handle_range() { return registry().first == 0x0001 ? HandleRange::simulator : HandleRange::companion; }

WindowRecord* find_record(Hwnd hwnd) {
    Registry& r = registry();
    const uint16_t slot = static_cast<uint16_t>(hwnd & 0xFFFF);
    const uint16_t count = static_cast<uint16_t>(hwnd >> 16);
    if (slot < r.first || slot > r.last) return nullptr;
    WindowRecord* rec = r.slot_table[slot];
    if (!rec) return nullptr;
    // Handle 0x00030005 finds slot 5 only while the window there has count 3; 0x00000005 finds any
    // window in that slot.
    if (count != 0 && count != static_cast<uint16_t>(rec->hwnd >> 16)) return nullptr;
    return rec;
}

bool allocate_handle(WindowRecord* record) {
    Registry& r = registry();
    fill_free_slots(r);
    if (r.free_slots.empty()) return false;
    const uint16_t slot = *r.free_slots.begin();
    r.free_slots.erase(r.free_slots.begin());
    // The count goes up on allocation: the third window in slot 5 gets handle 0x00030005. After
    // 65535 it would wrap to 0.
    uint16_t count = static_cast<uint16_t>(r.reuse[slot] + 1);
    if (count == 0) count = 1;  // high word 0 means "whatever lives in the slot"
    r.reuse[slot] = count;
    r.slot_table[slot] = record;
    record->hwnd = static_cast<Hwnd>(slot) | (static_cast<Hwnd>(count) << 16);
    return true;
}

void release_handle(WindowRecord* record) {
    Registry& r = registry();
    const uint16_t slot = static_cast<uint16_t>(record->hwnd & 0xFFFF);
    // A repeated release does nothing, even if the slot already belongs to another record.
    if (r.slot_table[slot] != record) return;
    r.slot_table[slot] = nullptr;
    // Before the first fill there is nothing to update, since fill_free_slots will see the empty
    // table entry itself.
    if (r.free_slots_filled) r.free_slots.insert(slot);
}

// This is the live list, so a caller whose loop may create or destroy windows must copy the
// handles first.
const std::vector<WindowRecord*>& top_level_records() { return registry().top_levels; }

void add_top_level(WindowRecord* record) { registry().top_levels.push_back(record); }

void remove_top_level(WindowRecord* record) {
    auto& v = registry().top_levels;
    v.erase(std::remove(v.begin(), v.end(), record), v.end());
}

WindowRecord* top_level_of(WindowRecord* record) {
    while (record && record->parent) record = record->parent;
    return record;
}

bool record_enabled(const WindowRecord* record) {
    for (const WindowRecord* r = record; r; r = r->parent) {
        if (r->style & WS_DISABLED) return false;
    }
    return record != nullptr;
}

bool walk_descendants(WindowRecord* record, const std::function<bool(WindowRecord*)>& visit) {
    // A visitor may create or destroy windows: walk the handles as they were and skip the
    // ones that died meanwhile.
    std::vector<Hwnd> children;
    children.reserve(record->children.size());
    for (WindowRecord* child : record->children) children.push_back(child->hwnd);
    for (Hwnd h : children) {
        WindowRecord* child = find_record(h);
        if (!child) continue;
        if (!visit(child)) return false;
        // The visitor may have destroyed the child it was given, so its children are reached
        // through a fresh lookup.
        child = find_record(h);
        if (child && !walk_descendants(child, visit)) return false;
    }
    return true;
}

WindowRecord* record_from_widget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property("plat_hwnd");
        if (v.isValid()) return find_record(v.toUInt());
        // The climb ends at a window's edge, so a separate dialog without the property isn't taken
        // for part of its parent's window.
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace plat::detail
