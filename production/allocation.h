#pragma once
// Allocations of the department that end the program when they fail, with the report the
// failing place gives: the variable and routine, or the general memory check.
#include <utility>

#include "core/heap.h"
#include "production/floor/floor_stops.h"

template <class T, class... Args>
T* new_or_stop(const char* variable_and_routine, Args&&... args) {
    T* p = heap_new<T>(std::forward<Args>(args)...);
    if (!p) stop_floor_memory(variable_and_routine);
    return p;
}

// "NOT ENOUGH MEMORY (check_mem)" captioned "Error" when it fails.
template <class T, class... Args>
T* new_or_check_mem(Args&&... args) {
    T* p = heap_new<T>(std::forward<Args>(args)...);
    if (!p) stop_state_memory();
    return p;
}
