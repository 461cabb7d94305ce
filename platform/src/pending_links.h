#pragma once
// Functions of the layer's drawing and service sides that the window side calls. They are
// referenced weakly so that the window side links and runs before those sides are present;
// a missing one is a null address and its work is skipped.
#include <cstdint>
#include "plat/types.h"

namespace plat {
int fill_rect(Hdc hdc, const Rect* rect, Hbrush brush) __attribute__((weak));
int release_dc(Hwnd hwnd, Hdc hdc) __attribute__((weak));
char16_t cp1252_to_unicode(uint8_t byte) __attribute__((weak));
uint8_t unicode_to_cp1252(char32_t code_point) __attribute__((weak));
void set_profile_program(const char* program_name) __attribute__((weak));
uint32_t tick_count() __attribute__((weak));
}  // namespace plat
