// Pointer confinement, recorded only: a desktop session does not let a program hold the
// pointer, so the layer keeps the rectangle for whoever asks and for the tests.
#include <algorithm>
#include <optional>
#include <vector>
#include "plat/geometry.h"

namespace plat {
namespace {
std::optional<Rect> g_clip;  // none: free
std::vector<Rect> g_calls;

Rect cut_to_desktop(const Rect& rect) {
    const Rect d = desktop_rect();
    Rect r{std::max(rect.left, d.left), std::max(rect.top, d.top), std::min(rect.right, d.right),
           std::min(rect.bottom, d.bottom)};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}
}  // namespace

bool clip_cursor(const Rect* rect) {
    if (rect && cut_to_desktop(*rect) != desktop_rect()) {
        g_clip = cut_to_desktop(*rect);
    } else {
        g_clip.reset();
    }
    g_calls.push_back(g_clip.value_or(desktop_rect()));
    return true;
}

bool get_clip_cursor(Rect* rect) {
    if (!rect) return false;
    *rect = g_clip.value_or(desktop_rect());
    return true;
}

namespace testing {

const std::vector<Rect>& clip_cursor_calls() { return g_calls; }

void clear_clip_cursor() {
    g_calls.clear();
    g_clip.reset();
}

}  // namespace testing
}  // namespace plat
