/*
 * Wraps the C allocator behind one counter of forced failures, checked before the system is asked,
 * so a forced realloc failure leaves the old block valid.
 */
#include "core/heap.h"

#include <cstdlib>

namespace {
int g_pending_failures = 0;
}

bool heap_should_fail() {
    if (g_pending_failures <= 0) return false;
    --g_pending_failures;
    return true;
}

void* heap_alloc(size_t n) {
    if (heap_should_fail()) return nullptr;
    return std::malloc(n == 0 ? 1 : n);
}

void* heap_realloc(void* block, size_t n) {
    if (heap_should_fail()) return nullptr;
    // A size of 0 could free the block and return null, which would look like a failure.
    return std::realloc(block, n == 0 ? 1 : n);
}

void heap_free(void* block) { std::free(block); }

namespace core_testing {
void fail_next_allocations(int n) { g_pending_failures = n; }
void clear_allocation_failures() { g_pending_failures = 0; }
}  // namespace core_testing
