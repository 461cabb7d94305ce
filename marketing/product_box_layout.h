#pragma once
// Where a product's box and its figures lie on the marketing view, and which colour its name
// strip takes. Plain arithmetic over the product's scaled position, shared by the drawing and
// by the mouse, so that clicks and the hand cursor follow exactly what is drawn.
#include <cstdint>

#include "marketing/marketing_types.h"
#include "plat/types.h"

class MarketingModel;

// A box: its top left corner and its size; it covers x..x+w-1 by y..y+h-1.
struct ProductBoxFrame {
    int32_t x = 0, y = 0, w = 0, h = 0;

    bool contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    // The strip of the name in the top left cell, inside the outline and the dividers.
    plat::Rect name_strip() const { return {x + 1, y + 1, x + w / 2, y + h / 3}; }
    // The "Reject %d" strip in the Firm Orders cell.
    plat::Rect reject_strip() const { return {x + 5, y + h - h / 6 - 1, x + w / 2 - 5, y + h - 1}; }
};

// Width of the field in which a figure is right-aligned.
constexpr int32_t BOX_VALUE_WIDTH = 35;

// The box of a product: its guided y while a guided run shows the companion window.
ProductBoxFrame product_box_frame(const MrkProduct& product, bool guided);

// Top left of the field of a figure, by its cell number (CELL_FINISHED_GOODS ...), and of the
// work in process.
plat::Point box_value_place(const ProductBoxFrame& box, int16_t cell);
plat::Point box_wip_place(const ProductBoxFrame& box);

// The product whose box holds the point, families and products in order, the first hit
// winning; false when none does.
bool find_box_at(const MarketingModel& model, bool guided, int32_t px, int32_t py, int16_t& family,
                 int16_t& product_index);

// Palette index of a stock colour state: 0 lime, 1 yellow, 2 red; a red state whose red level
// is below 1 is no alarm: lime in forecast mode, yellow otherwise.
int32_t stock_state_colour(int16_t state, int16_t red_level, int16_t link_mode);
// Palette index of the make-to-order strip: red while the red line is crossed, else lime.
int32_t make_to_order_colour(int16_t mto_red);
