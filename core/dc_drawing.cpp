/*
 * Draws bevels, frames, button faces, arrows and bitmaps straight onto a device context.
 * Rectangles exclude their right and bottom edges, as in GDI, so the last pixels lie at right - 1
 * and bottom - 1, and lines exclude their end point; much of the arithmetic follows from these two
 * rules. Bevels are built from one-pixel rings, each a pixel further in. Pens and brushes selected
 * for a shape live in a scope that puts the earlier ones back. Saving and restoring a screen area
 * is a pair: the first hands over a bitmap, the second consumes it.
 */
#include "core/dc_drawing.h"

#include "plat/gdi.h"

namespace {

using plat::Colorref;
using plat::Hdc;

constexpr Colorref black = plat::rgb(0, 0, 0);

// A pen or brush made for one drawing call: selected now, put back and deleted at the end.
class Selected {
public:
    // Takes over the object, so whoever passes one in must not delete it.
    Selected(Hdc dc, plat::Hgdiobj object) : m_dc(dc), m_object(object), m_old(plat::select_object(dc, object)) {}
    ~Selected() {
        // The old object goes back first, since a pen or brush must not be deleted while selected
        // in a DC. Scopes on one DC must therefore end in the reverse order of their start, as
        // nested blocks do.
        plat::select_object(m_dc, m_old);
        plat::delete_object(m_object);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    Hdc m_dc;
    plat::Hgdiobj m_object;
    plat::Hgdiobj m_old;
};

class ScopedPen : public Selected {
public:
    ScopedPen(Hdc dc, Colorref color, int32_t width = 1) : Selected(dc, plat::create_pen(plat::PS_SOLID, width, color)) {}
};

class ScopedBrush : public Selected {
public:
    ScopedBrush(Hdc dc, Colorref color) : Selected(dc, plat::create_solid_brush(color)) {}
};

void line(Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    plat::move_to(dc, x1, y1, nullptr);
    plat::line_to(dc, x2, y2);
}

// Two joined lines: (x0, y0) to the corner (x1, y1), then on to (x2, y2), the end excluded.
void elbow(Hdc dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    plat::move_to(dc, x0, y0, nullptr);
    plat::line_to(dc, x1, y1);
    plat::line_to(dc, x2, y2);
}

// One ring on the edge of the rectangle: left (from the bottom up) and top in the first
// colour, right (from the top down) and bottom in the second. The top-left and bottom-left
// corners take the first colour, the top-right and bottom-right ones the second.
void draw_ring(Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, Colorref first, Colorref second) {
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    {
        const ScopedPen pen(dc, first);
        // For the rectangle 0, 0, 4, 3 this paints (0,2) up to (0,0) and on to (2,0); the second
        // pen starts at (3,0), goes down to (3,2) and back to (1,2). Each line stops just before
        // the other colour begins, so no corner is painted twice.
        elbow(dc, left, bottom - 1, left, top, right - 1, top);
    }
    const ScopedPen pen(dc, second);
    elbow(dc, right - 1, top, right - 1, bottom - 1, left, bottom - 1);
}

}  // namespace

// Style 0 looks sunken, darker at the top left than at the bottom right, and 1 looks raised; other
// values give black rings.
void draw_bevel_rect(Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t n, int32_t style) {
    Colorref first = black;
    Colorref second = black;
    if (style == 0) {
        first = DRAW_GREY;
        second = DRAW_WHITE;
    } else if (style == 1) {
        first = DRAW_WHITE;
        second = DRAW_GREY;
    }
    for (int32_t k = 0; k < n; ++k) {
        const int32_t l = left + k;
        const int32_t t = top + k;
        const int32_t r = right - k;
        const int32_t b = bottom - k;
        // Stops when no room is left: a 10 by 4 rectangle with n = 5 gets two rings, as the third
        // would have no height.
        if (r - l < 1 || b - t < 1) {
            break;
        }
        draw_ring(dc, l, t, r, b, first, second);
        // The two corners where the colours meet get a neutral pixel, whatever the style.
        plat::set_pixel(dc, l, b - 1, DRAW_SILVER);
        plat::set_pixel(dc, r - 1, t, DRAW_SILVER);
    }
}

void draw_bevel(Hdc dc, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t n, int16_t style) {
    draw_bevel_rect(dc, left, top, right, bottom, n, style);
}

void fill_rect_color(Hdc dc, const plat::Rect& rect, Colorref color) {
    const plat::Hbrush brush = plat::create_solid_brush(color);
    plat::fill_rect(dc, rect, brush);
    plat::delete_object(brush);
}

void draw_frame_rect(Hdc dc, const plat::Rect& rect, Colorref color, int32_t n) {
    const plat::Hbrush brush = plat::create_solid_brush(color);
    // One brush serves all the rings; it is passed as an argument and not selected, so it can be
    // deleted without putting anything back.
    for (int32_t k = 0; k < n; ++k) {
        const plat::Rect ring{rect.left + k, rect.top + k, rect.right - k, rect.bottom - k};
        if (ring.is_empty()) {
            break;
        }
        plat::frame_rect(dc, ring, brush);
    }
    plat::delete_object(brush);
}

void draw_frame(Hdc dc, const plat::Rect& rect, Colorref color, int16_t n) {
    draw_frame_rect(dc, rect, color, n);
}

void draw_filled_rect(Hdc dc, int32_t x, int32_t y, int32_t w, int32_t h, Colorref fill_color, Colorref pen_color) {
    const ScopedPen pen(dc, pen_color);
    const ScopedBrush brush(dc, fill_color);
    // With right and bottom excluded, the shape covers exactly w by h pixels, outline included.
    plat::rectangle(dc, x, y, x + w, y + h);
}

void draw_filled_rect_hdc(Hdc dc, int16_t x, int16_t y, int16_t w, int16_t h, Colorref fill_color,
                          Colorref pen_color) {
    draw_filled_rect(dc, x, y, w, h, fill_color, pen_color);
}

void draw_line(Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colorref color, int32_t width) {
    const ScopedPen pen(dc, color, width);
    line(dc, x1, y1, x2, y2);
}

void draw_dotted_line(Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colorref color) {
    if (y1 == y2) {
        // Runs from the smaller coordinate to just before the larger, so both directions give the
        // same dots: 9 to 4 paints 4, 6 and 8. A slanted line draws nothing.
        for (int32_t x = x1 < x2 ? x1 : x2; x < (x1 < x2 ? x2 : x1); x += 2) {
            plat::set_pixel(dc, x, y1, color);
        }
    } else if (x1 == x2) {
        for (int32_t y = y1 < y2 ? y1 : y2; y < (y1 < y2 ? y2 : y1); y += 2) {
            plat::set_pixel(dc, x1, y, color);
        }
    }
}

void draw_border(Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t n, int32_t type) {
    if (type == 0 || type == 1) {
        draw_bevel_rect(dc, left, top, right, bottom, n, type);
    } else if (type == 2 && n == 1) {
        draw_bevel_rect(dc, left, top, right, bottom, 1, 1);
    } else if (type == 2 && n > 1) {
        // The silver frame goes first because the two bevels repaint its outermost and innermost
        // rings.
        draw_frame_rect(dc, plat::Rect{left, top, right, bottom}, DRAW_SILVER, n);
        draw_bevel_rect(dc, left, top, right, bottom, 1, 1);
        // With n = 3 and edges at 0 and 20, this is the ring from 2 to 18, the third one in.
        draw_bevel_rect(dc, left + n - 1, top + n - 1, right - n + 1, bottom - n + 1, 1, 0);
    }
}

void draw_sunken_field(Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    draw_ring(dc, left, top, right, bottom, DRAW_GREY, DRAW_WHITE);
    draw_ring(dc, left + 1, top + 1, right - 1, bottom - 1, plat::get_sys_color(plat::COLOR_WINDOWFRAME),
              DRAW_SILVER);
}

void draw_button_face(Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool pressed) {
    const Colorref frame = plat::get_sys_color(plat::COLOR_WINDOWFRAME);
    draw_frame_rect(dc, plat::Rect{left, top, right, bottom}, frame, 1);
    const int32_t l = left + 1;
    const int32_t t = top + 1;
    const int32_t r = right - 1;
    const int32_t b = bottom - 1;
    if (pressed) {
        const ScopedPen grey(dc, DRAW_GREY);
        // Pressed, only the left and top get a shadow line. The face is not filled in either
        // state, so its background must already be there.
        elbow(dc, l, b - 1, l, t, r, t);
        return;
    }
    {
        const ScopedPen white(dc, DRAW_WHITE);
        elbow(dc, l, b - 1, l, t, r - 1, t);
    }
    const ScopedPen grey(dc, DRAW_GREY);
    // Grey comes after white and takes over the bottom-left pixel. The second line starts and ends
    // one pixel further in, which makes the shadow two pixels deep with a slanted end.
    line(dc, l, b - 1, r, b - 1);
    line(dc, l + 1, b - 2, r - 1, b - 2);
    if (frame != DRAW_SILVER) {
        line(dc, r - 1, t, r - 1, b);
        line(dc, r - 2, t + 1, r - 2, b - 1);
    }
}

void draw_3d_box(Hdc dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool pressed, bool black_outline) {
    if (pressed) {
        {
            const ScopedPen outline(dc, black);
            const ScopedBrush fill(dc, DRAW_GREY);
            plat::rectangle(dc, left, top, right, bottom);
        }
        const ScopedPen inner(dc, black);
        elbow(dc, left + 1, bottom - 2, left + 1, top + 1, right - 1, top + 1);
        return;
    }
    {
        const ScopedBrush fill(dc, DRAW_SILVER);
        if (black_outline) {
            const ScopedPen outline(dc, black);
            plat::rectangle(dc, left, top, right, bottom);
        } else {
            // No pen is made here, so the outline takes whichever pen the DC holds.
            plat::rectangle(dc, left, top, right, bottom);
        }
    }
    // One pixel in, so the outline stays visible.
    draw_bevel_rect(dc, left + 1, top + 1, right - 1, bottom - 1, 1, 1);
}

void draw_down_arrow(Hdc dc, int32_t x, int32_t y, Colorref color) {
    const ScopedPen pen(dc, color);
    for (int32_t i = 0; i < 4; ++i) {
        // Rows of 7, 5, 3 and 1 pixels: i = 0 covers x - 2 to x + 4, and i = 3 only x + 1, the
        // tip.
        line(dc, x + i - 2, y + i, x - i + 5, y + i);
    }
}

void draw_bitmap_rop(Hdc dc, int32_t x, int32_t y, plat::Hbitmap bitmap, uint32_t rop) {
    plat::BitmapInfo info;
    if (!plat::get_object(bitmap, info)) {
        return;
    }
    const Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj old = plat::select_object(memory, bitmap);
    // A monochrome bitmap takes its colours from the target DC, 1 bits the background colour and 0
    // bits the text colour. Both settings stay on the DC afterwards.
    plat::set_bk_color(dc, DRAW_WHITE);
    plat::set_text_color(dc, black);
    plat::bit_blt(dc, x, y, info.width, info.height, memory, 0, 0, rop);
    plat::select_object(memory, old);
    plat::delete_dc(memory);
}

plat::Hbitmap save_screen_rect(Hdc dc, const plat::Rect& rect) {
    // Made to match dc and not the memory DC: a new memory DC holds a monochrome bitmap, and a
    // copy made to match that would lose the colours.
    const plat::Hbitmap bitmap = plat::create_compatible_bitmap(dc, rect.width(), rect.height());
    if (bitmap == 0) {
        return 0;
    }
    const Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj old = plat::select_object(memory, bitmap);
    plat::bit_blt(memory, 0, 0, rect.width(), rect.height(), dc, rect.left, rect.top, plat::SRCCOPY);
    plat::select_object(memory, old);
    plat::delete_dc(memory);
    return bitmap;
}

void restore_screen_rect(plat::Hbitmap bitmap, Hdc dc, const plat::Rect& rect) {
    // Zero is what a failed save returns, so the pair can be called without a test in between.
    if (bitmap == 0) {
        return;
    }
    const Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj old = plat::select_object(memory, bitmap);
    plat::bit_blt(dc, rect.left, rect.top, rect.width(), rect.height(), memory, 0, 0, plat::SRCCOPY);
    plat::select_object(memory, old);
    plat::delete_dc(memory);
    // The saved bitmap is used up here: each one can be restored once, and its handle must not be
    // used again.
    plat::delete_object(bitmap);
}
