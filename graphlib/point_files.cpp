/*
 * Turns point files into pairs of vectors and back, and lists of set descriptions into one
 * comma-separated text and back. Numbers are put together byte by byte, lowest first, so the
 * result does not depend on the machine's byte order. The two loaders build a local pair and move
 * it to the caller as their last step, while the two value readers empty the caller's list at the
 * start. The loaders answer with small result numbers, whose meaning differs between the formats,
 * and each format has its own function that maps them to load errors.
 */
#include "graphlib/point_files.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include "graphlib/comma_fields.h"
#include "core/file_io.h"
#include "core/number_text.h"

namespace ktp {
namespace {

// The most bytes write_vec_file hands over in one write.
constexpr size_t kWritePiece = 60000;

// Kinds 0 and 1 both take four bytes in a VEC file; only kind 2 is stored as a double.
int32_t kind_size(int32_t kind) { return kind == 2 ? 8 : 4; }

// Each byte is widened to unsigned before the shift, since a high top byte shifted as int would
// run into the sign bit. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint64_t le64(const unsigned char* p) { return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32; }
// The conversion to 16 bits brings the sign back: bytes 255, 255 make 65535, which becomes -1.
int16_t le16(const unsigned char* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
double le_double(const unsigned char* p) {
    const uint64_t bits = le64(p);
    double v;
    // Copying the bytes is the defined way to read an integer's bits as a double; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
float le_float(const unsigned char* p) {
    const uint32_t bits = le32(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The inverse of le32: 513 is appended as 1, 2, 0, 0.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put64(std::string& out, uint64_t v) {
    put32(out, static_cast<uint32_t>(v));
    put32(out, static_cast<uint32_t>(v >> 32));
}

// One element of a raw binary type as a double.
double element_value(int32_t type, const unsigned char* p) {
    // Type 0 is an unsigned byte, 1 and 2 are signed integers of 16 and 32 bits, 3 is a float, and
    // the rest are read as doubles.
    switch (type) {
    case 0: return p[0];
    case 1: return le16(p);
    case 2: return static_cast<int32_t>(le32(p));
    case 3: return le_float(p);
    default: return le_double(p);
    }
}

// Success needs all n bytes; a shorter read is a failure, though the buffer has been resized by
// then. Asking for 0 bytes succeeds without a read. n must not be negative.
bool read_exactly(FileHandle& file, std::string& bytes, int64_t n) {
    bytes.resize(static_cast<size_t>(n));
    return n == 0 || file.read_up_to(bytes.data(), bytes.size()) == n;
}

// The bytes must already hold count elements of this kind, since nothing here checks their length.
// read_vec_file makes sure by reading exactly that many.
std::unique_ptr<PointVector> vector_of(int32_t kind, const std::string& bytes, int32_t count) {
    auto v = PointVector::create(kind, count);
    if (!v) return nullptr;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int32_t i = 0; i < count; ++i) {
        v->set(i, kind == 2 ? le_double(p + 8 * i) : static_cast<int32_t>(le32(p + 4 * i)));
    }
    return v;
}

std::unique_ptr<PointVector> index_vector(int32_t kind, int32_t count) {
    auto v = PointVector::create(kind, count);
    if (v) {
        for (int32_t i = 0; i < count; ++i) v->set(i, i);
    }
    return v;
}

int32_t bin_element_size(int32_t type) {
    static constexpr int32_t kSizes[] = {1, 2, 4, 4, 8, 8};
    return type >= 0 && type <= 5 ? kSizes[type] : 0;
}

// Picks the vector kind that holds each file type without loss: bytes and 16-bit integers go to
// kind 0, 32-bit integers to 1, floats and doubles to 2.
int32_t bin_element_kind(int32_t type) {
    static constexpr int32_t kKinds[] = {0, 0, 1, 2, 2, 2};
    return type >= 0 && type <= 5 ? kKinds[type] : 2;
}

}  // namespace

// The layout is 8 bytes of magic, a 32-bit count, two 16-bit kinds, then all X values followed by
// all Y values.
int read_vec_file(const char* path, LoadedVectors& out) {
    if (!path) return 1;
    FileHandle file = open_deny_share_read(resolve_read_path(path));
    if (!file.is_open()) return 1;
    std::string bytes;
    // A file too short for the magic is also reported as not being a VEC file. The length of 8
    // leaves out the literal's closing zero.
    if (!read_exactly(file, bytes, 8) || bytes != std::string_view(kVecMagic, 8)) return 2;
    if (!read_exactly(file, bytes, 8)) return 4;
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto count = static_cast<int32_t>(le32(h));
    const int16_t x_kind = le16(h + 4);
    const int16_t y_kind = le16(h + 6);
    if (count <= 0 || !is_vector_kind(x_kind) || !is_vector_kind(y_kind)) return 3;
    // Sized in 64 bits against what the file holds, before anything is made.
    const int64_t x_bytes = static_cast<int64_t>(count) * kind_size(x_kind);
    const int64_t y_bytes = static_cast<int64_t>(count) * kind_size(y_kind);
    const int64_t length = file.length();
    // With 1000 points, X of kind 1 and Y of kind 2, the data takes 4000 + 8000 bytes, so the file
    // needs at least 12016 with its header. Extra bytes at the end are accepted.
    if (length < 0 || length - kVecHeaderBytes < x_bytes + y_bytes) return 4;
    if (!read_exactly(file, bytes, x_bytes)) return 4;
    LoadedVectors loaded;
    loaded.x = vector_of(x_kind, bytes, count);
    if (!read_exactly(file, bytes, y_bytes)) return 4;
    loaded.y = vector_of(y_kind, bytes, count);
    if (!loaded.x || !loaded.y) return 3;
    out = std::move(loaded);
    return 0;
}

int write_vec_file(const char* path, int32_t count, const PointVector* x, const PointVector* y) {
    // Checked before the file is opened for writing, so refused arguments leave an existing file
    // alone.
    if (!x || !y || count < 1 || x->count() < count || y->count() < count) return 3;
    if (!path) return 1;
    FileHandle file = open_deny_share_write(resolve_write_path(path));
    if (!file.is_open()) return 1;
    if (!file.write_all(kVecMagic, 8)) return 2;
    std::string data;
    put32(data, static_cast<uint32_t>(count));
    // Each kind is a 16-bit number on reading, so its low byte is followed by a zero high byte.
    data.push_back(static_cast<char>(x->kind()));
    data.push_back(0);
    data.push_back(static_cast<char>(y->kind()));
    data.push_back(0);
    for (const PointVector* v : {x, y}) {
        for (int32_t i = 0; i < count; ++i) {
            if (v->kind() == 2) {
                const double d = v->get(i);
                uint64_t bits;
                std::memcpy(&bits, &d, sizeof bits);
                put64(data, bits);
            } else {
                // The value goes through a signed integer first, because casting a negative double
                // straight to unsigned is undefined. -1 is stored as four bytes of 255.
                put32(data, static_cast<uint32_t>(static_cast<int32_t>(v->get(i))));
            }
        }
    }
    // 130000 bytes go out as 60000, 60000 and 10000.
    for (size_t at = 0; at < data.size(); at += kWritePiece) {
        if (!file.write_all(data.data() + at, std::min(kWritePiece, data.size() - at))) return 5;
    }
    // A failure that shows only on closing also counts as a short write.
    return file.close() ? 0 : 5;
}

int read_bin_file(const char* path, int32_t offset, int32_t type, int32_t count, LoadedVectors& out) {
    if (count < -1 || offset < 0 || type < 0 || type > 5 || !path) return 6;
    std::string bytes;
    if (!read_binary_file(resolve_read_path(path), bytes)) return 2;
    // An offset exactly at the end passes here, but leaves no elements and ends with result 3.
    if (static_cast<size_t>(offset) > bytes.size()) return 4;
    const int32_t size = bin_element_size(type);
    // Never more than the file holds, whatever count was asked for.
    int64_t n = static_cast<int64_t>(bytes.size() - offset) / size;
    // n counts whole elements only: 105 bytes from offset 3 with four-byte elements give 102 / 4 =
    // 25, and the last two bytes are dropped. A count of 0 makes n 0, refused below.
    if (count != -1) n = std::min<int64_t>(n, count);
    if (n < 1 || n > INT32_MAX) return 3;
    const auto elements = static_cast<int32_t>(n);
    LoadedVectors loaded;
    loaded.y = PointVector::create(bin_element_kind(type), elements);
    loaded.x = index_vector(elements < 32768 ? 0 : 1, elements);
    if (!loaded.x || !loaded.y) return 3;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    // The byte position is multiplied out in size_t, since a large element index times its size
    // can pass the 32-bit range.
    for (int32_t i = 0; i < elements; ++i) loaded.y->set(i, element_value(type, p + static_cast<size_t>(i) * size));
    out = std::move(loaded);
    return 0;
}

bool read_bin_vector_values(const char* path, int32_t element_offset, int32_t type, int32_t count,
                            std::vector<double>& values) {
    values.clear();
    std::string bytes;
    if (!path || !read_binary_file(resolve_read_path(path), bytes)) return false;
    const int32_t size = bin_element_size(type);
    // The offset counts elements here, not bytes as in read_bin_file: 10 with type 1 starts at
    // byte 20.
    const int64_t start = static_cast<int64_t>(element_offset) * size;
    if (start > static_cast<int64_t>(bytes.size())) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start;
    // An offset exactly at the end gives an empty list and still succeeds. A count beyond the
    // file's end is cut to the elements there are.
    int64_t n = (static_cast<int64_t>(bytes.size()) - start) / size;
    if (count != -1) n = std::min<int64_t>(n, count);
    for (int64_t i = 0; i < n; ++i) values.push_back(element_value(type, p + i * size));
    return true;
}

// Lines are numbered from 0, and the skipped ones are still read to be counted. A file that ends
// before count values are found is no failure: the list just holds fewer.
bool read_text_vector_values(const char* path, int32_t first_line, int32_t count, std::vector<double>& values) {
    values.clear();
    TextLineReader reader;
    if (!path || !reader.open(resolve_read_path(path))) return false;
    std::string line;
    // A line longer than the piece counts as two (or more) lines.
    for (int32_t number = 0; reader.read_line(line, kTextLineChars); ++number) {
        if (number < first_line) continue;
        values.push_back(parse_double(line));
        if (count != -1 && static_cast<int32_t>(values.size()) >= count) break;
    }
    return true;
}

// Meant for failures only: 0 has no case of its own and would come out as error 1, like any
// unlisted result.
int vec_result_error(int result) {
    switch (result) {
    case 1: return 9;
    case 2: return 10;
    case 3: return 13;
    case 4: return 11;
    default: return 1;
    }
}

// Kept apart from the VEC mapping because the numbers differ: an unopenable file is 2 here but 1
// there, and both become error 9.
int bin_result_error(int result) {
    switch (result) {
    case 2: return 9;
    case 3: return 13;
    case 4: return 11;
    case 6: return 16;
    default: return 1;
    }
}

// Kinds are ordered by what they can hold, so kind 1 fits an axis of kind 2 but not one of kind 0.
bool types_compatible(int32_t loaded, int32_t graph) { return loaded <= graph; }

// Writes the count and then 13 fields for each description, so two descriptions make 27 fields. An
// empty or overlong list gives an empty text, which reads back as an empty list.
std::string set_descriptions_to_text(const std::vector<SetDescription>& list) {
    if (list.empty() || list.size() > static_cast<size_t>(kMaxSetDescriptions)) return {};
    std::string text = std::to_string(list.size());
    for (const SetDescription& d : list) {
        text += "," + std::to_string(d.id) + "," + d.name.substr(0, 15);
        for (int32_t n : d.numbers) text += "," + std::to_string(n);
        text += "," + d.short_text.substr(0, 12) + "," + d.long_text.substr(0, 201);
    }
    return text;
}

bool set_descriptions_from_text(std::string_view text, std::vector<SetDescription>& list) {
    list.clear();
    if (text.empty()) return true;
    std::string field;
    int n = 1;
    // Fields are numbered from 1 and n moves on with each call, so the order of the calls below
    // must match the order of writing. The count is field 1, the first description starts at field
    // 2 and the second at 15.
    const auto next = [&]() -> bool { return get_comma_field(text, n++, field) == 1; };
    if (!next()) return false;
    const int count = static_cast<int>(parse_double(field));
    if (count < 0 || count > kMaxSetDescriptions) return false;
    for (int i = 0; i < count; ++i) {
        SetDescription d;
        // The comma expression empties the list before returning, so a text that breaks off midway
        // leaves no partial result.
        if (!next()) return list.clear(), false;
        d.id = static_cast<int32_t>(parse_double(field));
        if (!next()) return list.clear(), false;
        // The limits used in writing are applied again, since the text may come from elsewhere.
        d.name = field.substr(0, 15);
        for (int32_t& number : d.numbers) {
            if (!next()) return list.clear(), false;
            number = static_cast<int32_t>(parse_double(field));
        }
        if (!next()) return list.clear(), false;
        d.short_text = field.substr(0, 12);
        if (!next()) return list.clear(), false;
        d.long_text = field.substr(0, 201);
        list.push_back(std::move(d));
    }
    return true;
}

}  // namespace ktp
