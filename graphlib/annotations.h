#pragma once
// What callers lay over the data: reference lines, labels and bookmarks, each list in the
// order of adding, which is also the order of drawing.
#include <cstddef>
#include <cstdint>
#include <string>
#include "plat/gdi.h"

namespace ktp {

// Ids of reference lines and labels, and texts of labels and bookmarks, are cut to these.
inline constexpr size_t kAnnotationIdChars = 11;
inline constexpr size_t kAnnotationTextChars = 103;
inline constexpr size_t kBookmarkLimit = 100;

struct RefLine {
    std::string id;  // compared exactly, letter case counting
    int32_t visible = 1;
    int32_t type = 0;  // 1 horizontal at y1, 2 vertical at x1; others draw nothing
    int32_t pen_style = 0;  // 0 solid, 1 dashed; others solid
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t width = 1;
    plat::Colorref color = 0;
};

struct GraphLabel {
    std::string id;
    int32_t visible = 1;
    double x = 0, y = 0;
    plat::Colorref color = 0;
    std::string text;
    plat::LogFont font;
    int32_t mode = 0;  // 0 window pixels; 2 an X value and a pixel row; others not drawn
    int32_t a = 0, b = 0;
};

struct Bookmark {
    int32_t id = 0;
    int32_t visible = 1;
    double x = 0;  // the whole X value at the marker's pixel column
    std::string text;
    int32_t flag = 0;
    int32_t given_x = 0;  // as the caller gave it, truncated toward zero
};

}  // namespace ktp
