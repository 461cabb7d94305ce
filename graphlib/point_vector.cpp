/*
 * Keeps a column of numbers in one of two arrays, 32-bit integers for kinds 0 and 1 and doubles
 * for kind 2, while callers read and write doubles throughout. Access picks the array by kind, so
 * the kind, the count and the filled array must always agree; resizing and converting change them
 * together.
 */
#include "graphlib/point_vector.h"
#include <cmath>
#include <limits>

namespace ktp {

// The limits are tested before the cast, which is undefined out of range. 2.9 gives 2, -2.9 gives
// -2, 1e12 gives 2147483647 and NaN gives 0.
int32_t truncate_to_int32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool is_vector_kind(int32_t kind) { return kind >= 0 && kind <= 2; }

std::unique_ptr<PointVector> PointVector::create(int32_t kind, int32_t count) {
    if (!is_vector_kind(kind) || count < 1) return nullptr;
    return std::unique_ptr<PointVector>(new PointVector(kind, count));
}

PointVector::PointVector(int32_t kind, int32_t count) : m_kind(kind), m_count(count) {
    if (kind == 2) {
        m_reals.assign(static_cast<size_t>(count), 0.0);
    } else {
        m_ints.assign(static_cast<size_t>(count), 0);
    }
}

// The index is not checked; it must lie from 0 to count - 1.
double PointVector::get(int32_t i) const {
    return m_kind == 2 ? m_reals[static_cast<size_t>(i)] : m_ints[static_cast<size_t>(i)];
}

void PointVector::set(int32_t i, double v) {
    if (m_kind == 2) {
        m_reals[static_cast<size_t>(i)] = v;
    } else {
        m_ints[static_cast<size_t>(i)] = truncate_to_int32(v);
    }
}

// Growing keeps the values and adds zeros, shrinking drops the tail, and a refused count changes
// nothing.
bool PointVector::resize(int32_t count) {
    if (count < 1) return false;
    if (m_kind == 2) {
        m_reals.resize(static_cast<size_t>(count), 0.0);
    } else {
        m_ints.resize(static_cast<size_t>(count), 0);
    }
    m_count = count;
    return true;
}

// Between kinds 0 and 1 only the label changes, as they share an array. Going from 2 to a whole
// kind loses fractions for good: 2.7 becomes 2 and converts back as 2.0.
void PointVector::convert(int32_t kind) {
    if (!is_vector_kind(kind) || m_count < 1) return;
    const bool whole_now = m_kind != 2;
    const bool whole_next = kind != 2;
    if (whole_now && !whole_next) {
        m_reals.assign(m_ints.begin(), m_ints.end());
        m_ints.clear();
    } else if (!whole_now && whole_next) {
        m_ints.resize(m_reals.size());
        for (size_t i = 0; i < m_reals.size(); ++i) m_ints[i] = truncate_to_int32(m_reals[i]);
        m_reals.clear();
    }
    m_kind = kind;
}

double PointVector::min() const {
    double result = kEmptyMin;
    for (int32_t i = 0; i < m_count; ++i) {
        const double v = get(i);
        // NaN fails the comparison and is passed over.
        if (v < result) result = v;
    }
    return result;
}

double PointVector::max() const {
    double result = kEmptyMax;
    for (int32_t i = 0; i < m_count; ++i) {
        const double v = get(i);
        if (v > result) result = v;
    }
    return result;
}

}  // namespace ktp
