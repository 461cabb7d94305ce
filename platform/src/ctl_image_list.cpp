// Image lists: equal-sized images cut from strips, each with a mask when the list has one
// (set pixels are transparent), drawn pixel by pixel into a context's image.
#include <QImage>
#include <map>
#include <vector>
#include "dc_table.h"
#include "gdi_object_table.h"
#include "plat/common_controls.h"
#include "raster.h"

namespace plat::detail {
namespace {

// An image and its mask share one index, so add_strip and image_list_remove change both vectors
// together. A list without ILC_MASK keeps `masks` empty whatever it holds, so `masked` has to be
// tested before `masks` is indexed.
struct ImageList {
    int32_t cx = 0;
    int32_t cy = 0;
    bool masked = false;
    // CLR_NONE here means that clear pixels leave the target as it is, unless a draw call names a
    // colour of its own.
    Colorref background = CLR_NONE;
    std::vector<QImage> images;             // RGB32, cx x cy
    std::vector<std::vector<bool>> masks;   // row by row; empty without a mask
};

// Handles count up and are never used twice, so a destroyed list's handle names nothing.
struct ImageListTable {
    std::map<Himagelist, ImageList> lists;
    // Starts at 1 because image_list_create returns 0 for failure.
    Himagelist next = 1;
};

ImageListTable& table() {
    static ImageListTable t;
    return t;
}

// The pointer stays good while other lists are created or destroyed, since map nodes do not move.
// It ends with the list's own destruction.
ImageList* find(Himagelist handle) {
    auto& lists = table().lists;
    auto it = lists.find(handle);
    return it == lists.end() ? nullptr : &it->second;
}

const QImage* bitmap_pixels(Hbitmap bitmap) {
    const GdiObject* o = gdi_lookup(bitmap, GdiKind::bitmap);
    return o && !o->bitmap.isNull() ? &o->bitmap : nullptr;
}

// Cuts a strip into the list's images; `transparent` says which strip pixels the mask sets.
template <typename Transparent>
int32_t add_strip(ImageList& list, const QImage& strip, Transparent transparent) {
    // A strip 70 pixels wide cut at 16 gives 4 images, and the last 6 columns are dropped. A strip
    // narrower than one image adds nothing and returns -1.
    const int32_t count = strip.width() / list.cx;
    if (count <= 0) return -1;
    const auto first = static_cast<int32_t>(list.images.size());
    for (int32_t n = 0; n < count; ++n) {
        QImage image(list.cx, list.cy, QImage::Format_RGB32);
        // Rows below a strip that is shorter than the list's images stay opaque black, because
        // their mask bits stay false too.
        image.fill(0xFF000000u);
        std::vector<bool> mask(static_cast<size_t>(list.cx * list.cy), false);
        for (int32_t y = 0; y < std::min(list.cy, strip.height()); ++y) {
            for (int32_t x = 0; x < list.cx; ++x) {
                const int32_t sx = n * list.cx + x;
                // `transparent` is asked only for a masked list, so a colour key has no effect on
                // a list without masks.
                const bool clear = list.masked && transparent(sx, y);
                mask[static_cast<size_t>(y * list.cx + x)] = clear;
                image.setPixel(x, y, clear ? 0xFF000000u : (strip.pixel(sx, y) | 0xFF000000u));
            }
        }
        // The pixels are copies, so the list does not need the source bitmap after this.
        list.images.push_back(std::move(image));
        if (list.masked) list.masks.push_back(std::move(mask));
    }
    // Index of the first new image: adding two to a list of three returns 3.
    return first;
}

// Only CLR_DEFAULT is replaced. CLR_NONE passes through and keeps its own meaning for the caller.
Colorref resolve(Colorref c, Colorref fallback) { return c == CLR_DEFAULT ? fallback : c; }

// One pixel in four (25%) or two (50%) takes the blend colour, as the old halftone did.
bool blended_at(int32_t x, int32_t y, uint32_t style) {
    // In the 2x2 block at the origin, 50% picks (0,0) and (1,1), while 25% picks (0,0) alone. The
    // 50% flag wins when both are set.
    if (style & ILD_BLEND50) return ((x + y) & 1) == 0;
    if (style & ILD_BLEND25) return (x & 1) == 0 && (y & 1) == 0;
    return false;
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace detail;

// Refusing sizes below 1 is what lets add_strip divide by `cx`. The last two parameters are
// ignored, as the vectors grow on demand.
Himagelist image_list_create(int32_t cx, int32_t cy, uint32_t flags, int32_t, int32_t) {
    if (cx <= 0 || cy <= 0) return 0;
    ImageListTable& t = table();
    const Himagelist handle = t.next++;
    ImageList& list = t.lists[handle];
    list.cx = cx;
    list.cy = cy;
    list.masked = (flags & ILC_MASK) != 0;
    return handle;
}

bool image_list_destroy(Himagelist list) { return table().lists.erase(list) > 0; }

// White mask pixels become transparent. Without a mask bitmap, or beyond the edge of a smaller
// one, the pixels are opaque.
int32_t image_list_add(Himagelist handle, Hbitmap image, Hbitmap mask) {
    ImageList* list = find(handle);
    const QImage* strip = bitmap_pixels(image);
    if (!list || !strip) return -1;
    const QImage* mask_pixels = mask ? bitmap_pixels(mask) : nullptr;
    return add_strip(*list, *strip, [&](int32_t x, int32_t y) {
        return mask_pixels && x < mask_pixels->width() && y < mask_pixels->height() &&
               (mask_pixels->pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    });
}

int32_t image_list_add_masked(Himagelist handle, Hbitmap image, Colorref key) {
    ImageList* list = find(handle);
    const QImage* strip = bitmap_pixels(image);
    if (!list || !strip) return -1;
    // The top byte is cut off on both sides, so that only the colour decides the match.
    const uint32_t key_pixel = pixel_from_colorref(key) & 0xFFFFFFu;
    return add_strip(*list, *strip, [&](int32_t x, int32_t y) { return (strip->pixel(x, y) & 0xFFFFFFu) == key_pixel; });
}

// Later images move down by one: after removing index 1 of four, the old 2 and 3 are 1 and 2.
// Index -1 empties the list but keeps its handle, size and background.
bool image_list_remove(Himagelist handle, int32_t index) {
    ImageList* list = find(handle);
    if (!list) return false;
    if (index == -1) {
        list->images.clear();
        list->masks.clear();
        return true;
    }
    if (index < 0 || index >= static_cast<int32_t>(list->images.size())) return false;
    list->images.erase(list->images.begin() + index);
    if (list->masked) list->masks.erase(list->masks.begin() + index);
    return true;
}

int32_t image_list_get_image_count(Himagelist handle) {
    const ImageList* list = find(handle);
    return list ? static_cast<int32_t>(list->images.size()) : 0;
}

// Either pointer may be null. On an unknown handle nothing is written, so callers must look at the
// result before using the values.
bool image_list_get_icon_size(Himagelist handle, int32_t* cx, int32_t* cy) {
    const ImageList* list = find(handle);
    if (!list) return false;
    if (cx) *cx = list->cx;
    if (cy) *cy = list->cy;
    return true;
}

Colorref image_list_set_bk_color(Himagelist handle, Colorref color) {
    ImageList* list = find(handle);
    if (!list) return CLR_NONE;
    const Colorref previous = list->background;
    list->background = color;
    return previous;
}

Colorref image_list_get_bk_color(Himagelist handle) {
    const ImageList* list = find(handle);
    return list ? list->background : CLR_NONE;
}

bool image_list_draw(Himagelist list, int32_t index, Hdc hdc, int32_t x, int32_t y, uint32_t style) {
    // A size of 0 by 0 asks for the whole image.
    return image_list_draw_ex(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

bool image_list_draw_ex(Himagelist handle, int32_t index, Hdc hdc, int32_t x, int32_t y, int32_t cx, int32_t cy,
                        Colorref background, Colorref blend, uint32_t style) {
    const ImageList* list = find(handle);
    Dc* dc = dc_lookup(hdc);
    if (!list || !dc || index < 0 || index >= static_cast<int32_t>(list->images.size())) return false;
    const QImage& image = list->images[static_cast<size_t>(index)];
    const std::vector<bool>* mask = list->masked ? &list->masks[static_cast<size_t>(index)] : nullptr;
    // A size can cut the image but not stretch it: with 16-pixel images, 10 draws the left ten
    // columns and 40 still draws 16.
    const int32_t width = cx > 0 ? std::min(cx, list->cx) : list->cx;
    const int32_t height = cy > 0 ? std::min(cy, list->cy) : list->cy;
    const Colorref fill = resolve(background, list->background);
    const Colorref tint = resolve(blend, get_sys_color(COLOR_HIGHLIGHT));
    const bool transparent = (style & ILD_TRANSPARENT) || fill == CLR_NONE;

    Canvas canvas;
    if (!canvas.open(*dc)) return false;
    // Only the origin is converted. From there one image pixel is one device pixel, whatever the
    // context's mapping.
    const Point at = dc_to_device(*dc, Point{x, y});
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t col = 0; col < width; ++col) {
            const bool clear = mask && (*mask)[static_cast<size_t>(row * list->cx + col)];
            uint32_t pixel = 0;
            // Draws the mask itself, white where clear and black elsewhere. A list without masks
            // gives a solid black block.
            if (style & ILD_MASK) {
                pixel = clear ? 0xFFFFFFFFu : 0xFF000000u;
            } else if (clear) {
                if (transparent) continue;
                pixel = pixel_from_colorref(fill);
            } else {
                pixel = image.pixel(col, row) | 0xFF000000u;
                // The pattern follows device positions rather than image positions, so it runs on
                // unbroken across images drawn side by side.
                if (tint != CLR_NONE && blended_at(at.x + col, at.y + row, style)) pixel = pixel_from_colorref(tint);
            }
            const int32_t px = at.x + col;
            const int32_t py = at.y + row;
            canvas.put(px, py, canvas.mono() ? mono_pixel(pixel) : pixel);
        }
    }
    canvas.close(*dc);
    return true;
}

}  // namespace plat
