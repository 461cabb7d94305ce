#pragma once
// Drawing the panel's styled text: each line in its own "Arial" font at x = 10, the first at
// y = 10, y going down by each line's measured height, over a transparent background.
#include <string_view>
#include <vector>
#include "companion/display_markup.h"
#include "plat/types.h"

namespace tutix {

struct DrawnLine {
    StyledLine styled;
    int32_t y = 0;
    int32_t height = 0;  // the whole styled line's extent in its font, options included
    int32_t width = 0;   // the drawn text's extent
};

std::vector<DrawnLine> draw_display_text(plat::Hdc dc, std::string_view text);
// The lines as they would be drawn, nothing drawn.
std::vector<DrawnLine> measure_display_text(plat::Hdc dc, std::string_view text);

}  // namespace tutix
