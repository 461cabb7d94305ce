/*
 * Builds sprites from bitmaps and draws, measures, tests and frees them. create_sprite copies the
 * bitmap, splits off a one-bit mask of the transparent colour and then either holds both as GDI
 * objects or keeps just their bytes. draw_sprite and sprite_hit work with either form; for the
 * stored form, drawing builds temporary bitmaps and deletes them afterwards. The held flag
 * therefore decides who deletes a bitmap after drawing.
 */
#include "graphlib/sprites.h"
#include "core/dc_drawing.h"

namespace ktp {
namespace {

constexpr size_t kHeldAbove = 64000;  // bytes of picture beyond which bitmaps stay objects

std::vector<uint8_t> bits_of(plat::Hbitmap bitmap, const plat::BitmapInfo& info) {
    std::vector<uint8_t> bits(static_cast<size_t>(info.width_bytes) * static_cast<size_t>(info.height));
    plat::get_bitmap_bits(bitmap, bits.size(), bits.data());
    return bits;
}

bool mask_is_white(const std::vector<uint8_t>& bits, const plat::BitmapInfo& info, int32_t x, int32_t y) {
    // The leftmost pixel is the top bit of its byte: x = 10 is bit 5 of byte 1 in the row.
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(info.width_bytes) + static_cast<size_t>(x / 8);
    return (bits[at] >> (7 - x % 8)) & 1;
}

// The sprite's bitmap for one drawing: the held one, or one rebuilt from the stored bits.
plat::Hbitmap bitmap_for_drawing(const plat::BitmapInfo& info, const std::vector<uint8_t>& bits, plat::Hbitmap held) {
    if (held) return held;
    return plat::create_bitmap(info.width, info.height, info.planes, info.bits_pixel, bits.data());
}

}  // namespace

plat::Hbitmap copy_bitmap(plat::Hbitmap bitmap) {
    plat::BitmapInfo info;
    if (!plat::get_object(bitmap, info)) return 0;
    const plat::Hdc screen = plat::get_dc(0);
    // Made compatible with the screen, so the copy takes the screen's pixel format whatever the
    // source had.
    const plat::Hbitmap copy = plat::create_compatible_bitmap(screen, info.width, info.height);
    if (copy) {
        const plat::Hdc from = plat::create_compatible_dc(screen);
        const plat::Hdc to = plat::create_compatible_dc(screen);
        const plat::Hgdiobj old_from = plat::select_object(from, bitmap);
        const plat::Hgdiobj old_to = plat::select_object(to, copy);
        plat::bit_blt(to, 0, 0, info.width, info.height, from, 0, 0, plat::SRCCOPY);
        plat::select_object(to, old_to);
        plat::select_object(from, old_from);
        plat::delete_dc(to);
        plat::delete_dc(from);
    }
    plat::release_dc(0, screen);
    return copy;
}

// Returns a mask with 1 for each transparent pixel and blackens those pixels in the bitmap itself,
// so pass a copy if the original matters. Bitmaps that are not 32 bits per pixel give 0.
plat::Hbitmap make_mask(plat::Hdc, plat::Hbitmap bitmap, plat::Colorref transparent) {
    plat::BitmapInfo info;
    if (!plat::get_object(bitmap, info) || info.bits_pixel != 32) return 0;
    std::vector<uint8_t> pixels = bits_of(bitmap, info);
    // Rows of the mask are padded to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
    const int32_t mask_row = (info.width + 15) / 16 * 2;
    std::vector<uint8_t> mask(static_cast<size_t>(mask_row) * static_cast<size_t>(info.height), 0);
    const uint8_t red = transparent & 0xFF;
    const uint8_t green = (transparent >> 8) & 0xFF;
    const uint8_t blue = (transparent >> 16) & 0xFF;
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>(y) * static_cast<size_t>(info.width_bytes) + static_cast<size_t>(x) * 4];
            // Pixels are stored blue first, while a Colorref has red in its lowest byte. The
            // fourth byte is not compared.
            if (p[0] != blue || p[1] != green || p[2] != red) continue;
            mask[static_cast<size_t>(y * mask_row + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            p[0] = p[1] = p[2] = 0;
        }
    }
    plat::set_bitmap_bits(bitmap, pixels.size(), pixels.data());
    return plat::create_bitmap(info.width, info.height, 1, 1, mask.data());
}

Sprite* create_sprite(plat::Hdc dc, plat::Hbitmap bitmap, plat::Colorref transparent, bool keep) {
    auto sprite = std::make_unique<Sprite>();
    sprite->image = copy_bitmap(bitmap);
    if (!sprite->image) return nullptr;
    plat::get_object(sprite->image, sprite->image_info);
    if (transparent != kOpaqueSprite) {
        sprite->mask = make_mask(dc, sprite->image, transparent);
        if (!sprite->mask) {
            // The sprite structure frees itself here, but the bitmap handle inside it does not.
            plat::delete_object(sprite->image);
            return nullptr;
        }
        plat::get_object(sprite->mask, sprite->mask_info);
        sprite->has_mask = true;
    }
    const plat::BitmapInfo& info = sprite->image_info;
    const size_t bytes = static_cast<size_t>(info.width_bytes) * static_cast<size_t>(info.height) * info.planes;
    // A 100 by 100 picture at 32 bits is 40000 bytes and is stored as bytes; 130 by 130 is 67600
    // and stays an object.
    sprite->held = keep || bytes > kHeldAbove;
    if (!sprite->held) {
        // The bytes are read before the object is deleted. Its handle is then zeroed, which tells
        // drawing to rebuild and free_sprite to skip it.
        sprite->image_bits = bits_of(sprite->image, sprite->image_info);
        plat::delete_object(sprite->image);
        sprite->image = 0;
        if (sprite->has_mask) {
            sprite->mask_bits = bits_of(sprite->mask, sprite->mask_info);
            plat::delete_object(sprite->mask);
            sprite->mask = 0;
        }
    }
    return sprite.release();
}

void draw_sprite(const Sprite* sprite, plat::Hdc dc, int32_t x, int32_t y) {
    if (!sprite) return;
    const plat::Hbitmap image = bitmap_for_drawing(sprite->image_info, sprite->image_bits, sprite->image);
    if (sprite->has_mask) {
        const plat::Hbitmap mask = bitmap_for_drawing(sprite->mask_info, sprite->mask_bits, sprite->mask);
        // The mask must come first: its white pixels keep the background and its black ones clear
        // it. The image is then ORed in, and its blackened transparent pixels add nothing.
        draw_bitmap_rop(dc, x, y, mask, plat::SRCAND);
        draw_bitmap_rop(dc, x, y, image, plat::SRCPAINT);
        if (!sprite->held) plat::delete_object(mask);
    } else {
        draw_bitmap_rop(dc, x, y, image, plat::SRCCOPY);
    }
    if (!sprite->held) plat::delete_object(image);
}

uint32_t sprite_size(const Sprite* sprite) {
    if (!sprite) return 0;
    // Height goes in the high word and width in the low one: 16 wide by 9 high gives 0x00090010.
    return (static_cast<uint32_t>(sprite->image_info.height) << 16) | (static_cast<uint32_t>(sprite->image_info.width) & 0xFFFF);
}

bool sprite_hit(const Sprite* sprite, int32_t x, int32_t y) {
    if (!sprite) return false;
    const int32_t w = sprite->image_info.width;
    const int32_t h = sprite->image_info.height;
    if (x < 0 || x > w || y < 0 || y > h) return false;
    if (!sprite->has_mask) return true;
    // The bounds reach one beyond the picture; there the mask has no pixel, so nothing is opaque.
    if (x == w || y == h) return false;
    if (sprite->held) {
        const std::vector<uint8_t> bits = bits_of(sprite->mask, sprite->mask_info);
        return !mask_is_white(bits, sprite->mask_info, x, y);
    }
    return !mask_is_white(sprite->mask_bits, sprite->mask_info, x, y);
}

void free_sprite(Sprite* sprite) {
    if (!sprite) return;
    if (sprite->image) plat::delete_object(sprite->image);
    if (sprite->mask) plat::delete_object(sprite->mask);
    delete sprite;
}

// Draws a filled triangle as a run of growing lines from its tip at (x, y). Directions 0, 1, 2 and
// 3 point left, up, right and down; any other draws nothing. Since line_to leaves out its end
// pixel, line i covers 2i pixels and the tip itself stays empty.
void draw_triangle(plat::Hdc dc, int32_t direction, int32_t x, int32_t y, int32_t size, plat::Colorref color) {
    const plat::Hpen pen = plat::create_pen(plat::PS_SOLID, 1, color);
    const plat::Hgdiobj old = plat::select_object(dc, pen);
    for (int32_t i = 0; i < size; ++i) {
        switch (direction) {
            case 0: plat::move_to(dc, x + i, y - i, nullptr); plat::line_to(dc, x + i, y + i); break;
            case 1: plat::move_to(dc, x - i, y + i, nullptr); plat::line_to(dc, x + i, y + i); break;
            case 2: plat::move_to(dc, x - i, y - i, nullptr); plat::line_to(dc, x - i, y + i); break;
            case 3: plat::move_to(dc, x - i, y - i, nullptr); plat::line_to(dc, x + i, y - i); break;
            default: break;
        }
    }
    plat::select_object(dc, old);
    plat::delete_object(pen);
}

}  // namespace ktp
