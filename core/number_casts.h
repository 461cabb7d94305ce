#pragma once
// Conversions into the floor's narrow fields. Out-of-range float-to-integer conversion is
// undefined in C++, so floats pass through a 64-bit integer and the narrowing wraps explicitly,
// as the 16- and 32-bit registers of the model do.
#include <cmath>
#include <cstdint>
#include <optional>

// Truncated toward zero into 32 bits, wrapping beyond them.
inline int32_t truncate_to_i32(float x) {
    if (!(x > -9.2e18f && x < 9.2e18f)) return 0;  // not a number, or beyond any field
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(x))));
}

inline uint16_t wrap_u16(int32_t v) { return static_cast<uint16_t>(static_cast<uint32_t>(v)); }
inline int16_t wrap_i16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }
inline uint8_t wrap_u8(int32_t v) { return static_cast<uint8_t>(static_cast<uint32_t>(v)); }

// A value read from outside (a scenario, a record) truncated toward zero into an integer field:
// nothing when it is not a number or its truncation lies outside [lo, hi], so the reader can
// refuse it instead of converting out of range. Every reader's float-to-integer goes through it.
inline std::optional<int32_t> checked_truncate(double x, int32_t lo, int32_t hi) {
    if (!std::isfinite(x)) return std::nullopt;
    const double whole = std::trunc(x);
    if (whole < lo || whole > hi) return std::nullopt;
    return static_cast<int32_t>(whole);
}

// A 32-bit figure worked out in 64 bits and held at the field's limits rather than wrapped, as
// the running totals are: a figure near the limit stays at it.
inline int32_t hold_i32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A float figure truncated toward zero into a 32-bit field, held at its limits; not a number
// gives 0.
inline int32_t hold_i32_from(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(x);
}

inline void add_held(int32_t& total, int64_t amount) { total = hold_i32(int64_t{total} + amount); }
