#pragma once
// The element at an index of a typed list, or null outside the list (or in an empty slot),
// without the list's own report: callers here treat a missing element as "none".
#include <cstdint>

#include "core/named_list.h"

template <class T>
T* item_or_null(const NamedListOf<T>& list, int32_t index) {
    return index >= 0 && index < list.count() ? list.Get(static_cast<int16_t>(index)) : nullptr;
}
