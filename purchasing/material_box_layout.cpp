/*
 * Turns a material's stored position into a screen box scaled from one design size, and finds the
 * box under a point by testing those same frames.
 */
#include "purchasing/material_box_layout.h"

#include "core/scaling.h"
#include "purchasing/purchasing_model.h"

namespace {

constexpr int32_t kDesignWidth = 95;
constexpr int32_t kDesignHeight = 60;

}  // namespace

MaterialBoxFrame material_box_frame(const Material& material, bool guided) {
    return {material.box_x, guided ? material.box_y_guided : material.box_y, scale_x(kDesignWidth),
            scale_y(kDesignHeight)};
}

bool find_material_box_at(const PurchasingModel& model, bool guided, int32_t px, int32_t py, int16_t& family,
                          int16_t& material) {
    bool found = false;
    model.for_each_material([&](int16_t f, int16_t m, const Material& each) {
        // The callback returns nothing that could stop the walk, so found makes later materials
        // fall through and the first hit stands.
        if (found || !material_box_frame(each, guided).contains(px, py)) return;
        family = f;
        material = m;
        found = true;
    });
    return found;
}
