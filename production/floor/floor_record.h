#pragma once
// A saved record of the shop floor: its state table (core/state_codec.h) and, for each field,
// whether a load takes it back. The table writes the record and reads it into a scratch
// object; the taken-back fields go to the live object once the whole record has been read and
// checked, so a refused file changes nothing. Fields a load does not take back are still read
// (and dropped): the scenario's value stays.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/byte_codec.h"
#include "core/state_codec.h"
#include "core/state_version.h"

template <class R>
class FloorRecord {
public:
    // A field written as its own type (8-, 16- or 32-bit integer, float, or a fixed array).
    template <class F>
    FloorRecord& field(F R::*member, bool read_back = true, const char* since = kOldestStateVersion) {
        m_layout.field(member, since);
        return take_back_if(read_back, since, [member](const R& from, R& to) { copy_member(from.*member, to.*member); });
    }

    // A text in a field of width bytes: cut and zero-padded when written, up to its first
    // zero when read.
    FloorRecord& text(std::string R::*member, size_t width, bool read_back = true,
                      const char* since = kOldestStateVersion) {
        m_layout.text(member, width, since);
        return take_back_if(read_back, since, [member](const R& from, R& to) { to.*member = from.*member; });
    }

    // A record inside the record, laid out by its own table.
    template <class S>
    FloorRecord& nested(S R::*member, const FloorRecord<S>& inner, bool read_back = true,
                        const char* since = kOldestStateVersion) {
        m_layout.record(member, inner.layout(), since);
        return take_back_if(read_back, since, [member](const R& from, R& to) { to.*member = from.*member; });
    }

    // A 32-bit counter kept in a 16-bit field: written saturated at 65,535.
    FloorRecord& saturated_u16(uint32_t R::*member, bool read_back = true,
                               const char* since = kOldestStateVersion) {
        m_layout.saturated_u16(member, since);
        return take_back_if(read_back, since, [member](const R& from, R& to) { to.*member = from.*member; });
    }

    // Bytes that carry nothing (memory addresses of the old layout, spare room): written as
    // zeros so saves compare byte for byte, skipped when read.
    FloorRecord& zeros(size_t n, const char* since = kOldestStateVersion) {
        m_layout.unused(n, since);
        return *this;
    }

    const StateLayout<R>& layout() const { return m_layout; }

    size_t size(std::string_view version = kCurrentStateVersion) const { return m_layout.size(version); }

    void encode(const R& r, ByteWriter& out, std::string_view version = kCurrentStateVersion) const {
        m_layout.encode(r, out, version);
    }

    // Every field the version holds, taken back or not; false when the bytes end first.
    bool decode(R& r, ByteReader& in, std::string_view version) const { return m_layout.decode(r, in, version); }

    // The fields a load of this version takes back, from the object read into the live one.
    void take_back(const R& read, R& live, std::string_view version) const {
        for (const TakenBack& t : m_taken_back)
            if (state_version_at_least(version, t.since)) t.copy(read, live);
    }

private:
    struct TakenBack {
        std::string since;
        std::function<void(const R&, R&)> copy;
    };

    template <class F>
    static void copy_member(const F& from, F& to) {
        using Run = state_codec_detail::Elements<F>;
        for (size_t i = 0; i < Run::count; ++i) Run::at(to, i) = Run::at(from, i);
    }

    template <class C>
    FloorRecord& take_back_if(bool read_back, const char* since, C copy) {
        if (read_back) m_taken_back.push_back(TakenBack{since, std::move(copy)});
        return *this;
    }

    StateLayout<R> m_layout;
    std::vector<TakenBack> m_taken_back;
};
