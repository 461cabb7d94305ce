// The plain state of a context: colours, modes, alignment, origins and the current position.
#include "dc_table.h"

namespace plat {

using namespace detail;

namespace {

// Stores the value and hands back the old one, or the failure value when the lookup finds no
// context. T is deduced from both the field and the failure value, so their types must match
// exactly, while V is converted. Values are not checked here, so setters with limits test them
// first.
template <typename T, typename V>
T exchange_field(Hdc hdc, T DcState::*field, V value, T failure) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return failure;
    T previous = dc->state.*field;
    dc->state.*field = static_cast<T>(value);
    return previous;
}

template <typename T>
T read_field(Hdc hdc, T DcState::*field, T failure) {
    Dc* dc = dc_lookup(hdc);
    return dc ? dc->state.*field : failure;
}

}  // namespace

// Black is 0, so failure needs CLR_INVALID, which is no plain colour.
Colorref set_text_color(Hdc hdc, Colorref color) {
    return exchange_field(hdc, &DcState::text_color, color, CLR_INVALID);
}
Colorref get_text_color(Hdc hdc) { return read_field(hdc, &DcState::text_color, CLR_INVALID); }

Colorref set_bk_color(Hdc hdc, Colorref color) {
    return exchange_field(hdc, &DcState::bk_color, color, CLR_INVALID);
}
Colorref get_bk_color(Hdc hdc) { return read_field(hdc, &DcState::bk_color, CLR_INVALID); }

int set_bk_mode(Hdc hdc, int mode) {
    // An unknown mode is refused before the lookup, leaving the state alone; 0 is neither mode, so
    // it can mark failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return exchange_field(hdc, &DcState::bk_mode, mode, 0);
}
int get_bk_mode(Hdc hdc) { return read_field(hdc, &DcState::bk_mode, 0); }

int set_rop2(Hdc hdc, int mode) {
    // The codes run without gaps from R2_BLACK to R2_WHITE, so two comparisons cover them.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return exchange_field(hdc, &DcState::rop2, mode, 0);
}
int get_rop2(Hdc hdc) { return read_field(hdc, &DcState::rop2, 0); }

// 0 stands for TA_LEFT | TA_TOP, a valid alignment, so failure is CLR_INVALID instead. The flags
// are stored unchecked.
uint32_t set_text_align(Hdc hdc, uint32_t align) {
    return exchange_field(hdc, &DcState::text_align, align, CLR_INVALID);
}
uint32_t get_text_align(Hdc hdc) { return read_field(hdc, &DcState::text_align, CLR_INVALID); }

int set_poly_fill_mode(Hdc hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return exchange_field(hdc, &DcState::poly_fill_mode, mode, 0);
}

int set_stretch_blt_mode(Hdc hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return exchange_field(hdc, &DcState::stretch_mode, mode, 0);
}
int get_stretch_blt_mode(Hdc hdc) { return read_field(hdc, &DcState::stretch_mode, 0); }

bool set_brush_org(Hdc hdc, int32_t x, int32_t y, Point* previous) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    if (previous) *previous = dc->state.brush_org;
    dc->state.brush_org = {x, y};
    return true;
}

bool move_to(Hdc hdc, int32_t x, int32_t y, Point* previous) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    if (previous) *previous = dc->state.position;
    dc->state.position = {x, y};
    // A move starts a new polyline, so a styled pen's pattern begins afresh.
    dc->style_position = 0;
    return true;
}

bool get_current_position(Hdc hdc, Point& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    out = dc->state.position;
    return true;
}

}  // namespace plat
