#pragma once
// A saved record of the shop floor, described once as an ordered table of its fields: width,
// the version id that introduced it, and whether a load takes it back. The same table writes
// the record, reads it into a scratch object, and hands the taken-back fields to the live
// object once the whole record has been read and checked, so a refused file changes nothing.
// Fields a load does not take back are still read (and dropped): the scenario's value stays.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bin_file.h"
#include "core/byte_codec.h"
#include "core/state_codec.h"
#include "core/state_version.h"

template <class R>
class FloorRecord {
public:
    // A field written as its own type (8-, 16- or 32-bit integer, float, or a fixed array).
    template <class F>
    FloorRecord& field(F R::*member, bool read_back = true, const char* since = kOldestStateVersion) {
        namespace d = state_codec_detail;
        using Run = d::Elements<F>;
        return add(since, read_back, Run::count * d::width_of<typename Run::Element>(),
                   [member](const R& r, ByteWriter& w) {
                       for (size_t i = 0; i < Run::count; ++i) d::put(w, Run::at(r.*member, i));
                   },
                   [member](R& r, ByteReader& in) {
                       for (size_t i = 0; i < Run::count; ++i)
                           if (!d::get(in, Run::at(r.*member, i))) return false;
                       return true;
                   },
                   [member](const R& from, R& to) { copy_member(from.*member, to.*member); });
    }

    // A text in a field of width bytes: cut and zero-padded when written, up to its first
    // zero when read.
    FloorRecord& text(std::string R::*member, size_t width, bool read_back = true,
                      const char* since = kOldestStateVersion) {
        return add(since, read_back, width,
                   [member, width](const R& r, ByteWriter& w) { w.put_text(r.*member, width); },
                   [member, width](R& r, ByteReader& in) { return in.get_text(r.*member, width); },
                   [member](const R& from, R& to) { to.*member = from.*member; });
    }

    // A record inside the record, laid out by its own table.
    template <class S>
    FloorRecord& nested(S R::*member, const FloorRecord<S>& inner, bool read_back = true,
                        const char* since = kOldestStateVersion) {
        return add(since, read_back, inner.size(),
                   [member, inner](const R& r, ByteWriter& w) { inner.encode(r.*member, w); },
                   [member, inner](R& r, ByteReader& in) { return inner.decode(r.*member, in, kCurrentStateVersion); },
                   [member](const R& from, R& to) { to.*member = from.*member; });
    }

    // A 32-bit counter kept in a 16-bit field: written saturated at 65,535.
    FloorRecord& saturated_u16(uint32_t R::*member, bool read_back = true,
                               const char* since = kOldestStateVersion) {
        return add(since, read_back, 2,
                   [member](const R& r, ByteWriter& w) {
                       w.put_u16(static_cast<uint16_t>(r.*member > 65535u ? 65535u : r.*member));
                   },
                   [member](R& r, ByteReader& in) {
                       uint16_t v = 0;
                       if (!in.get_u16(v)) return false;
                       r.*member = v;
                       return true;
                   },
                   [member](const R& from, R& to) { to.*member = from.*member; });
    }

    // Bytes that carry nothing (memory addresses of the old layout, spare room): written as
    // zeros so saves compare byte for byte, skipped when read.
    FloorRecord& zeros(size_t n, const char* since = kOldestStateVersion) {
        return add(since, false, n, [n](const R&, ByteWriter& w) { w.put_zeros(n); },
                   [n](R&, ByteReader& in) { return in.skip(n); }, [](const R&, R&) {});
    }

    size_t size(std::string_view version = kCurrentStateVersion) const {
        size_t total = 0;
        for (const Field& f : m_fields)
            if (holds(version, f)) total += f.width;
        return total;
    }

    void encode(const R& r, ByteWriter& out, std::string_view version = kCurrentStateVersion) const {
        for (const Field& f : m_fields)
            if (holds(version, f)) f.put(r, out);
    }

    // Every field the version holds, taken back or not; false when the bytes end first.
    bool decode(R& r, ByteReader& in, std::string_view version) const {
        for (const Field& f : m_fields)
            if (holds(version, f) && !f.get(r, in)) return false;
        return true;
    }

    // The fields a load of this version takes back, from the object read into the live one.
    void take_back(const R& read, R& live, std::string_view version) const {
        for (const Field& f : m_fields)
            if (f.read_back && holds(version, f)) f.copy(read, live);
    }

private:
    struct Field {
        std::string since;
        bool read_back;
        size_t width;
        std::function<void(const R&, ByteWriter&)> put;
        std::function<bool(R&, ByteReader&)> get;
        std::function<void(const R&, R&)> copy;
    };

    template <class F>
    static void copy_member(const F& from, F& to) {
        using Run = state_codec_detail::Elements<F>;
        for (size_t i = 0; i < Run::count; ++i) Run::at(to, i) = Run::at(from, i);
    }

    static bool holds(std::string_view version, const Field& f) { return state_version_at_least(version, f.since); }

    template <class P, class G, class C>
    FloorRecord& add(const char* since, bool read_back, size_t width, P put, G get, C copy) {
        m_fields.push_back(Field{since, read_back, width, std::move(put), std::move(get), std::move(copy)});
        return *this;
    }

    std::vector<Field> m_fields;
};
