/*
 * Paints runs of text on a canvas by one of two routes, and picks the font and tab positions that
 * callers lay text out with. paint_text first offers level text to paint_inked, which copies
 * cached spans into the image; turned text, or a run without cached ink, goes to
 * paint_with_painter instead. paint_inked gathers the ink of every run before it writes anything,
 * so when it refuses, the painter starts on an untouched canvas. Either route fills an opaque
 * background before the text, and ends by marking the changed area, cut to the clip box.
 */
#include "text_paint.h"
#include <QPainter>
#include <QRegion>
#include "rect_list.h"
#include "text_cache.h"

namespace plat::detail {
namespace {

// Writes `pixel` over a rectangle where the clip and the extra limit allow.
void fill_limited(Canvas& canvas, const Rect* limit, Rect r, uint32_t pixel) {
    if (limit) r = intersect_rects(r, *limit);
    for (int32_t y = r.top; y < r.bottom; ++y) canvas.paint_span(y, r.left, r.right, pixel);
}

void put_ink(Canvas& canvas, const Rect* limit, const TextInk& ink, int32_t x, int32_t y, uint32_t pixel) {
    for (const TextInk::Span& s : ink.spans) {
        // Spans are relative to the cell's corner: for a run at x 100, a span from 3 to 8 covers
        // 103 up to but not including 108. A limit ending at 106 cuts it to 103 to 106.
        int32_t row = y + s.y, a = x + s.x0, b = x + s.x1;
        if (limit) {
            if (row < limit->top || row >= limit->bottom) continue;
            a = std::max(a, limit->left);
            b = std::min(b, limit->right);
        }
        // A span wholly beside the limit comes out of the clamping with its ends crossed and is
        // skipped.
        if (a < b) canvas.paint_span(row, a, b, pixel);
    }
}

// Level runs whose ink the cache holds: spans written straight into the image, the same
// pixels a painter puts there.
bool paint_inked(Canvas& canvas, const TextPaint& p, const Rect& background, const std::vector<TextRun>& runs) {
    struct Inked {
        std::shared_ptr<const TextInk> ink;
        int32_t width = 0;
    };
    // Holding the shared pointers keeps each ink alive even if looking up a later run makes the
    // cache drop an earlier one.
    std::vector<Inked> inks(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        // text_ink answers null for empty text too, which would be mistaken for a refusal.
        if (runs[i].text.isEmpty()) continue;
        inks[i].ink = text_ink(*p.font, runs[i].text, &inks[i].width);
        if (!inks[i].ink) return false;
    }
    const Rect& box = canvas.clip_box();
    QRect extent(background.left, background.top, background.width(), background.height());
    // The top byte is set to full alpha, since spans write the pixel value as it stands.
    if (p.opaque && !background.is_empty()) fill_limited(canvas, p.limit, background, 0xFF000000u | p.back);
    const uint32_t color = 0xFF000000u | p.color;
    const int32_t cell = p.font->ascent + p.font->descent;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        if (run.text.isEmpty()) continue;
        put_ink(canvas, p.limit, *inks[i].ink, run.x, run.y, color);
        extent |= QRect(run.x, run.y, inks[i].width, cell);
        // Underlines the single character at this index; a negative or too large index means none.
        // For index 1 in "Exit" the line starts after the width of "E" and is as wide as "x".
        if (run.underline_from >= 0 && run.underline_from < run.text.size()) {
            int32_t x0 = run.x + text_width(*p.font, run.text.left(run.underline_from));
            int32_t w = text_width(*p.font, run.text.mid(run.underline_from, 1));
            int32_t y0 = run.y + p.font->ascent + 1;
            fill_limited(canvas, p.limit, Rect{x0, y0, x0 + w, y0 + 1}, color);
        }
    }
    // One pixel of margin on each side covers ink slightly outside its cell.
    QRect touched = extent.adjusted(-1, -1, 1, 1);
    canvas.mark(touched & QRect(box.left, box.top, box.width(), box.height()));
    return true;
}

// Turned text, and runs the cache cannot hold, go through a painter.
void paint_with_painter(Canvas& canvas, const TextPaint& p, const Rect& background,
                        const std::vector<TextRun>& runs) {
    QPainter painter(canvas.image());
    const Rect& box = canvas.clip_box();
    // When the clip is a single rectangle covering the whole canvas, and there is no limit, the
    // painter needs no clip region.
    bool whole_image = canvas.clip().size() == 1 && box.left == 0 && box.top == 0 &&
                       box.right == canvas.width() && box.bottom == canvas.height();
    if (!whole_image || p.limit) {
        QRegion clip;
        for (const Rect& r : canvas.clip()) clip += QRect(r.left, r.top, r.width(), r.height());
        if (p.limit) clip &= QRect(p.limit->left, p.limit->top, p.limit->width(), p.limit->height());
        // Set before the rotation below, because the painter reads a clip region in its current
        // coordinates and would otherwise turn it with the text.
        painter.setClipRegion(clip);
    }
    if (p.angle_degrees != 0.0) {
        // Turns about the pivot: points are moved so that it is the origin, rotated, and moved
        // back. Qt's positive angles run clockwise on screen and escapement runs counterclockwise,
        // hence the minus.
        painter.translate(p.pivot.x, p.pivot.y);
        painter.rotate(-p.angle_degrees);
        painter.translate(-p.pivot.x, -p.pivot.y);
    }
    QRect extent(background.left, background.top, background.width(), background.height());
    if (p.opaque && !background.is_empty()) painter.fillRect(extent, QColor::fromRgb(p.back));
    painter.setFont(p.font->font);
    QColor color = QColor::fromRgb(p.color);
    painter.setPen(color);
    for (const TextRun& run : runs) {
        if (run.text.isEmpty()) continue;
        // drawText wants the baseline, while a run's y is the top of its cell.
        painter.drawText(QPoint(run.x, run.y + p.font->ascent), run.text);
        extent |= QRect(run.x, run.y, text_width(*p.font, run.text), p.font->ascent + p.font->descent);
        if (run.underline_from >= 0 && run.underline_from < run.text.size()) {
            int32_t x0 = run.x + text_width(*p.font, run.text.left(run.underline_from));
            int32_t w = text_width(*p.font, run.text.mid(run.underline_from, 1));
            painter.fillRect(QRect(x0, run.y + p.font->ascent + 1, w, 1), color);
        }
    }
    // `extent` is in unturned coordinates, so it is mapped to the rectangle enclosing the turned
    // text.
    QRect touched = painter.transform().mapRect(extent).adjusted(-1, -1, 1, 1);
    canvas.mark(touched & QRect(box.left, box.top, box.width(), box.height()));
}

}  // namespace

const FontRender* dc_font(const Dc& dc) {
    const FontRender* f = font_render(dc.state.font, dc_scale_y(dc), dc_scale_x(dc));
    // A font that cannot be rendered is replaced by the system font at the same scales; null is
    // left for when that fails too.
    return f ? f : font_render(stock_object(SYSTEM_FONT), dc_scale_y(dc), dc_scale_x(dc));
}

void paint_text(Canvas& canvas, const TextPaint& p, const Rect& background,
                const std::vector<TextRun>& runs) {
    if (p.angle_degrees == 0.0 && paint_inked(canvas, p, background, runs)) return;
    paint_with_painter(canvas, p, background, runs);
}
// Where the text after a tab starts. A single positive stop is a step repeated from the origin,
// several are positions measured from it, and with none the default step repeats.
int32_t next_tab_stop(int32_t x, int32_t origin, int tab_count, const int32_t* stops, int32_t default_step,
                      int32_t space_width) {
    int32_t step = default_step;
    if (tab_count == 1 && stops && stops[0] > 0) step = stops[0];
    if (tab_count > 1 && stops) {
        for (int i = 0; i < tab_count; ++i) {
            int32_t stop = origin + (stops[i] < 0 ? -stops[i] : stops[i]);
            // Strictly beyond, so a pen already on a stop moves on: with origin 10 and stops 40
            // and 90, x 50 goes to 100.
            if (stop > x) return stop;
        }
        // Past the last stop a tab is as wide as a space.
        return x + space_width;
    }
    if (step <= 0) return x + space_width;
    int32_t from = x - origin;
    // Plain division rounds towards zero, which is wrong left of the origin. With origin 100, step
    // 50 and x 70, `from` is -30 and the floor -1, so the next stop is 100; plain division would
    // give 0 and skip to 150.
    int32_t below = from >= 0 ? from / step : -((-from + step - 1) / step);   // floor
    return origin + (below + 1) * step;
}

}  // namespace plat::detail
