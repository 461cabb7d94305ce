/*
 * Keeps finished vectors in one process-wide map until a caller takes them. Issuing moves
 * ownership in and taking moves it out, so a handle works once.
 */
#include "graphlib/vector_table.h"
#include <unordered_map>
#include <utility>

namespace ktp {
namespace {

struct VectorTable {
    uint32_t next_handle = 1;
    std::unordered_map<uint32_t, std::unique_ptr<PointVector>> vectors;
};

VectorTable& table() {
    static VectorTable instance;
    return instance;
}

}  // namespace

uint32_t issue_vector_handle(std::unique_ptr<PointVector> vector) {
    VectorTable& t = table();
    // After the highest 32-bit handle the counter wraps to 0 and issuing stops, so no handle is
    // reused. A vector refused here is destroyed with the parameter.
    if (!vector || t.next_handle == 0) return 0;
    const uint32_t handle = t.next_handle++;
    t.vectors.emplace(handle, std::move(vector));
    return handle;
}

std::unique_ptr<PointVector> take_vector(uint32_t handle) {
    VectorTable& t = table();
    auto it = t.vectors.find(handle);
    if (it == t.vectors.end()) return nullptr;
    // Moved out before the erase, which destroys the map entry.
    std::unique_ptr<PointVector> vector = std::move(it->second);
    t.vectors.erase(it);
    return vector;
}

bool vector_handle_exists(uint32_t handle) { return table().vectors.count(handle) != 0; }

}  // namespace ktp
