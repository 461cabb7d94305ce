#pragma once
// Coordinates of the 640 x 480 design scaled to the screen. The two factors are 32-bit floats
// set by the main view from the desktop size; a dialog drawing a diagram may swap them for
// the time of its drawing and put them back.
#include <cstdint>

void set_scale_factors(float x_factor, float y_factor);
// x = width / 640, y = height / 480.
void set_scale_factors_for_desktop(int32_t width, int32_t height);
float scale_factor_x();
float scale_factor_y();

// x (y) times its factor, truncated toward zero.
int32_t scale_x(int16_t x);
int32_t scale_y(int16_t y);
// The y used while a guided run shows the companion window: ((y - 70) x 0.902439 + 70) held
// as a float, times the y factor, truncated.
int32_t scale_y_guided(int16_t y);
