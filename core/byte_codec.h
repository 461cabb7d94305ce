#pragma once
// Little-endian fields of fixed width, the one byte form of every binary file: written into
// a growing buffer, read back from a byte span with every read checked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sim_time.h"

class ByteWriter {
public:
    void put_i16(int16_t v) { put_u16(static_cast<uint16_t>(v)); }
    void put_u16(uint16_t v);
    void put_i32(int32_t v) { put_u32(static_cast<uint32_t>(v)); }
    void put_u32(uint32_t v);
    void put_f32(float v);
    void put_f64(double v);
    void put_bytes(const void* data, size_t n);
    void put_zeros(size_t n);
    // A text in a field of width bytes: its bytes (cut to the width), then zeros.
    void put_text(std::string_view text, size_t width);
    // Year, month, day, hour, minute: five 16-bit fields.
    void put_date(const SimTime& t);

    const std::string& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

// Each read answers false, changing nothing, when fewer bytes remain than it needs.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    bool get_i16(int16_t& v);
    bool get_u16(uint16_t& v);
    bool get_i32(int32_t& v);
    bool get_u32(uint32_t& v);
    bool get_f32(float& v);
    bool get_f64(double& v);
    bool get_bytes(void* out, size_t n);
    bool skip(size_t n);
    // A field of width bytes taken as a text up to its first zero.
    bool get_text(std::string& text, size_t width);
    bool get_date(SimTime& t);

    size_t remaining() const { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};
