#pragma once
// Basic value types of the platform layer: handles, message parameters, colours, geometry.
#include <cstdint>

namespace plat {

using Hwnd = uint32_t;      // window handle: low word slot, high word reuse count
using Hgdiobj = uint32_t;   // pen, brush, font, bitmap, region or palette handle
using Hpen = Hgdiobj;
using Hbrush = Hgdiobj;
using Hfont = Hgdiobj;
using Hbitmap = Hgdiobj;
using Hrgn = Hgdiobj;
using Hpalette = Hgdiobj;
using Hdc = uint32_t;       // device context handle
using Hmenu = uint32_t;
using Hcursor = uint32_t;
using Haccel = uint32_t;
using Hinstance = uint32_t;

using Uint = uint32_t;
using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
using Colorref = uint32_t;  // 0x00BBGGRR

constexpr Colorref rgb(int r, int g, int b) {
    return static_cast<Colorref>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int get_r_value(Colorref c) { return c & 0xFF; }
constexpr int get_g_value(Colorref c) { return (c >> 8) & 0xFF; }
constexpr int get_b_value(Colorref c) { return (c >> 16) & 0xFF; }
constexpr Colorref CLR_INVALID = 0xFFFFFFFF;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// right and bottom lie outside the rectangle.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool is_empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Packing helpers for message parameters.
constexpr uint16_t loword(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t hiword(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
constexpr uint32_t make_long(uint16_t lo, uint16_t hi) { return static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16); }
constexpr LParam make_lparam(int lo, int hi) {
    return static_cast<LParam>(static_cast<int32_t>(make_long(static_cast<uint16_t>(lo), static_cast<uint16_t>(hi))));
}
constexpr WParam make_wparam(int lo, int hi) {
    return static_cast<WParam>(make_long(static_cast<uint16_t>(lo), static_cast<uint16_t>(hi)));
}
// Mouse coordinates travel as signed 16-bit words.
constexpr int get_x_lparam(LParam lp) { return static_cast<int16_t>(lp & 0xFFFF); }
constexpr int get_y_lparam(LParam lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }

}  // namespace plat
