// Flood fills: the area 4-connected to a start pixel, bounded by a border colour or made of
// one colour, filled with the current brush.
#include <vector>
#include "draw_call.h"

namespace plat {

using namespace detail;

bool ext_flood_fill(Hdc hdc, int32_t x, int32_t y, Colorref color, uint32_t kind) {
    if (kind != FLOODFILLBORDER && kind != FLOODFILLSURFACE) return false;
    bool filled = false;
    draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        Point start = dc_to_device(dc, {x, y});
        if (!canvas.visible(start.x, start.y)) return;
        const uint32_t key = dc_pixel(dc, color) & 0xFFFFFFu;
        auto belongs = [&](int32_t px, int32_t py) {
            bool same = (canvas.read(px, py) & 0xFFFFFFu) == key;
            return kind == FLOODFILLBORDER ? !same : same;
        };
        if (!belongs(start.x, start.y)) return;
        // The area is found first and painted afterwards, so that a brush of the border's
        // own colour cannot leak.
        const Rect& box = canvas.clip_box();
        Coverage area(box);
        std::vector<Point> pending{start};
        area.set(start.x, start.y);
        while (!pending.empty()) {
            Point p = pending.back();
            pending.pop_back();
            const Point next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
            for (Point n : next) {
                if (area.get(n.x, n.y) || !canvas.visible(n.x, n.y) || !belongs(n.x, n.y)) continue;
                area.set(n.x, n.y);
                pending.push_back(n);
            }
        }
        canvas.set_rop2(R2_COPYPEN);
        area.paint_brush(canvas, resolve_brush(dc, dc.state.brush));
        filled = true;
    });
    return filled;
}

bool flood_fill(Hdc hdc, int32_t x, int32_t y, Colorref border) {
    return ext_flood_fill(hdc, x, y, border, FLOODFILLBORDER);
}

}  // namespace plat
