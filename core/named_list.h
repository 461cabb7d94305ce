#pragma once
// The one container of the system: a growable array of element pointers with a name for its
// reports. A typed list (NamedListOf<T>) deletes its elements as their type requires.
#include <cstdint>
#include <string>

#include "core/heap.h"

class NamedList {
public:
    NamedList(int16_t limit, int16_t delta, int32_t owner);
    NamedList(int16_t limit, int16_t delta, int32_t owner, const char* name);
    // An owning plain list releases its remaining elements with heap_free; a typed list has
    // already deleted them through its own deletion by the time this runs.
    virtual ~NamedList();
    NamedList(const NamedList&) = delete;
    NamedList& operator=(const NamedList&) = delete;

    // Deletes the element at index and removes it. A plain list's elements are blocks from
    // heap_alloc, released without any clean-up of their own.
    virtual void DeleteAt(int16_t index);

    void Append(void* element);
    void InsertAt(void* element, int16_t index);  // an index above count appends
    // null (after the report) for a bad index; the in-range case is inline, being the
    // commonest call of the whole system
    void* Get(int16_t index) const {
        if (!IndexInRange(index)) return RefuseIndex(index);
        return m_elements[index];
    }
    void Set(void* element, int16_t index);       // the old element is neither deleted nor returned
    int16_t IndexOf(const void* element) const;   // first slot holding the pointer, -1 when none
    void RemoveAt(int16_t index);                 // takes the element out, deletes nothing
    void Detach(void* element);                   // RemoveAt (IndexOf (element))
    void Remove(void* element);                   // DeleteAt (IndexOf (element)), typed deletion
    void RemoveAll();                             // deletes every element, last first, owner or not
    bool Grow();                                  // limit + delta slots; false after the report

    // First/next walk: First answers whether there is an element; Next gives the element at
    // the cursor and sets last on the last one, putting the cursor back to the start.
    bool First() {
        m_cursor = 0;
        return m_count > 0;
    }
    void* Next(bool& last) {
        void* element = Get(m_cursor);
        // A list that shrank under the walk ends it rather than walking on past its end.
        last = m_cursor + 1 >= m_count;
        m_cursor = last ? 0 : static_cast<int16_t>(m_cursor + 1);
        return element;
    }

    int16_t count() const { return m_count; }
    int16_t limit() const { return m_limit; }
    int16_t delta() const { return m_delta; }
    int32_t owner() const { return m_owner; }
    const std::string& name() const { return m_name; }

protected:
    bool IndexInRange(int16_t index) const { return index >= 0 && index < m_count; }
    // The index form of the report, for an operation refused at that index.
    void ReportIndex(int16_t index) const;
    void ReportRange() const;
    // Get's refusal: the report, then null.
    void* RefuseIndex(int16_t index) const;
    void* SlotAt(int16_t index) const { return m_elements[index]; }

private:
    void** m_elements = nullptr;
    int16_t m_count = 0;
    int16_t m_limit = 0;
    int16_t m_delta = 0;
    int32_t m_owner = 0;
    std::string m_name;
    int16_t m_cursor = 0;
};

// A list of T: elements come from heap_new<T> (or new) and are deleted with delete.
template <class T>
class NamedListOf : public NamedList {
public:
    using NamedList::NamedList;
    ~NamedListOf() override {
        if (owner()) RemoveAll();
    }

    void DeleteAt(int16_t index) override {
        if (!IndexInRange(index)) {
            ReportIndex(index);
            return;
        }
        delete static_cast<T*>(SlotAt(index));
        RemoveAt(index);
    }

    T* Get(int16_t index) const { return static_cast<T*>(NamedList::Get(index)); }
    T* Next(bool& last) { return static_cast<T*>(NamedList::Next(last)); }
};
