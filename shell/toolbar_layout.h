#pragma once
// The main view's toolbar, left to right: what each button shows, the command it sends and how
// it starts. Only Open is there before a session; the session shows the rest.
#include <cstdint>
#include <span>

struct ToolbarButtonLayout {
    int16_t width;
    const char* text;     // shown translated
    const char* tooltip;  // shown translated
    uint32_t command;
    int32_t picture_up;
    int32_t picture_down;      // 0: none
    int32_t picture_disabled;  // 0: none
    int16_t gap_after;
    int16_t text_x;
    bool shown;
    bool enabled;
    bool toggle;
};

std::span<const ToolbarButtonLayout> toolbar_buttons();

// The first button's place and the bar's default button size and gap.
constexpr int16_t TOOLBAR_FIRST_X = 10;
constexpr int16_t TOOLBAR_FIRST_Y = 3;
constexpr int16_t TOOLBAR_BUTTON_WIDTH = 24;
constexpr int16_t TOOLBAR_BUTTON_HEIGHT = 22;
constexpr int16_t TOOLBAR_GAP = 15;
