// Region handles and the clip of a context, both lists of rectangles in device units.
#include <climits>
#include "dc_table.h"
#include "gdi_object_table.h"
#include "rect_list.h"

namespace plat {

using namespace detail;

namespace {

// Goes by the number of rectangles, not by the outline: an area held as two adjoining rectangles
// counts as complex.
int region_kind(const RectList& rects) {
    if (rects.empty()) return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Puts the corners in order, so a rectangle may be given from either end: 10, 20, 5, 8 becomes 5,
// 8, 10, 20.
Rect normalised(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// An empty rectangle becomes an empty list, not a list of one, because region_kind recognises
// NULLREGION by the list's length.
RectList single(const Rect& r) { return r.is_empty() ? RectList{} : RectList{r}; }

// What "no clip" stands for when a rectangle is cut out of it.
constexpr Rect kEverything{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};

}  // namespace

Hrgn create_rect_rgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    GdiObject o;
    o.kind = GdiKind::region;
    o.region = single(normalised(left, top, right, bottom));
    return gdi_add(std::move(o));
}

Hrgn create_rect_rgn_indirect(const Rect& rect) {
    return create_rect_rgn(rect.left, rect.top, rect.right, rect.bottom);
}

int combine_rgn(Hrgn destination, Hrgn a, Hrgn b, int mode) {
    GdiObject* d = gdi_lookup(destination, GdiKind::region);
    const GdiObject* ra = gdi_lookup(a, GdiKind::region);
    // A copy has no use for b, so b may be any value then; a stands in to pass the check below.
    const GdiObject* rb = mode == RGN_COPY ? ra : gdi_lookup(b, GdiKind::region);
    if (!d || !ra || !rb) return ERROR_REGION;
    // Built apart from the operands, since the destination may be one of them, as in combining a
    // and b into a.
    RectList result;
    switch (mode) {
        case RGN_AND: result = intersect_lists(ra->region, rb->region); break;
        case RGN_OR: result = union_lists(ra->region, rb->region); break;
        case RGN_XOR: result = xor_lists(ra->region, rb->region); break;
        case RGN_DIFF: result = subtract_lists(ra->region, rb->region); break;
        case RGN_COPY: result = ra->region; break;
        // An unknown mode leaves the destination as it was.
        default: return ERROR_REGION;
    }
    d->region = std::move(result);
    return region_kind(d->region);
}

bool set_rect_rgn(Hrgn region, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    GdiObject* r = gdi_lookup(region, GdiKind::region);
    if (!r) return false;
    // The contents are replaced under the same handle, so whoever holds it sees the new rectangle.
    r->region = single(normalised(left, top, right, bottom));
    return true;
}

int offset_rgn(Hrgn region, int32_t dx, int32_t dy) {
    GdiObject* r = gdi_lookup(region, GdiKind::region);
    if (!r) return ERROR_REGION;
    for (Rect& rect : r->region) rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    return region_kind(r->region);
}

bool pt_in_region(Hrgn region, int32_t x, int32_t y) {
    const GdiObject* r = gdi_lookup(region, GdiKind::region);
    // An invalid handle answers false, just like a point outside.
    return r && list_contains(r->region, x, y);
}

int get_rgn_box(Hrgn region, Rect& out) {
    const GdiObject* r = gdi_lookup(region, GdiKind::region);
    if (!r) return ERROR_REGION;
    out = bounding_box(r->region);
    return region_kind(r->region);
}

// True means that both handles were valid; an empty region draws nothing and still answers true.
bool fill_rgn(Hdc hdc, Hrgn region, Hbrush brush) {
    const GdiObject* r = gdi_lookup(region, GdiKind::region);
    if (!r) return false;
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    // The region is in device units; fill_rect maps its rectangle, so go back to logical ones.
    RectList rects = r->region;
    for (const Rect& d : rects) {
        Point a = dc_to_logical(*dc, {d.left, d.top});
        Point b = dc_to_logical(*dc, {d.right, d.bottom});
        fill_rect(hdc, Rect{a.x, a.y, b.x, b.y}, brush);
    }
    return true;
}

int select_clip_rgn(Hdc hdc, Hrgn region) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return ERROR_REGION;
    // No region takes the clip away, while an empty region sets one that lets nothing through.
    // has_clip keeps the two apart, as the list is empty in both cases.
    if (region == 0) {
        dc->state.has_clip = false;
        dc->state.clip.clear();
        return SIMPLEREGION;
    }
    const GdiObject* r = gdi_lookup(region, GdiKind::region);
    if (!r) return ERROR_REGION;
    dc->state.has_clip = true;
    // The context keeps its own copy, so changing or deleting the region later does not move the
    // clip.
    dc->state.clip = r->region;
    return region_kind(dc->state.clip);
}

int intersect_clip_rect(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return ERROR_REGION;
    // The arguments are logical but the clip is kept in device units, so a later change of mapping
    // leaves it in place.
    RectList cut = single(dc_rect_to_device(*dc, left, top, right, bottom));
    // Without a clip the rectangle itself becomes the clip, as there is nothing to cut it with.
    dc->state.clip = dc->state.has_clip ? intersect_lists(dc->state.clip, cut) : cut;
    dc->state.has_clip = true;
    return region_kind(dc->state.clip);
}

int exclude_clip_rect(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return ERROR_REGION;
    // Without a clip there is no list to subtract from, so a very large rectangle stands in.
    // Cutting a hole from its middle leaves several rectangles, hence COMPLEXREGION.
    RectList base = dc->state.has_clip ? dc->state.clip : RectList{kEverything};
    dc->state.clip = subtract_rect(base, dc_rect_to_device(*dc, left, top, right, bottom));
    dc->state.has_clip = true;
    return region_kind(dc->state.clip);
}

int get_clip_box(Hdc hdc, Rect& out) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return ERROR_REGION;
    QImage* image = dc_image(*dc);
    // The effective clip is worked out against the context's image; without an image the box is
    // empty and the answer NULLREGION.
    RectList clip = image ? dc_effective_clip(*dc, *image) : RectList{};
    Rect box = bounding_box(clip);
    Point a = dc_to_logical(*dc, {box.left, box.top});
    Point b = dc_to_logical(*dc, {box.right, box.bottom});
    // A mapping with a reversed axis swaps the corners on the way back to logical units, so they
    // are put in order again.
    out = normalised(a.x, a.y, b.x, b.y);
    return region_kind(clip);
}

int get_clip_rgn(Hdc hdc, Hrgn region) {
    Dc* dc = dc_lookup(hdc);
    GdiObject* r = gdi_lookup(region, GdiKind::region);
    // Three answers: -1 for a bad handle, 0 for no clip, with the region left untouched, and 1
    // when the clip was copied. Only the clip set by the program counts, not system_clip.
    if (!dc || !r) return -1;
    if (!dc->state.has_clip) return 0;
    r->region = dc->state.clip;
    return 1;
}

bool pt_visible(Hdc hdc, int32_t x, int32_t y) {
    Dc* dc = dc_lookup(hdc);
    if (!dc) return false;
    QImage* image = dc_image(*dc);
    if (!image) return false;
    // The point comes in logical units and the clip is in device units.
    Point p = dc_to_device(*dc, {x, y});
    return list_contains(dc_effective_clip(*dc, *image), p.x, p.y);
}

}  // namespace plat
