#pragma once
// Objects behind 32-bit handles. A handle carries a slot in its low word and the slot's reuse
// count in its high word, so a stale handle never reaches a newer object; handle 0 means none.
// An object stays where it is while the table grows, so a pointer from a lookup stays good
// across the creation of other objects.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace plat::detail {

template <class T>
class HandleTable {
public:
    // The object in a free slot (a freed one first); 0 when every slot is taken.
    uint32_t add(T object) {
        uint16_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            if (m_slots.size() > 0xFFFF) return 0;
            index = static_cast<uint16_t>(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.generation = static_cast<uint16_t>(slot.generation + 1);
        if (slot.generation == 0) slot.generation = 1;
        slot.live = true;
        slot.object = std::move(object);
        return handle_of(index, slot.generation);
    }

    // The live object of the handle, or null for 0, a stale or an unknown handle.
    T* find(uint32_t handle) {
        const uint16_t index = static_cast<uint16_t>(handle & 0xFFFF);
        const uint16_t generation = static_cast<uint16_t>(handle >> 16);
        if (index == 0 || index >= m_slots.size()) return nullptr;
        Slot& slot = m_slots[index];
        if (!slot.live || slot.generation != generation) return nullptr;
        return &slot.object;
    }

    // The object goes (its slot holds a fresh one) and the handle turns stale.
    void remove(uint32_t handle) {
        if (!find(handle)) return;
        const uint16_t index = static_cast<uint16_t>(handle & 0xFFFF);
        m_slots[index].live = false;
        m_slots[index].object = T{};
        m_free.push_back(index);
    }

    // Calls f(handle, object) for every live object, in slot order.
    template <class F>
    void for_each(F f) {
        for (size_t i = 1; i < m_slots.size(); ++i) {
            Slot& slot = m_slots[i];
            if (slot.live) f(handle_of(static_cast<uint16_t>(i), slot.generation), slot.object);
        }
    }

private:
    struct Slot {
        uint16_t generation = 0;
        bool live = false;
        T object{};
    };

    static uint32_t handle_of(uint16_t index, uint16_t generation) {
        return static_cast<uint32_t>(index) | (static_cast<uint32_t>(generation) << 16);
    }

    std::deque<Slot> m_slots{1};  // slot 0 is never used
    std::vector<uint16_t> m_free;
};

}  // namespace plat::detail
