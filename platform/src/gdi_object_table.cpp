/*
 * Owns the drawing objects behind handles and decides when each one goes. Objects enter through
 * the gdi_add functions and are found again by handle, optionally checked for kind. gdi_retain()
 * and gdi_release() count the users of an object: delete_object() removes an unused one at once,
 * but only marks one in use, and the last release then removes it. Stock objects live in the same
 * table, are made together on the first request for one, and are never deleted. All of this works
 * on one shared table without locking.
 */
#include "gdi_object_table.h"
#include <cstring>
#include "font_face.h"
#include "handle_table.h"

namespace plat::detail {
namespace {

// A zero in stock means that object hasn't been made.
struct ObjectTable {
    HandleTable<GdiObject> objects;
    Hgdiobj stock[DEFAULT_GUI_FONT + 1] = {};
};

// Every handle lookup goes through table(): past the first call it is one load, with the
// table's making kept out of line.
ObjectTable* g_table = nullptr;

// The static is built on the first call and its address kept in g_table, so later calls skip this
// function and its initialisation check.
[[gnu::noinline]] ObjectTable& make_table() {
    static ObjectTable t;
    g_table = &t;
    return t;
}

inline ObjectTable& table() { return g_table ? *g_table : make_table(); }

// A cleared slot has kind none (see clear_for_reuse), so it counts as no object even if the handle
// table still returns it.
[[gnu::always_inline]] inline GdiObject* find_object(Hgdiobj handle) {
    GdiObject* o = table().objects.find(handle);
    return o && o->kind != GdiKind::none ? o : nullptr;
}

Hgdiobj add_stock(GdiObject object) {
    // Set before adding: gdi_add() resets the reference count and the pending mark but leaves this
    // flag alone.
    object.stock = true;
    return gdi_add(std::move(object));
}

GdiObject stock_pen(uint32_t style, Colorref color) {
    GdiObject o;
    o.kind = GdiKind::pen;
    o.pen = LogPen{style, 0, color};
    return o;
}

GdiObject stock_brush(uint32_t style, Colorref color) {
    GdiObject o;
    o.kind = GdiKind::brush;
    o.brush = LogBrush{style, color, 0};
    return o;
}

GdiObject stock_font(const char* face) {
    GdiObject o;
    o.kind = GdiKind::font;
    o.font.height = font_height_from_points(8);
    o.font.weight = FW_NORMAL;
    std::strncpy(o.font.face_name, face, LF_FACESIZE - 1);
    return o;
}

// Fills the stock array through gdi_add(), which calls table() again, so the table must already
// exist. stock_object() takes a non-zero WHITE_BRUSH entry as the sign that this has run; that
// entry must stay among those made here, or each request would make the whole set anew.
void make_stock_objects(ObjectTable& t) {
    t.stock[WHITE_BRUSH] = add_stock(stock_brush(BS_SOLID, rgb(255, 255, 255)));
    t.stock[LTGRAY_BRUSH] = add_stock(stock_brush(BS_SOLID, rgb(192, 192, 192)));
    t.stock[GRAY_BRUSH] = add_stock(stock_brush(BS_SOLID, rgb(128, 128, 128)));
    t.stock[DKGRAY_BRUSH] = add_stock(stock_brush(BS_SOLID, rgb(64, 64, 64)));
    t.stock[BLACK_BRUSH] = add_stock(stock_brush(BS_SOLID, rgb(0, 0, 0)));
    t.stock[NULL_BRUSH] = add_stock(stock_brush(BS_NULL, 0));
    t.stock[WHITE_PEN] = add_stock(stock_pen(PS_SOLID, rgb(255, 255, 255)));
    t.stock[BLACK_PEN] = add_stock(stock_pen(PS_SOLID, 0));
    t.stock[NULL_PEN] = add_stock(stock_pen(PS_NULL, 0));
    // Every stock font is the interface face at 8 points: the old fixed and system faces have
    // no stand-in of their own.
    t.stock[OEM_FIXED_FONT] = add_stock(stock_font("Courier"));
    t.stock[ANSI_FIXED_FONT] = add_stock(stock_font("Courier"));
    t.stock[ANSI_VAR_FONT] = add_stock(stock_font("MS Sans Serif"));
    t.stock[SYSTEM_FONT] = add_stock(stock_font("System"));
    t.stock[DEVICE_DEFAULT_FONT] = add_stock(stock_font("System"));
    t.stock[SYSTEM_FIXED_FONT] = add_stock(stock_font("Fixedsys"));
    t.stock[DEFAULT_GUI_FONT] = add_stock(stock_font("MS Sans Serif"));
    GdiObject palette;
    palette.kind = GdiKind::palette;
    static const uint8_t system_colours[20][3] = {
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    // The order is the palette index, so get_nearest_palette_index() on this palette returns
    // positions in this list: pure red is 13.
    for (const auto& c : system_colours) palette.palette.push_back(PaletteEntry{c[0], c[1], c[2], 0});
    t.stock[DEFAULT_PALETTE] = add_stock(std::move(palette));
}

}  // namespace

// An object built from a copy of another may carry its counts, so ownership starts afresh here:
// nobody holds the new object and no deletion is waiting.
Hgdiobj gdi_add(GdiObject&& object) {
    object.references = 0;
    object.delete_pending = false;
    return table().objects.add(std::move(object));
}

// Only the kind and the pen are written, so the free slot's other fields must already be at their
// defaults. A new GdiObject field therefore has to be reset in clear_for_reuse() as well.
Hgdiobj gdi_add_pen(const LogPen& pen) {
    return table().objects.add_with([&pen](GdiObject& o) {
        o.kind = GdiKind::pen;
        o.pen = pen;
    });
}

Hgdiobj gdi_add_brush(const LogBrush& brush) {
    return table().objects.add_with([&brush](GdiObject& o) {
        o.kind = GdiKind::brush;
        o.brush = brush;
    });
}

GdiObject* gdi_lookup(Hgdiobj handle) { return find_object(handle); }

// A live handle of another kind is treated like a bad one: a pen's handle looked up as a font
// gives null.
GdiObject* gdi_lookup(Hgdiobj handle, GdiKind kind) {
    GdiObject* o = find_object(handle);
    return o && o->kind == kind ? o : nullptr;
}

void gdi_retain(Hgdiobj handle) {
    if (GdiObject* o = find_object(handle)) ++o->references;
}

// Each call undoes one gdi_retain(); a surplus call leaves the count at 0. An object retained
// twice and then deleted survives the first release and goes with the second.
void gdi_release(Hgdiobj handle) {
    GdiObject* o = find_object(handle);
    if (!o) return;
    if (o->references > 0) --o->references;
    if (o->references == 0) {
        // With no holder left, the bitmap no longer belongs to any memory context.
        o->bitmap_owner = 0;
        if (o->delete_pending) table().objects.remove(handle);
    }
}

Hgdiobj stock_object(int which) {
    ObjectTable& t = table();
    // Made on demand, before the range check, so even an invalid index triggers it once.
    if (t.stock[WHITE_BRUSH] == 0) make_stock_objects(t);
    if (which < 0 || which > DEFAULT_GUI_FONT) return 0;
    return t.stock[which];
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

Hgdiobj get_stock_object(int which) { return stock_object(which); }

// True means the request was accepted, not that the object is gone: a stock object stays as it is,
// and one still referenced keeps a working handle until its last gdi_release(). False is for
// unknown handles only.
bool delete_object(Hgdiobj object) {
    GdiObject* o = find_object(object);
    if (!o) return false;
    if (o->stock) return true;
    if (o->references > 0) {
        o->delete_pending = true;
        return true;
    }
    table().objects.remove(object);
    return true;
}

uint32_t get_object_type(Hgdiobj object) {
    const GdiObject* o = gdi_lookup(object);
    if (!o) return 0;
    switch (o->kind) {
        case GdiKind::pen: return OBJ_PEN;
        case GdiKind::brush: return OBJ_BRUSH;
        case GdiKind::font: return OBJ_FONT;
        case GdiKind::bitmap: return OBJ_BITMAP;
        case GdiKind::region: return OBJ_REGION;
        case GdiKind::palette: return OBJ_PAL;
        // find_object() already filters this kind out; the case is here so that the switch names
        // every kind.
        case GdiKind::none: break;
    }
    return 0;
}

bool get_object(Hgdiobj object, LogPen& out) {
    const GdiObject* o = gdi_lookup(object, GdiKind::pen);
    if (!o) return false;
    out = o->pen;
    return true;
}

// For a pattern brush, hatch is the handle of the bitmap it was made from, which may have been
// deleted since; the pixels in use are the brush's own copy.
bool get_object(Hgdiobj object, LogBrush& out) {
    const GdiObject* o = gdi_lookup(object, GdiKind::brush);
    if (!o) return false;
    out = o->brush;
    return true;
}

// Gives the description as requested, not the substitute face or the size actually drawn.
bool get_object(Hgdiobj object, LogFont& out) {
    const GdiObject* o = gdi_lookup(object, GdiKind::font);
    if (!o) return false;
    out = o->font;
    return true;
}

bool get_object(Hpalette palette, uint16_t& entry_count) {
    const GdiObject* o = gdi_lookup(palette, GdiKind::palette);
    if (!o) return false;
    // The narrowing loses nothing for palettes from create_palette(), which takes a 16-bit count.
    entry_count = static_cast<uint16_t>(o->palette.size());
    return true;
}

}  // namespace plat
