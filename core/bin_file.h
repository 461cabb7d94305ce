#pragma once
// The binary file behind every saved state: fields written one after the other and read back
// in the same order, every write and read checked. After the first short write or read the
// file is failed: later calls answer false and Close reports it, so a caller may check once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_codec.h"
#include "core/file_io.h"
#include "core/heap.h"
#include "core/named_list.h"
#include "core/sim_time.h"
#include "core/state_version.h"

class BinFile {
public:
    BinFile() = default;
    // Destroyed while open, the file is closed, so an early return never leaves it locked.
    ~BinFile() = default;
    BinFile(const BinFile&) = delete;
    BinFile& operator=(const BinFile&) = delete;

    // Creates the file or empties an existing one, denying everybody else while it is open.
    bool Create(std::string_view name);
    // Opens an existing file for reading, denying everybody else while it is open.
    bool OpenRead(std::string_view name);

    bool Write(const void* data, size_t n);  // all n bytes, or false
    bool Read(void* data, size_t n);         // all n bytes, or false

    bool WriteI16(int16_t v);
    bool WriteU16(uint16_t v);
    bool WriteI32(int32_t v);
    bool WriteF32(float v);
    bool WriteF64(double v);
    bool WriteText(std::string_view text, size_t width);  // cut to width, zero-padded
    bool WriteDate(const SimTime& t);                       // five 16-bit fields
    bool WriteBytes(const ByteWriter& bytes) { return Write(bytes.bytes().data(), bytes.size()); }

    bool ReadI16(int16_t& v);
    bool ReadU16(uint16_t& v);
    bool ReadI32(int32_t& v);
    bool ReadF32(float& v);
    bool ReadF64(double& v);
    bool ReadText(std::string& text, size_t width);  // the field up to its first zero
    bool ReadDate(SimTime& t);

    // List form: a 16-bit count, then each element's record as its layout encodes it.
    // A null element cannot be written: the list is refused before anything of it is.
    template <class T, class Layout>
    bool WriteList(const NamedListOf<T>& list, const Layout& layout,
                   std::string_view version = kCurrentStateVersion);

    // Empties the list through its typed deletion, reads the count, refuses one below 0 or
    // above max_count, then reads each record into a new element. Stops, answering false, at
    // the end of the file or when an element cannot be made or stored.
    template <class T, class Layout>
    bool ReadList(NamedListOf<T>& list, const Layout& layout, int16_t max_count, std::string_view version);

    int64_t Length() const { return m_file.length(); }
    // The offset of the next byte read or written, -1 when it cannot be asked; Seek moves it
    // there (a loader that checks a whole file before taking it reads it twice).
    int64_t Tell() const;
    bool Seek(int64_t offset);
    bool Close();  // true when the handle closed and nothing before it failed
    bool IsOpen() const { return m_file.is_open(); }
    bool Failed() const { return m_failed; }
    // Marks the file failed, as a short read does: a loader refusing a value it read calls it,
    // so whoever closes the file learns the state is not whole. Answers false.
    bool Fail() {
        m_failed = true;
        return false;
    }
    // The same, with why, in words the trainee is shown ("a contract's package", say); the
    // first cause stays.
    bool Fail(std::string_view cause) {
        if (!m_failed && m_cause.empty()) m_cause = cause;
        return Fail();
    }
    // Why the file failed: the cause given to Fail, "it ends too early" after a short read, or
    // a value out of range when the loader gave none; empty while nothing failed.
    std::string FailureCause() const;

private:

    FileHandle m_file;
    bool m_failed = false;
    std::string m_cause;
};

template <class T, class Layout>
bool BinFile::WriteList(const NamedListOf<T>& list, const Layout& layout, std::string_view version) {
    if (m_failed || !IsOpen()) return false;
    ByteWriter out;
    out.put_i16(list.count());
    for (int16_t i = 0; i < list.count(); ++i) {
        const T* element = list.Get(i);
        if (!element) return Fail();
        layout.encode(*element, out, version);
    }
    return WriteBytes(out);
}

template <class T, class Layout>
bool BinFile::ReadList(NamedListOf<T>& list, const Layout& layout, int16_t max_count, std::string_view version) {
    list.RemoveAll();
    int16_t count = 0;
    if (!ReadI16(count)) return false;
    if (count < 0 || count > max_count) return Fail();
    std::string bytes(layout.size(version), '\0');
    for (int16_t i = 0; i < count; ++i) {
        if (!Read(bytes.data(), bytes.size())) return false;
        T* element = heap_new<T>();
        if (!element) return Fail();
        ByteReader in(bytes);
        if (!layout.decode(*element, in, version)) {
            delete element;
            return Fail();
        }
        int16_t before = list.count();
        list.Append(element);
        if (list.count() == before) {
            delete element;
            return Fail();
        }
    }
    return true;
}
