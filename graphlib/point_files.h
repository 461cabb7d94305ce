#pragma once
// Point files: the library's own VEC layout, raw binary elements and text files of one number
// a line, read into new vectors so that a failed read leaves a set as it was.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "graphlib/point_vector.h"

namespace ktp {

inline constexpr char kVecMagic[] = "VEC73549";
inline constexpr int32_t kVecHeaderBytes = 16;
inline constexpr int32_t kPieceElements = 3000;
inline constexpr size_t kTextLineChars = 999;

struct LoadedVectors {
    std::unique_ptr<PointVector> x;
    std::unique_ptr<PointVector> y;
};

// 0, or 1 unopenable, 2 not a VEC file, 3 no vector can be made (a count of 0 or below or an
// unknown kind), 4 a short read (also a count the file cannot hold).
int read_vec_file(const char* path, LoadedVectors& out);
// 0, or 1 the file cannot be created, 2 the magic not written, 3 a vector missing or too short,
// 5 a later short write.
int write_vec_file(const char* path, int32_t count, const PointVector* x, const PointVector* y);
// Raw binary elements of type 0 to 5 from a byte offset, count -1 to the end; X = 0, 1, 2, ...
// (kind 0 below 32,768 elements, else 1). 0, or 2 unopenable, 3 nothing to make a vector of,
// 4 a short read or an offset past the end, 6 refused arguments.
int read_bin_file(const char* path, int32_t offset, int32_t type, int32_t count, LoadedVectors& out);
// The elements of a binary vector file (types 0 to 3) into doubles; false for an unopenable
// file or an offset past its end.
bool read_bin_vector_values(const char* path, int32_t element_offset, int32_t type, int32_t count,
                            std::vector<double>& values);
// The leading numbers of a text file's lines from first_line on; false when it cannot be read.
bool read_text_vector_values(const char* path, int32_t first_line, int32_t count, std::vector<double>& values);

// The load error number for a reader's result.
int vec_result_error(int result);
int bin_result_error(int result);
// A vector of this kind fits an axis of that kind (int < long < double).
bool types_compatible(int32_t loaded, int32_t graph);

// A list of up to 20 set descriptions as one comma-separated text and back.
inline constexpr int kMaxSetDescriptions = 20;
struct SetDescription {
    int32_t id = 0;
    std::string name;             // at most 15 characters
    std::array<int32_t, 9> numbers{};
    std::string short_text;       // at most 12 characters
    std::string long_text;        // at most 201 characters
};
std::string set_descriptions_to_text(const std::vector<SetDescription>& list);
// False (list emptied) for a count above 20 or a missing field.
bool set_descriptions_from_text(std::string_view text, std::vector<SetDescription>& list);

}  // namespace ktp
