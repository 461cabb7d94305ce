// The charting library's point files through its own load calls on a graph bound to a window:
// the first byte chooses the reader (the VEC layout, raw binary elements, a text vector, a
// binary vector), the next give its arguments, the rest is the file. What is loaded is drawn.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "graphlib/ktp32.h"
#include "plat/window.h"

namespace {

constexpr const char* kWindowClass = "FuzzGraphWindow";
constexpr int32_t kSet = 1;
constexpr size_t kArgumentBytes = 9;

struct BoundGraph {
    plat::Hwnd window = 0;
    KtpGraphHandle graph = 0;
};

BoundGraph& bound_graph() {
    static BoundGraph bound = [] {
        plat::WndClass wc;
        wc.class_name = kWindowClass;
        plat::register_class(wc);
        // Kept to the end of the process: the window outlives every static table.
        plat::Wnd* object = new plat::Wnd;
        BoundGraph b;
        b.window = plat::create_window(0, kWindowClass, "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 300, 200, 0, 0,
                                       object);
        b.graph = KtpCreateGraph(0, b.window);
        KtpSetRunMode(b.graph, 0);  // errors are stored, never shown in a box
        return b;
    }();
    return bound;
}

int32_t small_number(const uint8_t* at) {
    int16_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    bound_graph();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kArgumentBytes) return 0;
    const BoundGraph& b = bound_graph();
    const std::string path = fuzz::write_input("POINTS.VEC", data + kArgumentBytes, size - kArgumentBytes);
    // Offsets, types, counts and lines as a caller might pass them, bad ones included.
    const int32_t offset = small_number(data + 1), type = data[3] % 8 - 1, count = small_number(data + 4);
    const int32_t which = data[6] % 3, line = small_number(data + 7);
    KtpAddEmptyGraphSet(b.graph, kSet);
    switch (data[0] % 4) {
    case 0: KtpLoadVECFile(b.graph, kSet, path.c_str()); break;
    case 1: KtpLoadBINFile(b.graph, kSet, path.c_str(), offset, type, count, 1); break;
    case 2: KtpLoadTextVector(b.graph, kSet, which, path.c_str(), data[6] % 2, 0, line, count); break;
    default: KtpLoadBinVector(b.graph, kSet, which, path.c_str(), offset, type, count); break;
    }
    plat::invalidate_rect(b.window, nullptr, true);
    plat::update_window(b.window);
    KtpDeleteGraphSet(b.graph, kSet, 0);
    return 0;
}
