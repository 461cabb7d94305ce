/*
 * Keeps one program-wide pair of scale factors and multiplies design coordinates by them; until a
 * setter runs both are 1, so coordinates pass through unchanged.
 */
#include "core/scaling.h"

namespace {
float g_x_factor = 1.0f;
float g_y_factor = 1.0f;
}  // namespace

void set_scale_factors(float x_factor, float y_factor) {
    g_x_factor = x_factor;
    g_y_factor = y_factor;
}

void set_scale_factors_for_desktop(int32_t width, int32_t height) {
    set_scale_factors(static_cast<float>(width) / 640.0f, static_cast<float>(height) / 480.0f);
}

float scale_factor_x() {
    return g_x_factor;
}

float scale_factor_y() {
    return g_y_factor;
}

int32_t scale_x(int16_t x) {
    return static_cast<int32_t>(static_cast<float>(x) * g_x_factor);
}

int32_t scale_y(int16_t y) {
    return static_cast<int32_t>(static_cast<float>(y) * g_y_factor);
}

int32_t scale_y_guided(int16_t y) {
    // y = 70 stays where it is, while y = 480 becomes about 440 before the factor applies.
    const float guided = static_cast<float>(y - 70) * 0.902439f + 70.0f;
    return static_cast<int32_t>(guided * g_y_factor);
}
