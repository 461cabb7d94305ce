#pragma once
// The items of a list box or combo box: texts with a number each, kept in the order given or
// sorted by ASCII case-insensitive byte order (equal texts keep their arrival order).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::detail {

struct ListEntry {
    std::string text;
    uintptr_t data = 0;
};

// <0, 0, >0 as a is before, equal to or after b: bytes compared with 'A'-'Z' as 'a'-'z'.
int compare_ascii_nocase(std::string_view a, std::string_view b);

class StringList {
public:
    int32_t count() const { return static_cast<int32_t>(m_items.size()); }
    bool valid(int32_t index) const { return index >= 0 && index < count(); }
    // Null for an index out of range.
    ListEntry* at(int32_t index) { return valid(index) ? &m_items[static_cast<size_t>(index)] : nullptr; }
    const ListEntry* at(int32_t index) const { return valid(index) ? &m_items[static_cast<size_t>(index)] : nullptr; }

    // Answers the new item's index.
    int32_t add(std::string text, bool sorted);
    // -1 appends; beyond the count answers -1 and adds nothing.
    int32_t insert(int32_t index, std::string text);
    bool remove(int32_t index);
    void clear() { m_items.clear(); }
    // The first item after `start` (-1: from the first), wrapping round, whose text begins with
    // `text` (or equals it when `exact`), ignoring ASCII case; -1 when none.
    int32_t find(int32_t start, std::string_view text, bool exact) const;

private:
    std::vector<ListEntry> m_items;
};

}  // namespace plat::detail
