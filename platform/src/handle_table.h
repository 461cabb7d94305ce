#pragma once
// Objects behind 32-bit handles. A handle carries a slot in its low word and the slot's reuse
// count in its high word, so a stale handle never reaches a newer object; handle 0 means none.
// Slots live in fixed blocks that never move, so a pointer from a lookup stays good across the
// creation of other objects, and a lookup is two indexings and a compare: drawing code looks
// handles up many times per call.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace plat::detail {

template <class T>
class HandleTable {
public:
    // Slot 0 is made at once and never handed out.
    HandleTable() {
        m_blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        m_size = 1;
    }

    // The object in a free slot (a freed one first); 0 when every slot is taken.
    uint32_t add(T object) {
        return add_with([&object](T& slot_object) { slot_object = std::move(object); });
    }

    // Like add, but init fills the slot's object in place. A slot's object is as a default
    // one whenever the slot is free (see remove), so init sets only what differs.
    template <class Init>
    uint32_t add_with(Init init) {
        uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            if (m_size > kMaxIndex) return 0;
            if ((m_size & kBlockMask) == 0) m_blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
            index = m_size++;
        }
        Slot& slot = slot_at(index);
        slot.generation = static_cast<uint16_t>(slot.generation + 1);
        if (slot.generation == 0) slot.generation = 1;
        slot.live = true;
        init(slot.object);
        return handle_of(index, slot.generation);
    }

    // The live object of the handle, or null for 0, a stale or an unknown handle.
    T* find(uint32_t handle) {
        const uint32_t index = handle & 0xFFFFu;
        if (index >= m_size) return nullptr;
        Slot& slot = slot_at(index);
        // Slot 0 is never live, so handle 0 finds nothing.
        if (!slot.live || slot.generation != (handle >> 16)) return nullptr;
        return &slot.object;
    }

    // The object goes (its slot's object is made as a default one again) and the handle
    // turns stale. A type that can empty itself more cheaply than by assigning a default
    // object says so with clear_for_reuse().
    void remove(uint32_t handle) {
        T* object = find(handle);
        if (!object) return;
        const uint32_t index = handle & 0xFFFFu;
        slot_at(index).live = false;
        if constexpr (requires(T& t) { t.clear_for_reuse(); })
            object->clear_for_reuse();
        else
            *object = T{};
        m_free.push_back(static_cast<uint16_t>(index));
    }

    // Calls f(handle, object) for every live object, in slot order.
    template <class F>
    void for_each(F f) {
        for (uint32_t i = 1; i < m_size; ++i) {
            Slot& slot = slot_at(i);
            if (slot.live) f(handle_of(i, slot.generation), slot.object);
        }
    }

private:
    struct Slot {
        uint16_t generation = 0;
        bool live = false;
        T object{};
    };

    static constexpr uint32_t kBlockBits = 6;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr uint32_t kBlockMask = kBlockSize - 1;
    static constexpr uint32_t kMaxIndex = 0xFFFF;

    Slot& slot_at(uint32_t index) { return m_blocks[index >> kBlockBits][index & kBlockMask]; }

    static uint32_t handle_of(uint32_t index, uint16_t generation) {
        return index | (static_cast<uint32_t>(generation) << 16);
    }

    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    uint32_t m_size = 0;   // slots made so far, slot 0 included
    std::vector<uint16_t> m_free;
};

}  // namespace plat::detail
