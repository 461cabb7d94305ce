/*
 * Compares texts with only the ASCII letters folded, and builds both the sorted adding and the
 * wrapping search on that one comparison. Indexes are positions in one vector, so adding or
 * removing an item shifts those after it.
 */
#include "ctl_string_list.h"
#include <algorithm>

namespace plat::detail {
namespace {

// Bytes from 0x80 up come back unchanged and positive, so they order after ASCII whether or not
// char is signed.
unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int compare_ascii_nocase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = static_cast<int>(fold(a[i])) - static_cast<int>(fold(b[i]));
        if (d != 0) return d;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int32_t StringList::add(std::string text, bool sorted) {
    auto at = m_items.end();
    if (sorted) {
        // The binary search needs the entries already in this order, which an unsorted add or an
        // insert can break.
        at = std::upper_bound(m_items.begin(), m_items.end(), text, [](const std::string& t, const ListEntry& e) {
            return compare_ascii_nocase(t, e.text) < 0;
        });
    }
    at = m_items.insert(at, ListEntry{std::move(text), 0});
    return static_cast<int32_t>(at - m_items.begin());
}

int32_t StringList::insert(int32_t index, std::string text) {
    if (index < -1 || index > count()) return -1;
    const int32_t where = index < 0 ? count() : index;
    m_items.insert(m_items.begin() + where, ListEntry{std::move(text), 0});
    return where;
}

bool StringList::remove(int32_t index) {
    if (!valid(index)) return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

int32_t StringList::find(int32_t start, std::string_view text, bool exact) const {
    const int32_t n = count();
    if (n == 0) return -1;
    // With 3 items and start 2 the search looks at 0, 1, 2: the start item comes last and can
    // itself be the answer.
    const int32_t first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = (first + k) % n;
        const std::string& t = m_items[static_cast<size_t>(i)].text;
        const bool hit = exact ? compare_ascii_nocase(t, text) == 0
                               : t.size() >= text.size() && compare_ascii_nocase(std::string_view(t).substr(0, text.size()), text) == 0;
        if (hit) return i;
    }
    return -1;
}

}  // namespace plat::detail
