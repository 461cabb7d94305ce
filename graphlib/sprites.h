#pragma once
// Transparent sprites: a picture with a mask that keeps the background wherever the picture
// had its transparent colour. The bookmark marker, the turned Y title and the point symbols
// are drawn through them.
#include <cstdint>
#include <memory>
#include <vector>
#include "plat/gdi.h"

namespace ktp {

// No transparency: create_sprite makes a sprite without a mask, drawn as a plain copy.
inline constexpr plat::Colorref kOpaqueSprite = 1;

struct Sprite {
    plat::BitmapInfo image_info;
    std::vector<uint8_t> image_bits;  // while the bitmaps are not held as objects
    plat::BitmapInfo mask_info;
    std::vector<uint8_t> mask_bits;
    plat::Hbitmap image = 0;
    plat::Hbitmap mask = 0;
    bool has_mask = false;
    bool held = false;  // image and mask are bitmap objects rather than stored bits
};

// A new screen-compatible bitmap with the same pixels; 0 when none can be made.
plat::Hbitmap copy_bitmap(plat::Hbitmap bitmap);
// A monochrome mask of the bitmap's size, white where it has the transparent colour and black
// elsewhere; those pixels of the bitmap itself are turned black.
plat::Hbitmap make_mask(plat::Hdc dc, plat::Hbitmap bitmap, plat::Colorref transparent);
// A sprite of a copy of the bitmap (and its mask unless the colour is kOpaqueSprite); the
// bitmaps are held as objects when asked or when the picture is large, else as stored bits.
// Null when a bitmap cannot be made.
Sprite* create_sprite(plat::Hdc dc, plat::Hbitmap bitmap, plat::Colorref transparent, bool keep);
void draw_sprite(const Sprite* sprite, plat::Hdc dc, int32_t x, int32_t y);
// Width in the low 16 bits, height in the high 16 bits.
uint32_t sprite_size(const Sprite* sprite);
// Both bounds included; with a mask only on opaque pixels.
bool sprite_hit(const Sprite* sprite, int32_t x, int32_t y);
void free_sprite(Sprite* sprite);

struct SpriteFree {
    void operator()(Sprite* sprite) const { free_sprite(sprite); }
};
using SpritePtr = std::unique_ptr<Sprite, SpriteFree>;

// The graph library's own arrow head: `size` one-pixel lines in the colour, the tip at (x, y),
// pointing left (0), up (1), right (2) or down (3); line ends left out.
void draw_triangle(plat::Hdc dc, int32_t direction, int32_t x, int32_t y, int32_t size, plat::Colorref color);

}  // namespace ktp
