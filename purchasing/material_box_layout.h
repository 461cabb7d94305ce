#pragma once
// Where a material's box and its figures lie on the purchasing view. Plain arithmetic over the
// material's scaled position, shared by the drawing and by the mouse, so that clicks and the
// hand cursor follow exactly what is drawn.
#include <cstdint>

#include "plat/types.h"
#include "purchasing/purchasing_records.h"

class PurchasingModel;

// A box: its top left corner and its size; it covers x..x+w-1 by y..y+h-1.
struct MaterialBoxFrame {
    int32_t x = 0, y = 0, w = 0, h = 0;

    bool contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    // The upper-left cell, inside the outline and the yellow dividers: the status colour.
    plat::Rect status_cell() const { return {x + 1, y + 1, x + w / 2, y + h / 2}; }
    // Top left of the 33-pixel fields the figures are right-aligned in.
    plat::Point stock_place() const { return {x + w - 35, y + h - 17}; }
    plat::Point on_order_place() const { return {x + w - 35, y + h / 2 - 16}; }
};

// Width of the field in which a figure is right-aligned.
constexpr int32_t MATERIAL_FIGURE_WIDTH = 33;

// The box of a material: its guided y while a guided run shows the companion window.
MaterialBoxFrame material_box_frame(const Material& material, bool guided);

// The material whose box holds the point, families and materials in order, the first hit
// winning; false when none does.
bool find_material_box_at(const PurchasingModel& model, bool guided, int32_t px, int32_t py, int16_t& family,
                          int16_t& material);
