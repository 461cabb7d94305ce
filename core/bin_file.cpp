/*
 * Reads and writes a binary file one field at a time, with transfer failures that stick: once
 * m_failed is set, Read, Write and Seek refuse until Close, Create or OpenRead clears it. Typed
 * fields are encoded by a ByteWriter or decoded by a ByteReader in memory, so the file itself only
 * sees whole runs of bytes.
 */
#include "core/bin_file.h"

#include <unistd.h>

bool BinFile::Create(std::string_view name) {
    m_file = open_deny_share_write(name);
    // The failure state of an earlier file is cleared even when this open does not succeed; the
    // result tells only whether a file is open.
    m_failed = false;
    m_cause.clear();
    return m_file.is_open();
}

bool BinFile::OpenRead(std::string_view name) {
    m_file = open_deny_share_read(name);
    m_failed = false;
    m_cause.clear();
    return m_file.is_open();
}

bool BinFile::Write(const void* data, size_t n) {
    if (m_failed || !m_file.is_open()) return false;
    if (!m_file.write_all(data, n)) return Fail();
    return true;
}

int64_t BinFile::Tell() const {
    if (!m_file.is_open()) return -1;
    // Moving by 0 from the current position changes nothing and yields the offset. Unlike Seek,
    // this still answers after a failed transfer.
    return static_cast<int64_t>(::lseek(m_file.fd(), 0, SEEK_CUR));
}

bool BinFile::Seek(int64_t offset) {
    if (m_failed || !m_file.is_open() || offset < 0) return false;
    // lseek accepts an offset past the end, so such a seek succeeds and it is the next Read that
    // fails. A refused seek returns false without marking the file as failed.
    return ::lseek(m_file.fd(), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool BinFile::Read(void* data, size_t n) {
    if (m_failed || !m_file.is_open()) return false;
    int64_t got = m_file.read_up_to(data, n);
    if (got < 0) return Fail("it cannot be read");
    // A partial field counts as a failure: 3 bytes where 4 were asked for fail the read, and the
    // contents of data must then not be used.
    if (static_cast<size_t>(got) != n) return Fail("it ends too early");
    return true;
}

// Has to be asked before Close, which clears both the flag and the cause.
std::string BinFile::FailureCause() const {
    if (!m_failed) return {};
    return m_cause.empty() ? std::string("a value out of range") : m_cause;
}

namespace {

// put fills a buffer first, so a field goes to the file in one call and not piece by piece.
template <class Put>
bool write_field(BinFile& file, Put put) {
    ByteWriter out;
    put(out);
    return file.WriteBytes(out);
}

}  // namespace

bool BinFile::WriteI16(int16_t v) { return write_field(*this, [v](ByteWriter& w) { w.put_i16(v); }); }
bool BinFile::WriteU16(uint16_t v) { return write_field(*this, [v](ByteWriter& w) { w.put_u16(v); }); }
bool BinFile::WriteI32(int32_t v) { return write_field(*this, [v](ByteWriter& w) { w.put_i32(v); }); }
bool BinFile::WriteF32(float v) { return write_field(*this, [v](ByteWriter& w) { w.put_f32(v); }); }
bool BinFile::WriteF64(double v) { return write_field(*this, [v](ByteWriter& w) { w.put_f64(v); }); }
bool BinFile::WriteDate(const SimTime& t) { return write_field(*this, [&t](ByteWriter& w) { w.put_date(t); }); }
bool BinFile::WriteText(std::string_view text, size_t width) {
    return write_field(*this, [text, width](ByteWriter& w) { w.put_text(text, width); });
}

namespace {

// Reads exactly n bytes of the file and hands them to get; a short file fails the read.
template <class Get>
bool read_field(BinFile& file, size_t n, Get get) {
    std::string bytes(n, '\0');
    if (!file.Read(bytes.data(), n)) return false;
    ByteReader in(bytes);
    // A false from get goes straight to the caller and does not set m_failed here, so the result
    // of each typed read has to be checked; Close alone does not report it.
    return get(in);
}

}  // namespace

bool BinFile::ReadI16(int16_t& v) { return read_field(*this, 2, [&v](ByteReader& r) { return r.get_i16(v); }); }
bool BinFile::ReadU16(uint16_t& v) { return read_field(*this, 2, [&v](ByteReader& r) { return r.get_u16(v); }); }
bool BinFile::ReadI32(int32_t& v) { return read_field(*this, 4, [&v](ByteReader& r) { return r.get_i32(v); }); }
bool BinFile::ReadF32(float& v) { return read_field(*this, 4, [&v](ByteReader& r) { return r.get_f32(v); }); }
bool BinFile::ReadF64(double& v) { return read_field(*this, 8, [&v](ByteReader& r) { return r.get_f64(v); }); }
// The byte count given to read_field must match what the getter consumes, here 10 for a date, or
// the fields after it would be read from the wrong offset.
bool BinFile::ReadDate(SimTime& t) { return read_field(*this, 10, [&t](ByteReader& r) { return r.get_date(t); }); }
bool BinFile::ReadText(std::string& text, size_t width) {
    return read_field(*this, width, [&text, width](ByteReader& r) { return r.get_text(text, width); });
}

bool BinFile::Close() {
    bool closed = m_file.close();
    // The flag is read before it is cleared, and the file is closed even after a failure. True
    // therefore means that closing worked and that no failure was recorded since the file was
    // opened.
    bool whole = !m_failed;
    m_failed = false;
    m_cause.clear();
    return closed && whole;
}
