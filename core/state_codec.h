#pragma once
// A saved record described once, as an ordered table of its fields (width, and the version id
// that introduced each), driving both writing and reading so the two cannot drift apart.
// A field is read only from a file whose id is at least the one that introduced it; otherwise
// it keeps the value the record already holds (its default, or what the scenario gave it).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/bin_file.h"
#include "core/byte_codec.h"
#include "core/sim_time.h"
#include "core/state_version.h"

namespace state_codec_detail {

// The scalar types a field may have, with their widths in the file.
inline void put(ByteWriter& w, char v) { w.put_bytes(&v, 1); }
inline void put(ByteWriter& w, uint8_t v) { w.put_bytes(&v, 1); }
inline void put(ByteWriter& w, int16_t v) { w.put_i16(v); }
inline void put(ByteWriter& w, uint16_t v) { w.put_u16(v); }
inline void put(ByteWriter& w, int32_t v) { w.put_i32(v); }
inline void put(ByteWriter& w, uint32_t v) { w.put_u32(v); }
inline void put(ByteWriter& w, float v) { w.put_f32(v); }
inline void put(ByteWriter& w, double v) { w.put_f64(v); }
inline void put(ByteWriter& w, const SimTime& v) { w.put_date(v); }

inline bool get(ByteReader& r, char& v) { return r.get_bytes(&v, 1); }
inline bool get(ByteReader& r, uint8_t& v) { return r.get_bytes(&v, 1); }
inline bool get(ByteReader& r, int16_t& v) { return r.get_i16(v); }
inline bool get(ByteReader& r, uint16_t& v) { return r.get_u16(v); }
inline bool get(ByteReader& r, int32_t& v) { return r.get_i32(v); }
inline bool get(ByteReader& r, uint32_t& v) { return r.get_u32(v); }
inline bool get(ByteReader& r, float& v) { return r.get_f32(v); }
inline bool get(ByteReader& r, double& v) { return r.get_f64(v); }
inline bool get(ByteReader& r, SimTime& v) { return r.get_date(v); }

template <class T> constexpr size_t width_of();
template <> constexpr size_t width_of<char>() { return 1; }
template <> constexpr size_t width_of<uint8_t>() { return 1; }
template <> constexpr size_t width_of<int16_t>() { return 2; }
template <> constexpr size_t width_of<uint16_t>() { return 2; }
template <> constexpr size_t width_of<int32_t>() { return 4; }
template <> constexpr size_t width_of<uint32_t>() { return 4; }
template <> constexpr size_t width_of<float>() { return 4; }
template <> constexpr size_t width_of<double>() { return 8; }
template <> constexpr size_t width_of<SimTime>() { return 10; }

// A member as the run of elements it is: a scalar or a nested record is a run of one.
template <class F> struct Elements {
    using Element = F;
    static constexpr size_t count = 1;
    static F& at(F& v, size_t) { return v; }
    static const F& at(const F& v, size_t) { return v; }
};
template <class E, size_t N> struct Elements<E[N]> {
    using Element = E;
    static constexpr size_t count = N;
    static E& at(E (&v)[N], size_t i) { return v[i]; }
    static const E& at(const E (&v)[N], size_t i) { return v[i]; }
};
template <class E, size_t N> struct Elements<std::array<E, N>> {
    using Element = E;
    static constexpr size_t count = N;
    static E& at(std::array<E, N>& v, size_t i) { return v[i]; }
    static const E& at(const std::array<E, N>& v, size_t i) { return v[i]; }
};

}  // namespace state_codec_detail

template <class R>
class StateLayout {
public:
    // A scalar (char, uint8_t, int16_t, uint16_t, int32_t, uint32_t, float, double, SimTime) or
    // a fixed array of them (C array or std::array; a char array is its bytes as they lie).
    template <class F>
    StateLayout& field(F R::*member, const char* since = kOldestStateVersion) {
        namespace d = state_codec_detail;
        using Run = d::Elements<F>;
        add(since, [](std::string_view) { return Run::count * d::width_of<typename Run::Element>(); },
            [member](const R& r, ByteWriter& w, std::string_view) {
                for (size_t i = 0; i < Run::count; ++i) d::put(w, Run::at(r.*member, i));
            },
            [member](R& r, ByteReader& in, std::string_view) {
                for (size_t i = 0; i < Run::count; ++i)
                    if (!d::get(in, Run::at(r.*member, i))) return false;
                return true;
            });
        return *this;
    }

    // A text in a field of width bytes: cut to the width and padded with zeros when written,
    // taken up to its first zero when read.
    StateLayout& text(std::string R::*member, size_t width, const char* since = kOldestStateVersion) {
        add(since, [width](std::string_view) { return width; },
            [member, width](const R& r, ByteWriter& w, std::string_view) { w.put_text(r.*member, width); },
            [member, width](R& r, ByteReader& in, std::string_view) { return in.get_text(r.*member, width); });
        return *this;
    }

    // A record inside the record, or a fixed array of records, each laid out by its own table
    // under the same file version.
    template <class S>
    StateLayout& record(S R::*member, StateLayout<typename state_codec_detail::Elements<S>::Element> layout,
                        const char* since = kOldestStateVersion) {
        using Records = state_codec_detail::Elements<S>;
        auto shared = std::make_shared<const StateLayout<typename Records::Element>>(std::move(layout));
        add(since, [shared](std::string_view version) { return Records::count * shared->size(version); },
            [member, shared](const R& r, ByteWriter& w, std::string_view version) {
                for (size_t i = 0; i < Records::count; ++i) shared->encode(Records::at(r.*member, i), w, version);
            },
            [member, shared](R& r, ByteReader& in, std::string_view version) {
                for (size_t i = 0; i < Records::count; ++i)
                    if (!shared->decode(Records::at(r.*member, i), in, version)) return false;
                return true;
            });
        return *this;
    }

    // A 32-bit counter kept in a 16-bit field: written saturated at 65,535.
    StateLayout& saturated_u16(uint32_t R::*member, const char* since = kOldestStateVersion) {
        add(since, [](std::string_view) { return size_t{2}; },
            [member](const R& r, ByteWriter& w, std::string_view) {
                w.put_u16(static_cast<uint16_t>(r.*member > 65535u ? 65535u : r.*member));
            },
            [member](R& r, ByteReader& in, std::string_view) {
                uint16_t v = 0;
                if (!in.get_u16(v)) return false;
                r.*member = v;
                return true;
            });
        return *this;
    }

    // A run of fields two records share, written once as a table of its own: its fields follow
    // here in order, each under the version that introduced it.
    StateLayout& fields_of(const StateLayout& run) {
        m_fields.insert(m_fields.end(), run.m_fields.begin(), run.m_fields.end());
        return *this;
    }

    // Bytes that carry nothing for us (pointer values of the old layout, spare blocks): written
    // as zeros, read and dropped.
    StateLayout& unused(size_t n, const char* since = kOldestStateVersion) {
        add(since, [n](std::string_view) { return n; },
            [n](const R&, ByteWriter& w, std::string_view) { w.put_zeros(n); },
            [n](R&, ByteReader& in, std::string_view) { return in.skip(n); });
        return *this;
    }

    // Bytes of the record in a file of this version.
    size_t size(std::string_view version = kCurrentStateVersion) const {
        const std::string held = effective_state_version(version);
        size_t total = 0;
        for (const Field& f : m_fields)
            if (held >= f.since) total += f.width(version);
        return total;
    }

    // The fields a file of this version holds, in order.
    void encode(const R& r, ByteWriter& out, std::string_view version = kCurrentStateVersion) const {
        const std::string held = effective_state_version(version);
        for (const Field& f : m_fields)
            if (held >= f.since) f.put(r, out, version);
    }

    // False when the bytes end before the record; the fields read so far keep their new values.
    bool decode(R& r, ByteReader& in, std::string_view version) const {
        const std::string held = effective_state_version(version);
        for (const Field& f : m_fields)
            if (held >= f.since && !f.get(r, in, version)) return false;
        return true;
    }

private:
    struct Field {
        std::string since;
        std::function<size_t(std::string_view)> width;
        std::function<void(const R&, ByteWriter&, std::string_view)> put;
        std::function<bool(R&, ByteReader&, std::string_view)> get;
    };

    template <class W, class P, class G>
    void add(const char* since, W width, P put, G get) {
        m_fields.push_back(Field{since, std::move(width), std::move(put), std::move(get)});
    }

    std::vector<Field> m_fields;
};

// One record through an open state file, by its layout (a StateLayout, or any table with the
// same size, encode and decode); false when the file refused a byte of it.
template <class Layout, class R>
bool write_state(BinFile& file, const Layout& layout, const R& r, std::string_view version = kCurrentStateVersion) {
    ByteWriter out;
    layout.encode(r, out, version);
    return file.WriteBytes(out);
}

// The next record from the file; false when the file ends first or the bytes do not decode.
template <class Layout, class R>
bool read_state(BinFile& file, const Layout& layout, R& r, std::string_view version) {
    std::string bytes(layout.size(version), '\0');
    if (!file.Read(bytes.data(), bytes.size())) return false;
    ByteReader in(bytes);
    return layout.decode(r, in, version);
}
