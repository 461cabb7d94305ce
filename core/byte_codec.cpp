/*
 * Turns numbers, texts and dates into little-endian bytes by shifting, so the result does not
 * depend on the machine's byte order, and turns them back. The writer only appends to its buffer;
 * the reader moves a position through a span it does not own, so the bytes behind it must outlive
 * the reader. No field carries a tag or a length: fields must be read with the same widths and in
 * the same order as they were written.
 */
#include "core/byte_codec.h"

#include <cstring>

void ByteWriter::put_u16(uint16_t v) {
    m_bytes += static_cast<char>(v & 0xFF);
    m_bytes += static_cast<char>(v >> 8);
}

void ByteWriter::put_u32(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) m_bytes += static_cast<char>((v >> shift) & 0xFF);
}

void ByteWriter::put_f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put_u32(bits);
}

void ByteWriter::put_f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Low half first, so the eight bytes run from least to most significant; get_f64 joins them in
    // that order.
    put_u32(static_cast<uint32_t>(bits));
    put_u32(static_cast<uint32_t>(bits >> 32));
}

void ByteWriter::put_bytes(const void* data, size_t n) { m_bytes.append(static_cast<const char*>(data), n); }

void ByteWriter::put_zeros(size_t n) { m_bytes.append(n, '\0'); }

void ByteWriter::put_text(std::string_view text, size_t width) {
    size_t n = text.size() < width ? text.size() : width;
    m_bytes.append(text.data(), n);
    put_zeros(width - n);
}

void ByteWriter::put_date(const SimTime& t) {
    put_i16(t.year);
    put_i16(t.month);
    put_i16(t.day);
    put_i16(t.hour);
    put_i16(t.minute);
}

bool ByteReader::get_bytes(void* out, size_t n) {
    // Compared with what remains, not as m_pos + n against the size, so a huge n cannot wrap
    // around and pass.
    if (remaining() < n) return false;
    if (n) std::memcpy(out, m_bytes.data() + m_pos, n);
    m_pos += n;
    return true;
}

bool ByteReader::skip(size_t n) {
    if (remaining() < n) return false;
    m_pos += n;
    return true;
}

bool ByteReader::get_u16(uint16_t& v) {
    unsigned char b[2];
    if (!get_bytes(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool ByteReader::get_i16(int16_t& v) {
    uint16_t u;
    if (!get_u16(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
}

bool ByteReader::get_u32(uint32_t& v) {
    unsigned char b[4];
    if (!get_bytes(b, 4)) return false;
    v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
        (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool ByteReader::get_i32(int32_t& v) {
    uint32_t u;
    if (!get_u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool ByteReader::get_f32(float& v) {
    uint32_t bits;
    if (!get_u32(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool ByteReader::get_f64(double& v) {
    // Tested for all eight bytes up front; otherwise the first half could be consumed before the
    // second fails.
    if (remaining() < 8) return false;
    uint32_t low, high;
    get_u32(low);
    get_u32(high);
    uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool ByteReader::get_text(std::string& text, size_t width) {
    if (remaining() < width) return false;
    std::string_view field = m_bytes.substr(m_pos, width);
    // Without a zero, find gives npos and the whole field is taken: a text that filled its width
    // has no terminator.
    text.assign(field.substr(0, field.find('\0')));
    m_pos += width;
    return true;
}

bool ByteReader::get_date(SimTime& t) {
    if (remaining() < 10) return false;
    get_i16(t.year);
    get_i16(t.month);
    get_i16(t.day);
    get_i16(t.hour);
    get_i16(t.minute);
    return true;
}
