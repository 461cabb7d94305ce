/*
 * Wraps the device context of one window at a time in a heap-allocated context that the gfx_*
 * functions reach through a file-wide pointer. A painter binds its window with gfx_use_window, may
 * redirect the output with gfx_swap_dc, sets colours and a font, and then draws. The colour
 * setters only store their value; it takes effect when a drawing function uses it. The three fonts
 * belong to no context and are created and deleted on their own.
 */
#include "controls/gfx_context.h"

#include <string>

#include "core/fonts.h"
#include "core/heap.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"

namespace {

GfxContext* current_context = nullptr;
plat::Hfont shared_fonts[3] = {0, 0, 0};

void report_failure(const char* text) { plat::message_box(0, text, "Graphics", plat::MB_OK | plat::MB_ICONERROR); }

// A pen (or brush) selected for one call and deleted after it.
class Selected {
public:
    Selected(plat::Hdc dc, plat::Hgdiobj object) : dc_(dc), object_(object), previous_(plat::select_object(dc, object)) {}
    ~Selected() {
        // The old object goes back first, because one that is still selected must not be deleted.
        plat::select_object(dc_, previous_);
        plat::delete_object(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    plat::Hdc dc_;
    plat::Hgdiobj object_;
    plat::Hgdiobj previous_;
};

int32_t select_into_current(plat::Hfont font) {
    if (!current_context || !font) return 0;
    const plat::Hgdiobj previous = plat::select_object(current_context->dc, font);
    if (!previous) return 0;
    // Only the first font replaced is kept: after fonts 0, 1 and 2 are selected in turn,
    // saved_font still holds the one from before font 0.
    if (!current_context->saved_font) current_context->saved_font = previous;
    return 1;
}

int32_t line_with_pen(int32_t x, int32_t y, int32_t width) {
    if (!current_context) return 0;
    const plat::Hdc dc = current_context->dc;
    // The line starts at the position kept by the device context, so successive calls join into
    // one path.
    Selected pen(dc, plat::create_pen(plat::PS_SOLID, width, current_context->line_color));
    plat::line_to(dc, x, y);
    return 1;
}

}  // namespace

// ---- binding -------------------------------------------------------------------------

GfxContext* gfx_create_context(plat::Hwnd window) {
    GfxContext* context = heap_new<GfxContext>();
    if (!context) {
        report_failure("Fail to Create view");
        return nullptr;
    }
    context->window = window;
    context->dc = plat::get_dc(window);
    if (!context->dc) {
        delete context;
        report_failure("Fail to Create dc for view");
        return nullptr;
    }
    // The context becomes current only once it has a device context, and before the font is
    // chosen, since gfx_select_font works on the current context.
    current_context = context;
    gfx_select_font(0);
    return context;
}

// Asking again for the same window keeps its colours and font. Another window gets a new context
// with the default colours and font 0, and pointers to the released one are dead from then on.
GfxContext* gfx_use_window(plat::Hwnd window) {
    if (current_context && current_context->window == window) return current_context;
    if (current_context) gfx_release_context(current_context);
    return gfx_create_context(window);
}

void gfx_drop_window(plat::Hwnd window) {
    if (current_context && current_context->window == window) gfx_release_context(current_context);
}

// The font goes back while the device context is still held. The current pointer is cleared only
// if it is this context, so releasing a different one leaves the binding alone.
void gfx_release_context(GfxContext* context) {
    if (!context) return;
    if (context->saved_font) plat::select_object(context->dc, context->saved_font);
    plat::release_dc(context->window, context->dc);
    if (current_context == context) current_context = nullptr;
    delete context;
}

GfxContext* gfx_current() { return current_context; }

// Only the handle changes. The stored colours stay in force, but the font and position belong to
// each device context and do not follow. The window's own handle must be back before the context
// is released, because gfx_release_context hands whatever is stored to release_dc.
plat::Hdc gfx_swap_dc(plat::Hdc dc) {
    if (!current_context) return 0;
    const plat::Hdc previous = current_context->dc;
    current_context->dc = dc;
    return previous;
}

// ---- fonts ---------------------------------------------------------------------------

void gfx_create_fonts(std::string_view face0, std::string_view face1, std::string_view face2) {
    // Deleting first lets the fonts be made again with other faces without leaking the old
    // handles.
    gfx_delete_fonts();
    shared_fonts[0] = create_font(face0, 8, true, false, false, false);
    shared_fonts[1] = create_font(face1, 8, false, false, false, false);
    shared_fonts[2] = create_font(face2, 6, false, false, false, false);
}

void gfx_delete_fonts() {
    for (plat::Hfont& font : shared_fonts) {
        if (font) plat::delete_object(font);
        font = 0;
    }
}

plat::Hfont gfx_font(int32_t index) {
    if (index < 0 || index > 2) return 0;
    return shared_fonts[index];
}

plat::Hfont gfx_font(plat::Hfont font) { return font; }

// An index without a font gives handle 0, for which select_into_current changes nothing and
// answers 0.
int32_t gfx_select_font(int32_t index) { return select_into_current(gfx_font(index)); }
int32_t gfx_select_font(plat::Hfont font) { return select_into_current(font); }

// ---- colours and position ------------------------------------------------------------

int32_t gfx_set_line_color(plat::Colorref color) {
    if (!current_context) return 0;
    current_context->line_color = color;
    return 1;
}

int32_t gfx_set_text_color(plat::Colorref color) {
    if (!current_context) return 0;
    current_context->text_color = color;
    return 1;
}

int32_t gfx_set_text_back(plat::Colorref color) {
    if (!current_context) return 0;
    current_context->text_back = color;
    return 1;
}

int32_t gfx_set_fill(int32_t pattern, plat::Colorref color) {
    if (!current_context) return 0;
    current_context->fill_pattern = pattern;
    current_context->fill_color = color;
    return 1;
}

int32_t gfx_move_to(int32_t x, int32_t y) {
    if (!current_context) return 0;
    plat::move_to(current_context->dc, x, y, nullptr);
    return 1;
}

// An answer of 0 can mean a failed query as well as the real coordinate 0.
int32_t gfx_get_x() {
    plat::Point p;
    if (!current_context || !plat::get_current_position(current_context->dc, p)) return 0;
    return p.x;
}

int32_t gfx_get_y() {
    plat::Point p;
    if (!current_context || !plat::get_current_position(current_context->dc, p)) return 0;
    return p.y;
}

plat::Size gfx_text_size(std::string_view text) {
    plat::Size size;
    if (!current_context) return size;
    // A string_view need not end in a zero, so a copy supplies the terminated text for the call.
    const std::string copy(text);
    plat::get_text_extent_point(current_context->dc, copy.c_str(), static_cast<int32_t>(copy.size()), size);
    return size;
}

// ---- drawing -------------------------------------------------------------------------

int32_t gfx_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!current_context) return 0;
    plat::move_to(current_context->dc, x1, y1, nullptr);
    return line_with_pen(x2, y2, 1);
}

int32_t gfx_line_to(int32_t x, int32_t y) { return line_with_pen(x, y, 1); }

int32_t gfx_line_to_width(int32_t x, int32_t y, int32_t width) { return line_with_pen(x, y, width); }

int32_t gfx_bar(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!current_context) return 0;
    const plat::Hdc dc = current_context->dc;
    // Pen and brush share one colour, so the border matches the inside: gfx_bar(0, 0, 10, 5)
    // paints columns 0 to 9 and rows 0 to 4. The two are undone in reverse order, brush first.
    Selected pen(dc, plat::create_pen(plat::PS_SOLID, 1, current_context->fill_color));
    Selected brush(dc, plat::create_solid_brush(current_context->fill_color));
    plat::rectangle(dc, left, top, right, bottom);
    return 1;
}

int32_t gfx_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!current_context) return 0;
    const plat::Hdc dc = current_context->dc;
    Selected pen(dc, plat::create_pen(plat::PS_SOLID, 1, current_context->line_color));
    // The hollow brush leaves the inside untouched. It is a stock object and is put back by hand,
    // since Selected would delete it.
    const plat::Hgdiobj previous_brush = plat::select_object(dc, plat::get_stock_object(plat::NULL_BRUSH));
    plat::rectangle(dc, left, top, right, bottom);
    plat::select_object(dc, previous_brush);
    return 1;
}

int32_t gfx_text(int32_t x, int32_t y, std::string_view text) {
    if (!current_context) return 0;
    const plat::Hdc dc = current_context->dc;
    // Both colours are set anew for each text and stay on the device context afterwards. The
    // background colour shows only where the background mode is opaque.
    plat::set_text_color(dc, current_context->text_color);
    plat::set_bk_color(dc, current_context->text_back);
    const std::string copy(text);
    plat::text_out(dc, x, y, copy.c_str(), static_cast<int32_t>(copy.size()));
    return 1;
}

int32_t gfx_circle(int32_t x, int32_t y, int32_t diameter) {
    if (!current_context) return 0;
    // Integer division drops an odd pixel: diameters 10 and 11 both give a half of 5 and a box
    // from x - 5 to x + 5.
    const int32_t half = diameter / 2;
    plat::ellipse(current_context->dc, x - half, y - half, x + half, y + half);
    return 1;
}

int32_t gfx_flood_fill(int32_t x, int32_t y, plat::Colorref border) {
    if (!current_context) return 0;
    const plat::Hdc dc = current_context->dc;
    Selected brush(dc, plat::create_solid_brush(current_context->fill_color));
    plat::flood_fill(dc, x, y, border);
    return 1;
}
