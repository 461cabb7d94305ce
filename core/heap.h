#pragma once
// The allocator behind every out-of-memory report of the core: it never throws, and a test can
// make the next allocations fail to reach those reports.
#include <cstddef>
#include <new>
#include <utility>

// A block of n bytes (at least one byte is asked for), null when none can be had.
void* heap_alloc(size_t n);
// The block grown or shrunk to n bytes; null and the old block untouched when that fails.
void* heap_realloc(void* block, size_t n);
void heap_free(void* block);

// Whether the next allocation should fail (consumes one pending failure).
bool heap_should_fail();

// A new T, or null when the allocation fails or a test has asked it to.
template <class T, class... Args>
T* heap_new(Args&&... args) {
    if (heap_should_fail()) return nullptr;
    return new (std::nothrow) T(std::forward<Args>(args)...);
}

namespace core_testing {
// The next n allocations through heap_alloc, heap_realloc or heap_new fail.
void fail_next_allocations(int n = 1);
// Forgets failures not yet used.
void clear_allocation_failures();
}  // namespace core_testing
