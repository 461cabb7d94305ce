#pragma once
// A typed array of point values: 32-bit ints (kinds 0 and 1) or doubles (kind 2).
#include <cstdint>
#include <memory>
#include <vector>

namespace ktp {

inline constexpr double kEmptyMin = 1.7e308;   // the running minimum of nothing
inline constexpr double kEmptyMax = -1.7e308;  // the running maximum of nothing

// Kinds 0 and 1 hold whole numbers: a double is truncated toward zero (held at the 32-bit
// limits, NaN as 0) when stored.
int32_t truncate_to_int32(double v);

class PointVector {
public:
    // No vector for a count below 1 or an unknown kind.
    static std::unique_ptr<PointVector> create(int32_t kind, int32_t count);

    int32_t kind() const { return m_kind; }
    int32_t count() const { return m_count; }
    double get(int32_t i) const;
    void set(int32_t i, double v);
    // New elements are 0; a count below 1 fails and leaves the vector alone.
    bool resize(int32_t count);
    // Doubles truncate into ints; unknown kinds change nothing.
    void convert(int32_t kind);
    // kEmptyMin / kEmptyMax when empty.
    double min() const;
    double max() const;

private:
    PointVector(int32_t kind, int32_t count);
    int32_t m_kind;
    int32_t m_count;
    std::vector<int32_t> m_ints;
    std::vector<double> m_reals;
};

bool is_vector_kind(int32_t kind);

}  // namespace ktp
