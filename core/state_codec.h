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
inline void put(ByteWriter& w, int16_t v) { w.put_i16(v); }
inline void put(ByteWriter& w, uint16_t v) { w.put_u16(v); }
inline void put(ByteWriter& w, int32_t v) { w.put_i32(v); }
inline void put(ByteWriter& w, uint32_t v) { w.put_u32(v); }
inline void put(ByteWriter& w, float v) { w.put_f32(v); }
inline void put(ByteWriter& w, double v) { w.put_f64(v); }
inline void put(ByteWriter& w, const SimTime& v) { w.put_date(v); }

inline bool get(ByteReader& r, char& v) { return r.get_bytes(&v, 1); }
inline bool get(ByteReader& r, int16_t& v) { return r.get_i16(v); }
inline bool get(ByteReader& r, uint16_t& v) { return r.get_u16(v); }
inline bool get(ByteReader& r, int32_t& v) { return r.get_i32(v); }
inline bool get(ByteReader& r, uint32_t& v) { return r.get_u32(v); }
inline bool get(ByteReader& r, float& v) { return r.get_f32(v); }
inline bool get(ByteReader& r, double& v) { return r.get_f64(v); }
inline bool get(ByteReader& r, SimTime& v) { return r.get_date(v); }

template <class T> constexpr size_t width_of();
template <> constexpr size_t width_of<char>() { return 1; }
template <> constexpr size_t width_of<int16_t>() { return 2; }
template <> constexpr size_t width_of<uint16_t>() { return 2; }
template <> constexpr size_t width_of<int32_t>() { return 4; }
template <> constexpr size_t width_of<uint32_t>() { return 4; }
template <> constexpr size_t width_of<float>() { return 4; }
template <> constexpr size_t width_of<double>() { return 8; }
template <> constexpr size_t width_of<SimTime>() { return 10; }

template <class A> struct ArrayTraits { static constexpr bool is_array = false; };
template <class E, size_t N> struct ArrayTraits<E[N]> {
    static constexpr bool is_array = true;
    using Element = E;
    static constexpr size_t count = N;
};
template <class E, size_t N> struct ArrayTraits<std::array<E, N>> {
    static constexpr bool is_array = true;
    using Element = E;
    static constexpr size_t count = N;
};

// A nested record is an array of one.
template <class S> struct RecordsOf {
    using Element = S;
    static constexpr size_t count = 1;
    static S& at(S& s, size_t) { return s; }
    static const S& at(const S& s, size_t) { return s; }
};
template <class E, size_t N> struct RecordsOf<E[N]> {
    using Element = E;
    static constexpr size_t count = N;
    static E& at(E (&a)[N], size_t i) { return a[i]; }
    static const E& at(const E (&a)[N], size_t i) { return a[i]; }
};

}  // namespace state_codec_detail

template <class R>
class StateLayout {
public:
    // A scalar (int16_t, uint16_t, int32_t, uint32_t, float, double, SimTime) or a fixed array
    // of them (C array or std::array; a char array is its bytes as they lie).
    template <class F>
    StateLayout& field(F R::*member, const char* since = kOldestStateVersion) {
        namespace d = state_codec_detail;
        if constexpr (d::ArrayTraits<F>::is_array) {
            using E = typename d::ArrayTraits<F>::Element;
            constexpr size_t n = d::ArrayTraits<F>::count;
            add(since, [](std::string_view) { return n * d::width_of<E>(); },
                [member](const R& r, ByteWriter& w, std::string_view) {
                    for (size_t i = 0; i < n; ++i) d::put(w, (r.*member)[i]);
                },
                [member](R& r, ByteReader& in, std::string_view) {
                    for (size_t i = 0; i < n; ++i)
                        if (!d::get(in, (r.*member)[i])) return false;
                    return true;
                });
        } else {
            add(since, [](std::string_view) { return d::width_of<F>(); },
                [member](const R& r, ByteWriter& w, std::string_view) { d::put(w, r.*member); },
                [member](R& r, ByteReader& in, std::string_view) { return d::get(in, r.*member); });
        }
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
    StateLayout& record(S R::*member, StateLayout<typename state_codec_detail::RecordsOf<S>::Element> layout,
                        const char* since = kOldestStateVersion) {
        using Records = state_codec_detail::RecordsOf<S>;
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

// One record through an open state file; false when the file refused a byte of it.
template <class R>
bool write_state(BinFile& file, const StateLayout<R>& layout, const R& r,
                 std::string_view version = kCurrentStateVersion) {
    ByteWriter out;
    layout.encode(r, out, version);
    return file.Write(out.bytes().data(), out.size());
}

template <class R>
bool read_state(BinFile& file, const StateLayout<R>& layout, R& r, std::string_view version) {
    std::string bytes(layout.size(version), '\0');
    if (!file.Read(bytes.data(), bytes.size())) return false;
    ByteReader in(bytes);
    return layout.decode(r, in, version);
}
