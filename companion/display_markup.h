#pragma once
// The panel's styled text: lines end at '~', CR and LF; each line is its text followed by
// options after '#': digits for the size in points, "B" bold, "I" italic, "C-n" a colour of
// the companion's table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "plat/types.h"

namespace tutix {

struct StyledLine {
    std::string text;        // what is drawn: the line up to its first '#'
    int32_t points = 9;      // 0 leaves the height to the platform's default
    bool bold = false;
    bool italic = false;
    plat::Colorref color = plat::rgb(0, 0, 0);
    friend bool operator==(const StyledLine&, const StyledLine&) = default;
};

// The display lines; a CR LF pair ends one line and adds an empty one. A line is cut to 203
// characters.
std::vector<std::string> split_display_lines(std::string_view text);

StyledLine parse_line_markup(std::string_view line);

// Entry n of the companion's 16 colours; black outside 0 to 15.
plat::Colorref companion_color(int32_t index);

}  // namespace tutix
