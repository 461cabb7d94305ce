// Selecting drawing objects into contexts.
#include "dc_table.h"
#include "gdi_object_table.h"

namespace plat {

using namespace detail;

namespace {

// The object is the live one behind the handle, already looked up.
Hgdiobj swap_selected(Hgdiobj& slot, Hgdiobj object, GdiObject& o) {
    Hgdiobj previous = slot;
    // The new object gains its reference before the old one loses its own, so selecting the same
    // handle again never leaves the object unreferenced in between.
    ++o.references;
    slot = object;
    gdi_release(previous);
    return previous;
}

Hgdiobj select_bitmap(Hdc hdc, Dc& dc, Hbitmap bitmap, GdiObject& o) {
    if (dc.kind != DcKind::memory) return 0;
    // A bitmap lives in one memory context at a time.
    if (!o.stock && o.bitmap_owner != 0 && o.bitmap_owner != hdc && o.references > 0) return 0;
    // Stock bitmaps get no owner and may sit in several contexts. The owner is not cleared on
    // deselection, so the check above also asks for a live reference; the same context may select
    // its bitmap again.
    if (!o.stock) o.bitmap_owner = hdc;
    return swap_selected(dc.state.bitmap, bitmap, o);
}

}  // namespace

Hgdiobj select_object(Hdc hdc, Hgdiobj object) {
    Dc* dc = dc_lookup(hdc);
    GdiObject* o = gdi_lookup(object);
    if (!dc || !o || o->delete_pending) return 0;
    switch (o->kind) {
        case GdiKind::pen: return swap_selected(dc->state.pen, object, *o);
        case GdiKind::brush: return swap_selected(dc->state.brush, object, *o);
        case GdiKind::font: return swap_selected(dc->state.font, object, *o);
        case GdiKind::bitmap: return select_bitmap(hdc, *dc, object, *o);
        // DcState has no region slot, so the caller gets the result of select_clip_rgn here, not a
        // previous handle to restore.
        case GdiKind::region: return static_cast<Hgdiobj>(select_clip_rgn(hdc, object));
        case GdiKind::palette:
        case GdiKind::none: break;
    }
    return 0;
}

Hpalette select_palette(Hdc hdc, Hpalette palette, bool) {
    Dc* dc = dc_lookup(hdc);
    GdiObject* o = gdi_lookup(palette, GdiKind::palette);
    if (!dc || !o) return 0;
    return swap_selected(dc->state.palette, palette, *o);
}

// Palettes have no visible effect: every colour is shown as asked.
uint32_t realize_palette(Hdc hdc) { return dc_lookup(hdc) ? 0 : CLR_INVALID; }

uint32_t get_system_palette_entries(Hdc hdc, uint32_t start, uint32_t count, PaletteEntry* out) {
    // The context is only validated; the entries come from the stock palette, whatever palette is
    // selected.
    if (!dc_lookup(hdc)) return 0;
    return get_palette_entries(get_stock_object(DEFAULT_PALETTE), start, count, out);
}

// A result of 0 can mean a bad handle, an unhandled type or an empty slot, such as the bitmap of a
// window context.
Hgdiobj get_current_object(Hdc hdc, uint32_t type) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return 0;
    switch (type) {
        case OBJ_PEN: return dc->state.pen;
        case OBJ_BRUSH: return dc->state.brush;
        case OBJ_FONT: return dc->state.font;
        case OBJ_BITMAP: return dc->state.bitmap;
        case OBJ_PAL: return dc->state.palette;
        default: return 0;
    }
}

}  // namespace plat
