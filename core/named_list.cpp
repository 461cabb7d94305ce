/*
 * Keeps untyped pointers in an array that grows by a fixed step, and reports misuse in a message
 * box. Elements fill slots 0 to m_count - 1 without gaps: insertions go through InsertAt, which
 * calls Grow when the slots are full, and removals end in RemoveAt, which closes the gap. The
 * deleting calls release elements with heap_free, so those must come from the matching allocator.
 */
#include "core/named_list.h"

#include "core/format_text.h"
#include "plat/msgbox.h"

namespace {

const char kListErrorCaption[] = "List Error";
const char kRangeForm[] = "List Name : %s[0 TO %d] \nLimit = %d\nDelta =%d\nOwner = %d\n";
const char kIndexForm[] = "List Name : %s[%d] \nLimit = %d\nDelta =%d\nOwner = %d\nIndex = %d\n";
const char kUnknownName[] = "Unknown";
constexpr size_t kNameChars = 78;
constexpr int32_t kLimitMax = 32767;

void show_list_error(const std::string& text) {
    plat::message_box(0, text.c_str(), kListErrorCaption, plat::MB_OK);
}

}  // namespace

NamedList::NamedList(int16_t limit, int16_t delta, int32_t owner)
    : NamedList(limit, delta, owner, kUnknownName) {}

NamedList::NamedList(int16_t limit, int16_t delta, int32_t owner, const char* name)
    : m_limit(limit), m_delta(delta), m_owner(owner) {
    m_name = name ? name : kUnknownName;
    if (m_name.size() > kNameChars) m_name.resize(kNameChars);
    if (limit < 0) {
        ReportRange();
        m_limit = 0;
        return;
    }
    if (limit > 0) {
        m_elements = static_cast<void**>(heap_alloc(sizeof(void*) * static_cast<size_t>(limit)));
        if (!m_elements) {
            ReportRange();
            m_limit = 0;  // without slots: the first insertion has to grow first
        }
    }
}

// Elements are freed only when m_owner is not 0; otherwise just the array goes and they remain the
// caller's.
NamedList::~NamedList() {
    if (m_owner) {
        while (m_count > 0) {
            --m_count;
            heap_free(m_elements[m_count]);
        }
    }
    heap_free(m_elements);
}

void NamedList::ReportIndex(int16_t index) const {
    show_list_error(format_text(kIndexForm, m_name.c_str(), m_count, m_limit, m_delta, m_owner, index));
}

void NamedList::ReportRange() const {
    // The form shows the last index, so an empty list reads "[0 TO -1]".
    show_list_error(format_text(kRangeForm, m_name.c_str(), m_count - 1, m_limit, m_delta, m_owner));
}

void NamedList::DeleteAt(int16_t index) {
    if (!IndexInRange(index)) {
        ReportIndex(index);
        return;
    }
    heap_free(m_elements[index]);
    RemoveAt(index);
}

void NamedList::Append(void* element) { InsertAt(element, m_count); }

void NamedList::InsertAt(void* element, int16_t index) {
    if (index < 0) {
        ReportIndex(index);
        return;
    }
    // An index past the end appends: with 3 elements, index 10 becomes 3.
    if (index > m_count) index = m_count;
    // Grow has already reported the failure; the element is not stored and stays with the caller.
    if (m_count >= m_limit && !Grow()) return;
    // Moves from the end downwards so that no pointer is overwritten before it is copied.
    for (int16_t i = m_count; i > index; --i) m_elements[i] = m_elements[i - 1];
    m_elements[index] = element;
    ++m_count;
}

void* NamedList::RefuseIndex(int16_t index) const {
    ReportIndex(index);
    return nullptr;
}

void NamedList::Set(void* element, int16_t index) {
    if (!IndexInRange(index)) {
        ReportIndex(index);
        return;
    }
    // The pointer replaced is not freed, whatever m_owner says.
    m_elements[index] = element;
}

int16_t NamedList::IndexOf(const void* element) const {
    for (int16_t i = 0; i < m_count; ++i)
        if (m_elements[i] == element) return i;
    return -1;
}

void NamedList::RemoveAt(int16_t index) {
    if (!IndexInRange(index)) {
        ReportIndex(index);
        return;
    }
    for (int16_t i = index; i + 1 < m_count; ++i) m_elements[i] = m_elements[i + 1];
    --m_count;
}

void NamedList::Detach(void* element) { RemoveAt(IndexOf(element)); }

void NamedList::Remove(void* element) {
    if (!element) {
        ReportRange();
        return;
    }
    // An element not in the list arrives as -1 and is left to DeleteAt's range check.
    DeleteAt(IndexOf(element));
}

// Frees the elements even when m_owner is 0, unlike the destructor. Working from the end means
// nothing has to shift.
void NamedList::RemoveAll() {
    while (m_count > 0) DeleteAt(static_cast<int16_t>(m_count - 1));
}

bool NamedList::Grow() {
    // Added in 32 bits because 32760 + 10 = 32770 would not fit m_limit; it is refused below, as
    // is any growth with a delta of 0 or less.
    int32_t new_limit = static_cast<int32_t>(m_limit) + m_delta;
    if (m_delta <= 0 || new_limit > kLimitMax) {
        ReportRange();
        return false;
    }
    void* grown = heap_realloc(m_elements, sizeof(void*) * static_cast<size_t>(new_limit));
    if (!grown) {
        ReportRange();
        return false;
    }
    m_elements = static_cast<void**>(grown);
    m_limit = static_cast<int16_t>(new_limit);
    return true;
}

